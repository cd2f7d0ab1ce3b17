// The threaded reader of the common TIFF layouts: its workers, and a system that starts no more threads.

#include "imaging/decoders/decoder.h"

#include "imaging/pictures.h"
#include "support/temporary_folder.h"

#include <QFile>

#include <atomic>
#include <system_error>

namespace quintor {
namespace {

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

TEST(TiffReader, WorkersShareALargePictureAndThoseThatStartReadItWhenTheSystemStartsNoMore)
{
    const TemporaryFolder folder;
    // Over a megapixel, so that several workers share it.
    WriteSource(folder / "source.ppm", 8, 1200, 900);
    RunIn(folder, "gm convert source.ppm -compress LZW large.tif");
    const auto path = folder / "large.tif";
    const QImage expected = ReadThroughGraphicsMagick(path);
    std::atomic<int> ran = 0;
    // Starts `limit` threads, and then fails as a system would that starts no more.
    const auto startUpTo = [&](int limit) {
        return [&ran, limit, started = 0](std::function<void()> work) mutable {
            if (started == limit)
                throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
            ++started;
            return std::jthread([&ran, work = std::move(work)] {
                ++ran;
                work();
            });
        };
    };

    EXPECT_TRUE(Decode(path, startUpTo(100)) == expected);
    if (std::thread::hardware_concurrency() < 3)
        GTEST_SKIP() << "The machine has too few cores for several workers.";
    EXPECT_GT(ran, 1);
    for (const int limit : {0, 1, 2}) {
        ran = 0;
        EXPECT_TRUE(Decode(path, startUpTo(limit)) == expected) << limit;
        EXPECT_EQ(ran, limit);
    }
}

} // namespace
} // namespace quintor
