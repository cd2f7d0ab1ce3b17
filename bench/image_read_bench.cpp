// Reads one 24-megapixel photograph stored as JPEG and as TIFF of each layout, and as the other types that the library
// reads, at its stored size and as an 80 x 60 thumbnail. Run one benchmark a process (--benchmark_filter) for its
// "peak_MB", which counts from the start of the process; with QUINTOR_BENCH_PHOTOGRAPHS naming a folder, the files are
// written there once and kept for the next run. "Stop/..." reads a large picture that the user stops once 5 % or 50 %
// of the time of a whole read has passed, and times what remains of the read after the stop.

#include "core/errors.h"
#include "imaging/image_file.h"
#include "support/busy_photographs.h"
#include "support/peak_memory.h"
#include "support/scripted_sinks.h"
#include "support/temporary_folder.h"

#include <QGuiApplication>
#include <benchmark/benchmark.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string>

namespace quintor {
namespace {

struct Layout {
    const char* name;
    const char* file;
    /// Writes the file from "photograph.jpg", as a command of the shell run in the folder.
    const char* command;
};

constexpr Layout layouts[] = {
    {"JPEG", "photograph.jpg", ""},
    {"TIFF/8-bit", "chunky.tif", "gm convert photograph.jpg -compress None chunky.tif"},
    {"TIFF/8-bit-LZW", "lzw.tif", "gm convert photograph.jpg -compress LZW lzw.tif"},
    {"TIFF/16-bit-deflate", "deflate.tif", "gm convert photograph.jpg -depth 16 -compress Zip deflate.tif"},
    {"TIFF/16-bit-planar", "planes.tif",
     "gm convert photograph.jpg -depth 16 -interlace Plane -compress None planes.tif"},
    {"TIFF/16-bit-planar-tiled", "tiles.tif", "tiffcp -t -w 256 -l 256 -c zip planes.tif tiles.tif"},
    {"TIFF/12-bit-grey", "grey.tif", "convert photograph.jpg -colorspace gray -depth 12 -compress None grey.tif"},
    {"TIFF/JPEG", "jpeg.tif", "gm convert photograph.jpg -compress JPEG -quality 94 jpeg.tif"},
    {"TIFF/PackBits", "packbits.tif", "gm convert photograph.jpg -compress RLE packbits.tif"},
    {"TGA", "photograph.tga", "gm convert photograph.jpg -compress None photograph.tga"},
    {"PCX", "photograph.pcx", "gm convert photograph.jpg -compress None photograph.pcx"},
    {"PICT", "photograph.pct", "gm convert photograph.jpg -compress None pict:photograph.pct"},
    {"BMP", "photograph.bmp", "gm convert photograph.jpg -compress None photograph.bmp"},
    {"PSD", "photograph.psd", "convert photograph.jpg psd:photograph.psd"},
    {"GIF", "photograph.gif", "gm convert photograph.jpg photograph.gif"},
    {"DIB", "photograph.dib", "tail -c +15 photograph.bmp > photograph.dib"},
    {"IFF", "photograph.iff", "gm convert photograph.jpg ppm:- | ppmtoilbm -24force > photograph.iff"},
    {"DCX", "photograph.dcx", "gm convert photograph.jpg -compress None photograph.dcx"},
    {"JPEG-256MP", "huge.jpg", "gm convert photograph.jpg -resize 16000x16000! -quality 94 huge.jpg"},
};

/// The large pictures that a stop should end early, and the size at which each is read.
struct Stopped {
    const char* name;
    std::filesystem::path file;
    QSize size;
};

using Clock = std::chrono::steady_clock;

void Load(benchmark::State& state, const std::filesystem::path& path, QSize size)
{
    const PeakWatch peak;
    for ([[maybe_unused]] auto iteration : state) {
        const Image image = ImageFile(path).Load(size);
        benchmark::DoNotOptimize(image.GetPixels().constBits());
    }
    state.counters["file_MB"] = static_cast<double>(std::filesystem::file_size(path)) / 1e6;
    state.counters["peak_MB"] = peak.PeakMegabytes();
}

/// The user stops the read once `percent` of the time that a whole read takes has passed; the time of the iteration
/// is what the read takes after that, which the stage can only end at its next step.
void Stop(benchmark::State& state, const std::filesystem::path& path, QSize size, int percent)
{
    const Clock::time_point before = Clock::now();
    ImageFile(path).Load(size);
    const Clock::duration whole = Clock::now() - before;
    double afterStop = 0.0;
    for ([[maybe_unused]] auto iteration : state) {
        ScriptedProgress progress;
        const Clock::time_point stop = Clock::now() + whole * percent / 100;
        progress.quitWhen = [&](const Progress&) { return Clock::now() >= stop; };
        try {
            benchmark::DoNotOptimize(ImageFile(path).Load(size).GetSize());
        } catch (const UserTerminatedException&) {
        }
        const std::chrono::duration<double> after = Clock::now() - stop;
        if (!progress.quit) {
            state.SkipWithError("the read ended before the stop");
            break;
        }
        state.SetIterationTime(after.count());
        afterStop += after.count();
    }
    state.counters["whole_read_ms"] = std::chrono::duration<double, std::milli>(whole).count();
    state.counters["share_after_stop"] =
        afterStop / static_cast<double>(state.iterations()) / std::chrono::duration<double>(whole).count();
}

} // namespace
} // namespace quintor

namespace quintor {
namespace {

/// In a process of its own, so that its memory does not count in "peak_MB".
void WriteFiles(const std::filesystem::path& folder)
{
    if (std::filesystem::exists(folder / std::rbegin(layouts)->file))
        return;
    const pid_t child = fork();
    if (child == 0) {
        const std::filesystem::path jpeg = folder / "photograph.jpg";
        WriteBusyPhotographs(std::span(&jpeg, 1));
        for (const Layout& layout : layouts) {
            const std::string command = "cd '" + folder.string() + "' && " + layout.command;
            if (*layout.command != '\0' && std::system(command.c_str()) != 0)
                _exit(1);
        }
        _exit(0);
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error("cannot write the photographs");
}

} // namespace
} // namespace quintor

int main(int argc, char** argv)
{
    using namespace quintor;
    const TemporaryFolder temporary;
    const QByteArray kept = qgetenv("QUINTOR_BENCH_PHOTOGRAPHS");
    const std::filesystem::path folder = kept.isEmpty() ? temporary.Path() : std::filesystem::path(kept.toStdString());
    std::filesystem::create_directories(folder);
    WriteFiles(folder);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    const Stopped stopped[] = {
        {"JPEG-256MP", folder / "huge.jpg", {}},
        {"WMF-60MP", std::filesystem::path(QUINTOR_IMAGE_FIXTURES) / "corners.wmf", {10000, 6000}},
    };
    for (const Stopped& picture : stopped) {
        for (const int percent : {5, 50}) {
            const std::string name = "Stop/" + std::string(picture.name) + "/at-" + std::to_string(percent) + "%";
            benchmark::RegisterBenchmark(name.c_str(), Stop, picture.file, picture.size, percent)
                ->Unit(benchmark::kMillisecond)
                ->UseManualTime()
                ->Iterations(3);
        }
        if (!picture.size.isEmpty())
            benchmark::RegisterBenchmark(("Load/" + std::string(picture.name)).c_str(), Load, picture.file,
                                         picture.size)
                ->Unit(benchmark::kMillisecond)
                ->Iterations(3);
    }
    for (const Layout& layout : layouts) {
        for (const QSize size : {QSize(), QSize(80, 60)}) {
            const std::string name = "Load/" + std::string(layout.name) + (size.isEmpty() ? "" : "/thumbnail");
            benchmark::RegisterBenchmark(name.c_str(), Load, folder / layout.file, size)
                ->Unit(benchmark::kMillisecond)
                ->MinTime(1.0);
        }
    }
    benchmark::RunSpecifiedBenchmarks();
}
