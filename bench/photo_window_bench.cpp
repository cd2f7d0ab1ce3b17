// How soon a large photograph is on screen, how fast a heavily marked one follows the mouse, and how much memory a
// whole set of them takes. The memory benchmark comes first, since a process has only one peak.

#include "imaging/image_cache.h"
#include "photo/overlay/display_list.h"
#include "photo/view/image_view.h"
#include "photo/windows/mdi_photo_view.h"
#include "photo/windows/photo_view_manager.h"
#include "support/environment.h"
#include "support/widgets/blank_photographs.h"
#include "support/widgets/input.h"

#include <QApplication>
#include <QMdiArea>

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <random>

namespace quintor {
namespace {

constexpr QSize photoSize(6000, 4000);
constexpr QRect screen(0, 0, 1920, 1080);

/// Gradients with the noise of a sensor, which makes the file as large and as slow as a camera's.
const std::filesystem::path& SampleJpeg()
{
    static const TemporaryFolder folder;
    static const std::filesystem::path path = [] {
        QImage picture(photoSize, QImage::Format_RGB32);
        std::minstd_rand random(1);
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x) {
                const int noise = static_cast<int>(random() % 16);
                picture.setPixel(x, y, qRgb(x / 30 + noise, y / 20 + noise, (x + y) / 7 % 200 + noise));
            }
        Image(picture).Save(folder / "sample.jpg");
        return folder / "sample.jpg";
    }();
    return path;
}

struct Desk {
    explicit Desk(SceneOptions options)
    {
        options.imageWidth = photoSize.width();
        options.imageHeight = photoSize.height();
        project = MakeScene(options).project;
        for (const auto& photograph : project->GetPhotoCollection()) {
            photograph->SetFileName(folder / (std::to_string(photograph->GetNumber()) + ".jpg"));
            std::filesystem::create_hard_link(SampleJpeg(), photograph->GetFileName());
        }
        project->SetChangeAgent(&changeAgent);
        manager.SetProject(project);
        area.setGeometry(screen);
        Show(area);
    }
    ~Desk() { changeAgent.ClearChanges(); }

    MarkPhotoView& OpenFirst()
    {
        MarkPhotoView& view = manager.OpenPhotoWindow(project->GetPhotoCollection()[0], screen, true)->GetPhotoView();
        Settle();
        return view;
    }

    TemporaryFolder folder;
    ChangeAgent changeAgent;
    std::shared_ptr<Project> project;
    ImageCache cache;
    QMdiArea area;
    PhotoViewManager manager{area, cache};
};

/// Its lines join points at random, so they are far longer than those of a real object.
SceneOptions HeavilyMarked()
{
    return {.photos = 2, .points = 2000, .lines = 4000};
}

/// Paints what the last step has changed, without running the timers.
void Repaint()
{
    QApplication::sendPostedEvents();
}

void ZoomToActualSize(PhotoView& view)
{
    while (view.GetImageView()->GetViewport().GetZoom() != Zoom{})
        view.ZoomIn(QRect({}, photoSize).center());
    Settle();
}

void OpenFortyPhotographs(benchmark::State& state)
{
    Desk desk({.photos = 40});
    for (auto _ : state) {
        desk.manager.OpenPhotoWindows(desk.project->GetPhotoCollection().Elements(), true, true);
        Settle();
    }
    // As a user would who looks closely at each in turn.
    for (MdiPhotoView* window : desk.manager.GetWindows()) {
        ZoomToActualSize(window->GetPhotoView());
        window->ZoomToFit();
        Settle();
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}
BENCHMARK(OpenFortyPhotographs)->Iterations(1)->Unit(benchmark::kMillisecond);

void ShowOnePhotograph(benchmark::State& state)
{
    Desk desk(HeavilyMarked());
    for (auto _ : state) {
        desk.OpenFirst().parentWidget()->close();
        desk.cache.Clear();
    }
}
BENCHMARK(ShowOnePhotograph)->Iterations(5)->Unit(benchmark::kMillisecond);

/// The argument is the number of zoom steps below 1:1.
void PanStep(benchmark::State& state)
{
    Desk desk(HeavilyMarked());
    MarkPhotoView& view = desk.OpenFirst();
    ZoomToActualSize(view);
    for (int step = 0; step < state.range(0); ++step)
        view.ZoomOut(QRect({}, photoSize).center());
    Settle();
    view.SetMode(PhotoMode::Pan);
    Press(view, {500, 500});
    int step = 0;
    for (auto _ : state) {
        MoveTo(view, QPointF(500, 500) + QPointF(9, 7) * (++step % 2));
        Repaint();
    }
    Release(view, {500, 500});
}
BENCHMARK(PanStep)->Arg(0)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond);

void ZoomStep(benchmark::State& state)
{
    Desk desk(HeavilyMarked());
    MarkPhotoView& view = desk.OpenFirst();
    int step = 0;
    for (auto _ : state) {
        view.SetMode(++step % 2 == 1 ? PhotoMode::ZoomIn : PhotoMode::ZoomOut);
        Click(view, {700, 500});
        Repaint();
    }
}
BENCHMARK(ZoomStep)->Unit(benchmark::kMillisecond);

void DragStep(benchmark::State& state)
{
    Desk desk(HeavilyMarked());
    MarkPhotoView& view = desk.OpenFirst();
    view.SetMode(PhotoMode::Select);
    Press(view, view.GetDisplayList().FindDisplayPoint(*view.GetPhotograph()->GetMarkedPoints()[0])->GetPosition());
    int step = 0;
    for (auto _ : state) {
        MoveTo(view, {100.0 + ++step % 500, 300.0});
        Repaint();
    }
    Release(view, {100, 300});
}
BENCHMARK(DragStep)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace quintor
