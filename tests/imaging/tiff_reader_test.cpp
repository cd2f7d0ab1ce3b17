// The threaded reader of the common TIFF layouts: its workers, the processors that it may use, a stop, and a system
// that starts no more threads.

#include "imaging/decoders/decoder.h"

#include "imaging/image_file.h"
#include "imaging/pictures.h"
#include "support/scripted_sinks.h"
#include "support/temporary_folder.h"

#include <QFile>

#include <dlfcn.h>
#include <sched.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <system_error>
#include <thread>

namespace {

/// Whether `pread` counts the strips that it reads; nothing else in the tests calls it.
std::atomic<bool> countingStripReads = false;
std::atomic<int> stripReads = 0;
/// Beyond what libtiff reads of a directory, and within what it reads of a strip of the tests.
constexpr std::size_t minStripBytes = 4096;
/// How long a counted read takes, as from a slow disk: far longer than the thread that saw the user quit may need to
/// tell the workers, even on a loaded machine, so that a worker that starts a strip first is counted once at most.
constexpr std::chrono::milliseconds countedReadTime{100};

} // namespace

/// Stands in for the system's `pread`, through which libtiff reads, so that a test can count what the workers read.
extern "C" ssize_t pread(int descriptor, void* data, std::size_t count, off_t offset)
{
    static const auto systemPread =
        reinterpret_cast<ssize_t (*)(int, void*, std::size_t, off_t)>(dlsym(RTLD_NEXT, "pread"));
    if (countingStripReads && count >= minStripBytes) {
        ++stripReads;
        std::this_thread::sleep_for(countedReadTime);
    }
    return systemPread(descriptor, data, count, offset);
}

namespace quintor {
namespace {

int CountUsableProcessors()
{
    cpu_set_t usable;
    CPU_ZERO(&usable);
    EXPECT_EQ(sched_getaffinity(0, sizeof usable, &usable), 0);
    return CPU_COUNT(&usable);
}

/// Holds the calling thread to its first usable processor while it lives.
class HeldToOneProcessor {
public:
    HeldToOneProcessor()
    {
        EXPECT_EQ(sched_getaffinity(0, sizeof previous, &previous), 0);
        cpu_set_t one;
        CPU_ZERO(&one);
        for (int processor = 0; processor < CPU_SETSIZE; ++processor) {
            if (CPU_ISSET(processor, &previous)) {
                CPU_SET(processor, &one);
                break;
            }
        }
        EXPECT_EQ(sched_setaffinity(0, sizeof one, &one), 0);
    }
    ~HeldToOneProcessor() { sched_setaffinity(0, sizeof previous, &previous); }
    HeldToOneProcessor(const HeldToOneProcessor&) = delete;
    HeldToOneProcessor& operator=(const HeldToOneProcessor&) = delete;

private:
    cpu_set_t previous;
};

QImage Decode(const std::filesystem::path& path, const ThreadStarter& start)
{
    struct : ReadingProgress {
        void Report(std::int64_t, std::int64_t) override {}
    } progress;
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    const std::unique_ptr<Decoder> decoder = MakeTiffDecoder(file, progress, start);
    return decoder->Decode(decoder->ReadInfo().size);
}

class TiffReader : public testing::Test {
protected:
    TiffReader()
    {
        // Over a megapixel, so that several workers share it.
        WriteSource(folder / "source.ppm", 8, 1200, 900);
        RunIn(folder, "gm convert source.ppm -compress LZW large.tif");
    }

    /// Starts `limit` threads, and then fails as a system would that starts no more.
    auto StartUpTo(int limit)
    {
        return [this, limit, started = 0](std::function<void()> work) mutable {
            if (started == limit)
                throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
            ++started;
            return std::jthread([this, work = std::move(work)] {
                ++ran;
                work();
            });
        };
    }

    const TemporaryFolder folder;
    const std::filesystem::path path = folder / "large.tif";
    std::atomic<int> ran = 0;
};

TEST_F(TiffReader, WorkersShareALargePictureAndThoseThatStartReadItWhenTheSystemStartsNoMore)
{
    const QImage expected = ReadThroughGraphicsMagick(path);
    EXPECT_TRUE(Decode(path, StartUpTo(100)) == expected);
    if (CountUsableProcessors() < 3)
        GTEST_SKIP() << "The process may use too few processors for several workers.";
    EXPECT_GT(ran, 1);
    for (const int limit : {0, 1, 2}) {
        ran = 0;
        EXPECT_TRUE(Decode(path, StartUpTo(limit)) == expected) << limit;
        EXPECT_EQ(ran, limit);
    }
}

TEST_F(TiffReader, StartsNoWorkerForAProcessHeldToOneProcessor)
{
    const QImage expected = ReadThroughGraphicsMagick(path);
    const HeldToOneProcessor held;
    EXPECT_TRUE(Decode(path, StartUpTo(100)) == expected);
    EXPECT_EQ(ran, 0);
}

TEST_F(TiffReader, WorkersStopAtTheirNextStripOnceTheUserHasQuit)
{
    if (CountUsableProcessors() < 2)
        GTEST_SKIP() << "The process may use one processor only, which reads the picture without workers.";
    // 3 megapixels of noise in 94 strips, each far larger than what libtiff reads of the directory.
    RunIn(folder, "gm convert -size 2000x1500 xc:gray50 +noise Uniform -depth 8 -compress None plain.tif && "
                  "tiffcp -c lzw -r 16 plain.tif strips.tif");
    ScriptedProgress progress;
    progress.quitWhen = [](const Progress& stage) {
        if (stage.GetPercentDone() >= 5.0)
            countingStripReads = true;
        return countingStripReads.load();
    };
    stripReads = 0;
    EXPECT_THROW(ImageFile(folder / "strips.tif").Load(), UserTerminatedException);
    countingStripReads = false;
    // A worker may start one more strip before it hears of the quit, but none starts another.
    constexpr int maxWorkers = 8;
    EXPECT_LE(stripReads, maxWorkers);
}

} // namespace
} // namespace quintor
