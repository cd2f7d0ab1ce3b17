// What GraphicsMagick's drawing of a WMF picture costs, on one core: drawings of a varying frame, clipping records,
// saved states and drawing records, drawn by the library directly, beside the cost that the reader estimates for them
// before it hands them over (imaging/decoders/wmf_records.h). "estimated_ms" takes a pixel fill at 40 ns; where it is
// below the time measured, the reader lets through a drawing that takes longer than it allows for.

#include "core/files.h"
#include "imaging/decoders/wmf_records.h"
#include "support/temporary_folder.h"
#include "support/wmf_drawings.h"

#include <Magick++/Include.h>
#include <QFile>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

namespace quintor {
namespace {

constexpr double fillNanoseconds = 40.0;

struct Case {
    const char* name;
    QSize frame;
    std::string records;
};

void Draw(benchmark::State& state, const std::filesystem::path& path, QSize frame)
{
    std::string bytes;
    {
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        const WmfWork work = WalkWmfRecords(file);
        state.counters["estimated_ms"] =
            work.whole.At(static_cast<double>(frame.width()) * frame.height()) * fillNanoseconds / 1e6;
    }
    for ([[maybe_unused]] auto iteration : state) {
        MagickLib::ImageInfo* settings = MagickLib::CloneImageInfo(nullptr);
        std::snprintf(settings->filename, sizeof settings->filename, "WMF:%s", path.c_str());
        MagickLib::ExceptionInfo problem;
        MagickLib::GetExceptionInfo(&problem);
        MagickLib::Image* image = MagickLib::ReadImage(settings, &problem);
        if (image == nullptr || image->columns != static_cast<unsigned long>(frame.width()))
            state.SkipWithError("not drawn at its frame");
        if (image != nullptr)
            MagickLib::DestroyImageList(image);
        MagickLib::DestroyExceptionInfo(&problem);
        MagickLib::DestroyImageInfo(settings);
    }
}

} // namespace
} // namespace quintor

int main(int argc, char** argv)
{
    using namespace quintor;
    MagickLib::InitializeMagick(nullptr);
    MagickLib::SetMagickResourceLimit(MagickLib::ThreadsResource, 1);
    benchmark::Initialize(&argc, argv);
    const TemporaryFolder folder;
    const auto fills = [](QSize frame, int count) {
        return Repeated(WmfRecord(0x041b, {frame.height(), frame.width(), 0, 0}), count);
    };
    const auto restores = [](QSize frame, int count) {
        return WmfClipping(frame, 5) + Repeated(WmfRecord(wmf::saveState) + WmfRecord(wmf::restoreState, {-1}), count);
    };
    const auto ellipses = [](int count) { return Repeated(WmfRecord(wmf::ellipse, {40, 60, 5, 5}), count); };
    const QSize small(64, 48);
    const QSize medium(1200, 900);
    const QSize large(2400, 1800);
    const Case cases[] = {
        {"frame-fills/10/600x450", {600, 450}, fills({600, 450}, 10)},
        {"frame-fills/10/1200x900", medium, fills(medium, 10)},
        {"frame-fills/40/1200x900", medium, fills(medium, 40)},
        {"frame-fills/10/2400x1800", large, fills(large, 10)},
        {"zigzag/250/1200x900", medium, WmfZigzag(medium, 250)},
        {"zigzag/1000/1200x900", medium, WmfZigzag(medium, 1000)},
        {"restored-masks/400/64x48", small, restores(small, 400)},
        {"restored-masks/1600/64x48", small, restores(small, 1600)},
        {"restored-masks/40/1200x900", medium, restores(medium, 40)},
        {"clips/250/64x48", small, Repeated(WmfClipping(small, 5), 250)},
        {"clips/1000/64x48", small, Repeated(WmfClipping(small, 5), 1000)},
        {"saved-states/10000/64x48", small, Repeated(WmfRecord(wmf::saveState), 10'000)},
        {"ellipses/4000/64x48", small, ellipses(4000)},
        {"clipped-ellipses/1000+4000/64x48", small, Repeated(WmfClipping(small, 5), 1000) + ellipses(4000)},
        {"nested-clipped-ellipses/9999+999+3999/64x48", small,
         Repeated(WmfRecord(wmf::saveState), 9999) + Repeated(WmfClipping(small, 5), 999) + ellipses(3998)},
        {"clip-art/300-saved+30-clips/1200x900", medium, WmfClipArt(medium, 300, 30, 50, true)},
        {"clip-art/300+1-clip/1200x900", medium, WmfClipArt(medium, 300, 1, 500, false)},
        {"polygons/300/1200x900", medium, WmfClipArt(medium, 300, 0, 500, false)},
    };
    for (const Case& each : cases) {
        std::string name = each.name;
        for (char& c : name)
            c = c == '/' || c == '+' ? '-' : c;
        const auto path = folder / (name + ".wmf");
        WriteWholeFile(path, Wmf(each.records, each.frame));
        benchmark::RegisterBenchmark((std::string("Wmf/") + each.name).c_str(), Draw, path, each.frame)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1);
    }
    benchmark::RunSpecifiedBenchmarks();
}
