// How fast the manual-orientation window follows a thumb wheel and a drag over a 24-megapixel photograph: each step
// must redraw the photograph's wireframe and, without Fast Draw, the three layout views, in at most 30 ms.

#include "core/undo/change_agent.h"
#include "imaging/image.h"
#include "imaging/image_cache.h"
#include "model/cameras/camera_station.h"
#include "model/layout/camera_layout.h"
#include "model/layout/shape_3d.h"
#include "model/layout/world_object.h"
#include "model/project/project.h"
#include "photo/view/image_view.h"
#include "photo/wireframe/wire_photo_view.h"
#include "planning/manual/manual_view.h"
#include "planning/views/layout_edit_view.h"
#include "render/view_points/render_view_point.h"
#include "support/environment.h"
#include "support/scenes/synthetic_scene.h"
#include "support/temporary_folder.h"
#include "support/widgets/input.h"
#include "uikit/controls/thumb_wheel.h"

#include <QApplication>
#include <QCheckBox>
#include <QMdiArea>

#include <benchmark/benchmark.h>

#include <random>

namespace quintor {
namespace {

constexpr QSize photoSize(6000, 4000);
constexpr QRect screen(0, 0, 1920, 1080);

/// A photograph of a box of 2 x 3 x 1 m with a 50 mm lens on 36 x 24 mm, in a window that fills the screen.
struct Desk {
    Desk()
    {
        project = MakeScene({.photos = 1,
                             .points = 0,
                             .camera = {.focalLength = 50.0, .principalPoint = {18, 12}},
                             .imageWidth = photoSize.width(),
                             .imageHeight = photoSize.height(),
                             .imageFolder = folder.Path()})
                      .project;
        const auto photograph = project->GetPhotoCollection()[0];
        photograph->SetFileName(folder / "photo.jpg");
        QImage picture(photoSize, QImage::Format_RGB32);
        std::minstd_rand random(1);
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x) {
                const int noise = static_cast<int>(random() % 16);
                picture.setPixel(x, y, qRgb(x / 30 + noise, y / 20 + noise, (x + y) / 7 % 200 + noise));
            }
        Image(picture).Save(photograph->GetFileName());

        auto box = std::make_shared<EditWorldObject>("box.plg", nullptr, Point3DDouble(), UnitCube());
        box->GetShape()->Scale({2, 3, 1});
        project->GetCameraLayout()->SetWorldObject(box);
        photograph->GetCameraStation()->SetPositionAndTarget(Point3DRandom(Point3DDouble(4, -6, 2)), {});
        project->SetChangeAgent(&changeAgent);

        area.setGeometry(screen);
        Show(area);
        window = new ManualView(project, photograph, cache);
        area.addSubWindow(window);
        window->setGeometry(screen);
        window->show();
        Settle();
    }
    ~Desk()
    {
        window->close();
        Settle();
        changeAgent.ClearChanges();
    }

    void SetFastDraw(bool on) const
    {
        if (window->IsFastDraw() != on)
            Click(*window, "fast_draw");
    }

    TemporaryFolder folder;
    ChangeAgent changeAgent;
    std::shared_ptr<Project> project;
    ImageCache cache;
    QMdiArea area;
    ManualView* window = nullptr;
};

/// Counts the paints of the panes, to show that each step redraws what it should.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(const ManualView& window)
    {
        for (QWidget* pane : window.GetEditViews())
            pane->installEventFilter(this);
        window.GetPhotoView().GetImageView()->installEventFilter(this);
    }

    int paints = 0;

protected:
    bool eventFilter(QObject* /*watched*/, QEvent* event) override
    {
        paints += event->type() == QEvent::Paint;
        return false;
    }
};

/// Paints what the last step has changed, without running the timers.
void Repaint()
{
    QApplication::sendPostedEvents();
}

/// One repeat of a held arrow of the tilt wheel. The argument is 1 for Fast Draw.
void WheelStep(benchmark::State& state)
{
    Desk desk;
    desk.SetFastDraw(state.range(0) != 0);
    ThumbWheel& wheel = desk.window->GetStationPanel().TiltWheel();
    const PaintCounter counter(*desk.window);
    int step = 0;
    for (auto _ : state) {
        if (++step % 50 == 0)
            wheel.SetValue(0.0);
        wheel.StepUp();
        Repaint();
    }
    state.counters["panes_painted"] = static_cast<double>(counter.paints) / step;
}
BENCHMARK(WheelStep)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

/// One step of a drag of the station in the top view.
void DragStep(benchmark::State& state)
{
    Desk desk;
    CameraLayoutEditView& top = *desk.window->GetEditViews().at(0);
    const Point2DDouble at = top.GetViewPoint()->ProjectToWindow({4, -6, 2}, true);
    const QPointF station(at.x() + top.width() / 2, at.y() + top.height() / 2);
    Press(top, station);
    const PaintCounter counter(*desk.window);
    int step = 0;
    for (auto _ : state) {
        MoveTo(top, station + QPointF(5 + ++step % 2 * 4, 0));
        Repaint();
    }
    state.counters["panes_painted"] = static_cast<double>(counter.paints) / step;
    Release(top, station);
}
BENCHMARK(DragStep)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace quintor
