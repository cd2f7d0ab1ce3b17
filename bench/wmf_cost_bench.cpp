// What GraphicsMagick's drawing of a WMF picture costs, on one core: drawings of a varying frame, clipping records,
// saved states and drawing records, drawn by the library directly ("Wmf/..."), beside the cost that the reader
// estimates for them before it hands them over (imaging/decoders/wmf_records.h). "estimated_ms" takes a pixel fill at
// 40 ns; where it is below the time measured, the estimate chooses a frame that takes longer than it allows for.
//
// Then what the reader takes, in its drawer, for those and for drawings of records that the estimate does not cost
// ("Read/..."): the time of a read of the whole picture, whether it was refused as too costly, and the drawer's peak
// of resident memory ("drawer_peak_MB", the largest of any drawer so far: run one case at a time with
// --benchmark_filter to see each). "Stop/..." stops the read once the time given has passed; its time is what the
// read takes after the stop.

#include "core/errors.h"
#include "core/files.h"
#include "imaging/decoders/wmf_records.h"
#include "imaging/image_file.h"
#include "support/scripted_sinks.h"
#include "support/temporary_folder.h"
#include "support/wmf_drawings.h"

#include <Magick++/Include.h>
#include <QFile>
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <chrono>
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

using Clock = std::chrono::steady_clock;

double DrawerPeakMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void Read(benchmark::State& state, const std::filesystem::path& path)
{
    int refusals = 0;
    for ([[maybe_unused]] auto iteration : state) {
        try {
            benchmark::DoNotOptimize(ImageFile(path).Load().GetSize());
        } catch (const FileException& failure) {
            if (failure.GetCause() != FileException::Cause::TooCostly)
                state.SkipWithError("refused, but not as too costly");
            ++refusals;
        }
    }
    state.counters["refused"] = refusals / static_cast<double>(state.iterations());
    state.counters["drawer_peak_MB"] = DrawerPeakMegabytes();
}

void Stop(benchmark::State& state, const std::filesystem::path& path, std::chrono::milliseconds after)
{
    double worst = 0.0;
    for ([[maybe_unused]] auto iteration : state) {
        ScriptedProgress progress;
        const Clock::time_point stop = Clock::now() + after;
        progress.quitWhen = [&](const Progress&) { return Clock::now() >= stop; };
        try {
            benchmark::DoNotOptimize(ImageFile(path).Load().GetSize());
        } catch (const UserTerminatedException&) {
        } catch (const FileException&) {
        }
        const std::chrono::duration<double> late = Clock::now() - stop;
        if (!progress.quit) {
            state.SkipWithError("the read ended before the stop");
            break;
        }
        state.SetIterationTime(late.count());
        worst = std::max(worst, late.count());
    }
    state.counters["worst_ms"] = worst * 1e3;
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
        // The drawings that bench/image_read_bench reads ("WMF-..."), which the reader draws smaller.
        {"clip-art/300-saved+30-clips/2400x1800", large, WmfClipArt(large, 300, 30, 100)},
        {"clip-art/300+1-clip/2400x1800", large, WmfClipArt(large, 300, 1, 1000, false)},
        {"frame-fills/9/2400x1800", large, fills(large, 9)},
        {"zigzag/1000/2400x1800", large, WmfZigzag(large, 1000)},
        {"restored-masks/600/64x48", small, restores(small, 600)},
        {"clipped-ellipses/1000+1500/64x48", small, Repeated(WmfClipping(small, 5), 1000) + ellipses(1500)},
    };
    // Records that the estimate does not cost, or costs as too little, at their frame.
    const Case costly[] = {
        {"stretched-bitmaps/10/2400x1800", large, Repeated(WmfStretchedBitmap(large), 10)},
        {"stretched-bitmaps/600/2400x1800", large, Repeated(WmfStretchedBitmap(large), 600)},
        {"pattern-fills/10/2400x1800", large, WmfPatternFills(large, 10)},
        {"rising-zigzag/16000/2400x1800", large, WmfRisingZigzag(large, 16'000)},
        {"rising-zigzags/8x16000/2400x1800", large, Repeated(WmfRisingZigzag(large, 16'000), 8)},
        {"polyline/20000/2400x1800", large, WmfZigzag(large, 20'000, wmf::polyline)},
        {"restored-masks/5000/64x48", small, restores(small, 5000)},
    };
    const auto fileOf = [&](const Case& each) {
        std::string name = each.name;
        for (char& c : name)
            c = c == '/' || c == '+' ? '-' : c;
        const auto path = folder / (name + ".wmf");
        WriteWholeFile(path, Wmf(each.records, each.frame));
        return path;
    };
    for (const Case& each : cases) {
        const auto path = fileOf(each);
        benchmark::RegisterBenchmark((std::string("Wmf/") + each.name).c_str(), Draw, path, each.frame)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1);
    }
    for (const Case& each : costly) {
        const auto path = fileOf(each);
        benchmark::RegisterBenchmark((std::string("Wmf/") + each.name).c_str(), Draw, path, each.frame)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1);
    }
    for (const auto& list : {std::span<const Case>(cases), std::span<const Case>(costly)}) {
        for (const Case& each : list) {
            const auto path = fileOf(each);
            benchmark::RegisterBenchmark((std::string("Read/") + each.name).c_str(), Read, path)
                ->Unit(benchmark::kMillisecond)
                ->Iterations(1);
        }
    }
    for (const Case& each : costly) {
        const auto path = fileOf(each);
        for (const int after : {100, 1000, 3000}) {
            const std::string name = std::string("Stop/") + each.name + "/after-" + std::to_string(after) + "ms";
            benchmark::RegisterBenchmark(name.c_str(), Stop, path, std::chrono::milliseconds(after))
                ->Unit(benchmark::kMillisecond)
                ->UseManualTime()
                ->Iterations(3);
        }
    }
    benchmark::RunSpecifiedBenchmarks();
}
