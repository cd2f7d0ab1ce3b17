// The 3D viewer with 5,000 points and 10,000 triangles at 1920 x 1080, and also with 4,950 lines along the triangles'
// sides. It should build its scene within 0.3 s, draw a frame within 50 ms, and follow one moved point in a small
// fraction of the time of a build.

#include "model/features/feature.h"
#include "model/project/project.h"
#include "render/viewer/project_viewer.h"
#include "support/scenes/solved_model.h"

#include <benchmark/benchmark.h>

#include <QApplication>

namespace quintor {
namespace {

/// Joins the facade's neighbours in each row by a line.
std::shared_ptr<Project> WithRowLines(std::shared_ptr<Project> project)
{
    constexpr int columns = 100;
    const ObjectPointCollection& points = project->GetObjectPointCollection();
    for (int index = 0; index + 1 < points.Count(); ++index) {
        if ((index + 1) % columns != 0)
            project->GetFeatureCollection().Append(std::make_shared<Line>(points[index], points[index + 1]));
    }
    return project;
}

struct OpenViewer {
    OpenViewer(double relief, ViewDirection direction, bool withLines = false)
        : project(withLines ? WithRowLines(MakeLargeFacade(relief)) : MakeLargeFacade(relief)), viewer(project)
    {
        viewer.setFrameShape(QFrame::NoFrame);
        viewer.resize(1920, 1080);
        viewer.show();
        viewer.SetOptions(
            {.direction = direction, .orthographic = direction != ViewDirection::None, .showSurfaces = true});
        viewer.FitView();
        QApplication::processEvents();
    }

    std::shared_ptr<Project> project;
    ProjectViewer viewer;
};

void BuildScene(benchmark::State& state)
{
    OpenViewer open(0.2, ViewDirection::None);
    for ([[maybe_unused]] auto iteration : state)
        open.viewer.SetProject(open.project);
}

void DrawFrame(benchmark::State& state, double relief, ViewDirection direction, bool withLines)
{
    OpenViewer open(relief, direction, withLines);
    for ([[maybe_unused]] auto iteration : state)
        open.viewer.viewport()->repaint();
}

void FollowOnePoint(benchmark::State& state)
{
    const OpenViewer open(0.2, ViewDirection::None);
    ObjectPoint& point = *open.project->GetObjectPointCollection()[2550];
    for ([[maybe_unused]] auto iteration : state)
        MovePoint(point, point.GetPosition().values() + Point3DDouble(0.0, 1e-6, 0.0));
}

BENCHMARK(BuildScene)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(DrawFrame, wavy, 0.2, ViewDirection::None, false)->Unit(benchmark::kMillisecond);
// Every polygon has the same depth: the worst case of a careless sort.
BENCHMARK_CAPTURE(DrawFrame, flatAndSquareOn, 0.0, ViewDirection::Front, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(DrawFrame, wavyWithLines, 0.2, ViewDirection::None, true)->Unit(benchmark::kMillisecond);
BENCHMARK(FollowOnePoint)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace quintor
