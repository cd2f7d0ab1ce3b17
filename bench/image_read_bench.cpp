// Reads one 24-megapixel photograph stored as JPEG and as TIFF of each layout, and as the other types that the library
// reads, at its stored size and as an 80 x 60 thumbnail. Run one benchmark a process (--benchmark_filter) for its
// "peak_MB", which counts from the start of the process; with QUINTOR_BENCH_PHOTOGRAPHS naming a folder, the files are
// written there once and kept for the next run. "Stop/..." reads a large picture that the user stops once 5 % or 50 %
// of the time of a whole read has passed, and times what remains of the read after the stop. "Refuse/..." reads files
// that are refused, from their header or where their data end early, and gives the time and memory that costs.

#include "core/errors.h"
#include "core/files.h"
#include "imaging/image_file.h"
#include "support/busy_photographs.h"
#include "support/bytes.h"
#include "support/peak_memory.h"
#include "support/scripted_sinks.h"
#include "support/temporary_folder.h"
#include "support/wmf_drawings.h"

#include <QGuiApplication>
#include <benchmark/benchmark.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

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
    // One strip, too large for the threaded reader, which GraphicsMagick reads.
    {"TIFF/JPEG-one-strip", "jpeg-strip.tif", "tiffcp -c jpeg:94 -r 100000 chunky.tif jpeg-strip.tif"},
    // The same two with every strip lacking its end marker, written from them below: each is read again.
    {"TIFF/JPEG-without-end-markers", "jpeg-endless.tif", ""},
    {"TIFF/JPEG-one-strip-without-end-marker", "jpeg-strip-endless.tif", ""},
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
    // The largest progressive JPEG that the limit of memory lets be read, and one in colour that it refuses.
    {"JPEG-256MP-progressive-grey", "huge-grey.jpg",
     "gm convert huge.jpg -colorspace Gray -interlace Line -quality 94 huge-grey.jpg"},
    {"JPEG-256MP-progressive", "huge-progressive.jpg",
     "gm convert huge.jpg -interlace Line -quality 94 huge-progressive.jpg"},
};

/// Files that are refused, from their header or where their data end. Each is a file that `layouts` or
/// `refusedSources` write, as it is, or the first `share` of its bytes closed with an end marker, or with a frame
/// header that claims `claimedSide` a side, then zeros to `length` bytes, so that the file could hold its pixels.
struct Refused {
    const char* name;
    const char* file;
    const char* from;
    double share;
    int claimedSide;
    std::size_t length;
};

constexpr Refused refusedFiles[] = {
    {"JPEG-48MP-cut-at-10%", "cut.jpg", "photograph-48MP.jpg", 0.1, 0, 0},
    {"JPEG-progressive-claiming-16384", "claiming-16384.jpg", "small-progressive.jpg", 1.0, 16384, 600'000},
    {"JPEG-progressive-4:4:4-claiming-16000", "claiming-16000.jpg", "small-progressive-444.jpg", 1.0, 16000, 600'000},
    {"JPEG-256MP-progressive", "huge-progressive.jpg", "huge-progressive.jpg", 1.0, 0, 0},
};

/// What `refusedFiles` are made from, as commands of the shell run in the folder.
constexpr const char* refusedSources[] = {
    "gm convert photograph.jpg -resize 8000x6000! -quality 94 photograph-48MP.jpg",
    "gm convert photograph.jpg -resize 64x64! -interlace Line -sampling-factor 2x2 small-progressive.jpg",
    "gm convert photograph.jpg -resize 64x64! -interlace Line -sampling-factor 1x1 small-progressive-444.jpg",
};

/// The TIFF files whose JPEG strips lack their end markers, and the files that `layouts` write, which they are made of.
constexpr std::pair<const char*, const char*> endlessFiles[] = {
    {"jpeg-endless.tif", "jpeg.tif"},
    {"jpeg-strip-endless.tif", "jpeg-strip.tif"},
};

/// The large pictures that a stop should end early, and the size at which each is read.
struct Stopped {
    std::string name;
    std::filesystem::path file;
    QSize size;
};

/// Drawings that would take the library long at the size of their frame, drawn as the bounds let them be or refused.
struct Drawing {
    const char* name;
    const char* file;
    std::string bytes;
    bool refused;
};

std::vector<Drawing> WriteDrawings(const std::filesystem::path& folder)
{
    const QSize frame(2400, 1800);
    const QSize small(64, 48);
    const std::string ellipse = WmfRecord(wmf::ellipse, {40, 60, 5, 5});
    std::vector<Drawing> drawings = {
        // Of 40 KB, 300 polygons each between a saved and a restored state, after 30 clipping rectangles.
        {"WMF-clip-art", "clip-art.wmf", Wmf(WmfClipArt(frame, 300, 30, 100), frame), false},
        // One clipping rectangle, then 300 polygons that cover most of the frame.
        {"WMF-clipped-once", "clipped-once.wmf", Wmf(WmfClipArt(frame, 300, 1, 1000, false), frame), false},
        // Near the limits: the frame painted nine times over, a polygon whose rows cross 1000 edges, clipping masks
        // painted again at restored states, ellipses after clipping, each within the budget at the size of its frame
        // or just beyond it.
        {"WMF-frame-painted-9-times", "painted.wmf",
         Wmf(Repeated(WmfRecord(0x041b, {frame.height(), frame.width(), 0, 0}), 9), frame), false},
        {"WMF-zigzag-of-1000", "zigzag.wmf", Wmf(WmfZigzag(frame, 1000), frame), false},
        {"WMF-restored-600-times-into-its-clipping", "restored.wmf",
         Wmf(WmfClipping(small, 5) + Repeated(WmfRecord(wmf::saveState) + WmfRecord(wmf::restoreState, {-1}), 600)),
         false},
        {"WMF-1000-clips-1500-ellipses", "clipped-ellipses.wmf",
         Wmf(Repeated(WmfClipping(small, 5), 1000) + Repeated(ellipse, 1500)), false},
        // Just within the counts of records, but 5 s at any size.
        {"WMF-9999-saves-999-clips-3999-ellipses", "nested.wmf",
         Wmf(Repeated(WmfRecord(wmf::saveState), 9999) + Repeated(WmfClipping(small, 5), 999) +
             Repeated(ellipse, 3998)),
         true},
        // Of 112 KB without the placeable header.
        {"WMF-standard-8000-clips", "standard-clips.wmf", Wmf(Repeated(WmfClipping(small, 5), 8000), small, false),
         true},
    };
    for (const Drawing& drawing : drawings)
        WriteWholeFile(folder / drawing.file, drawing.bytes);
    return drawings;
}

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

/// Reads a file that should be refused; "refused" is the share of the reads that were.
void Refuse(benchmark::State& state, const std::filesystem::path& path, QSize size)
{
    const PeakWatch peak;
    int refusals = 0;
    for ([[maybe_unused]] auto iteration : state) {
        try {
            benchmark::DoNotOptimize(ImageFile(path).Load(size).GetSize());
        } catch (const FileException&) {
            ++refusals;
        } catch (const std::bad_alloc&) {
            ++refusals;
        }
    }
    state.counters["refused"] = refusals / static_cast<double>(state.iterations());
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

bool RunIn(const std::filesystem::path& folder, const char* command)
{
    const std::string line = "cd '" + folder.string() + "' && " + command;
    return *command == '\0' || std::system(line.c_str()) == 0;
}

void WriteRefused(const std::filesystem::path& folder, const Refused& refused)
{
    std::string bytes = ReadWholeFile(folder / refused.from);
    if (refused.share < 1.0)
        bytes =
            bytes.substr(0, static_cast<std::size_t>(static_cast<double>(bytes.size()) * refused.share)) + "\xff\xd9";
    if (refused.claimedSide != 0) {
        const std::size_t frame = bytes.find("\xff\xc2");
        if (frame == std::string::npos)
            throw std::runtime_error("no progressive frame in " + std::string(refused.from));
        for (const std::size_t at : {frame + 5, frame + 7}) {
            bytes[at] = static_cast<char>(refused.claimedSide >> 8);
            bytes[at + 1] = static_cast<char>(refused.claimedSide & 0xff);
        }
    }
    bytes.resize(std::max(bytes.size(), refused.length), '\0');
    WriteWholeFile(folder / refused.file, bytes);
}

/// In a process of its own, so that its memory does not count in "peak_MB".
void WriteFiles(const std::filesystem::path& folder)
{
    if (std::filesystem::exists(folder / std::rbegin(refusedFiles)->file))
        return;
    const pid_t child = fork();
    if (child == 0) {
        try {
            const std::filesystem::path jpeg = folder / "photograph.jpg";
            WriteBusyPhotographs(std::span(&jpeg, 1));
            for (const Layout& layout : layouts) {
                if (!RunIn(folder, layout.command))
                    _exit(1);
            }
            for (const auto& [file, from] : endlessFiles)
                WriteWholeFile(folder / file, WithStripByteCounts(ReadWholeFile(folder / from),
                                                                  [](std::uint32_t bytes) { return bytes - 2; }));
            for (const char* command : refusedSources) {
                if (!RunIn(folder, command))
                    _exit(1);
            }
            for (const Refused& refused : refusedFiles) {
                if (refused.from != std::string_view(refused.file))
                    WriteRefused(folder, refused);
            }
        } catch (const std::exception&) {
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
    std::vector<Stopped> refusedDrawings;
    std::vector<Stopped> stopped = {
        {"JPEG-256MP", folder / "huge.jpg", {}},
        {"JPEG-256MP-progressive-grey", folder / "huge-grey.jpg", {}},
        {"WMF-60MP", std::filesystem::path(QUINTOR_IMAGE_FIXTURES) / "corners.wmf", {10000, 6000}},
    };
    for (const Drawing& drawing : WriteDrawings(folder))
        (drawing.refused ? refusedDrawings : stopped).push_back({drawing.name, folder / drawing.file, {}});
    for (const Stopped& picture : stopped) {
        for (const int percent : {5, 50}) {
            const std::string name = "Stop/" + picture.name + "/at-" + std::to_string(percent) + "%";
            benchmark::RegisterBenchmark(name.c_str(), Stop, picture.file, picture.size, percent)
                ->Unit(benchmark::kMillisecond)
                ->UseManualTime()
                ->Iterations(3);
        }
        if (!picture.size.isEmpty())
            benchmark::RegisterBenchmark(("Load/" + picture.name).c_str(), Load, picture.file, picture.size)
                ->Unit(benchmark::kMillisecond)
                ->Iterations(3);
    }
    for (const Stopped& drawing : refusedDrawings) {
        benchmark::RegisterBenchmark(("Refuse/" + std::string(drawing.name)).c_str(), Refuse, drawing.file, QSize())
            ->Unit(benchmark::kMillisecond)
            ->Iterations(3);
    }
    for (const Refused& refused : refusedFiles) {
        for (const QSize size : {QSize(), QSize(80, 60)}) {
            const std::string name = "Refuse/" + std::string(refused.name) + (size.isEmpty() ? "" : "/thumbnail");
            benchmark::RegisterBenchmark(name.c_str(), Refuse, folder / refused.file, size)
                ->Unit(benchmark::kMillisecond)
                ->Iterations(3);
        }
    }
    for (const Layout& layout : layouts) {
        if (std::ranges::any_of(refusedFiles,
                                [&](const Refused& refused) { return std::string_view(refused.file) == layout.file; }))
            continue;
        for (const QSize size : {QSize(), QSize(80, 60)}) {
            const std::string name = "Load/" + std::string(layout.name) + (size.isEmpty() ? "" : "/thumbnail");
            benchmark::RegisterBenchmark(name.c_str(), Load, folder / layout.file, size)
                ->Unit(benchmark::kMillisecond)
                ->MinTime(1.0);
        }
    }
    benchmark::RunSpecifiedBenchmarks();
}
