// The planning window of a layout with 40 stations around a box, at 1920 x 1080. One step of a station drag, with the
// repaint of every pane that it brings, should take at most 30 ms.

#include "model/cameras/camera_station.h"
#include "model/layout/camera_layout.h"
#include "model/project/project.h"
#include "planning/store/layout_render_store.h"
#include "planning/views/layout_edit_view.h"
#include "planning/windows/planning_view.h"
#include "support/scenes/synthetic_scene.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMdiArea>

namespace quintor {
namespace {

// Times the repaint of a shown planning window whose stations are all selected, with and without a
// station moving in between. Both benchmarks construct OpenPlanning ahead of their loops, so
// making the scene and the first layout are not timed, and then call RepaintAll once per
// iteration.
struct OpenPlanning {
    OpenPlanning() : project(MakeScene({.photos = 40, .points = 0}).project)
    {
        area.resize(1920, 1080);
        window = new PlanningView(project);
        area.addSubWindow(window);
        area.show();
        window->setGeometry(0, 0, 1920, 1080);
        window->show();
        QApplication::processEvents();
        window->ZoomToFit();
        window->SelectAll();
        QApplication::processEvents();
    }

    void RepaintAll() const
    {
        // repaint() paints before it returns; update() would only queue a paint event, which the
        // timed loop never processes.
        for (auto* view : window->GetEditViews())
            view->repaint();
        window->GetPerspectiveView()->repaint();
        if (window->GetViewFinder())
            window->GetViewFinder()->repaint();
    }

    std::shared_ptr<Project> project;
    QMdiArea area;
    // Owned by area, which takes it over as a subwindow, so it is not deleted here.
    PlanningView* window;
};

void DragStep(benchmark::State& state)
{
    const OpenPlanning open;
    const auto station = open.project->GetCameraLayout()->GetStation(0);
    double offset = 1e-3;
    for ([[maybe_unused]] auto iteration : state) {
        Point3DRandom position = station->GetPosition();
        position.setValues(position.values() + Point3DDouble(offset, 0.0, 0.0));
        station->SetPosition(position, true);
        open.RepaintAll();
        // The station steps 0.001 forward, then 0.001 back, so it stays beside its starting place
        // however many iterations run.
        offset = -offset;
    }
}

void RedrawAll(benchmark::State& state)
{
    const OpenPlanning open;
    for ([[maybe_unused]] auto iteration : state)
        open.RepaintAll();
}

BENCHMARK(DragStep)->Unit(benchmark::kMillisecond);
BENCHMARK(RedrawAll)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace quintor
