// The threaded reader of the common TIFF layouts: JPEG-compressed files, its workers, and a system that starts no more
// threads.

#include "imaging/image_file.h"

#include "core/files.h"
#include "imaging/decoders/decoder.h"
#include "imaging/pictures.h"
#include "support/temporary_folder.h"

#include <QFile>

#include <atomic>
#include <cstdlib>
#include <system_error>

namespace quintor {
namespace {

struct NoProgress final : ReadingProgress {
    void Report(std::int64_t, std::int64_t) override {}
};

void RunTool(const std::string& command)
{
    ASSERT_EQ(std::system((command + " 2>&1").c_str()), 0) << command;
}

/// Over a megapixel, so that several workers share it, with ramps and sharp edges that JPEG keeps in colour.
std::filesystem::path WriteSource(const TemporaryFolder& folder)
{
    QImage picture(1200, 900, QImage::Format_RGB888);
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, qRgb(x * 255 / 1199, y * 255 / 899, (x + y) % 7 == 0 ? 255 : 85));
    }
    const auto path = folder / "source.ppm";
    EXPECT_TRUE(picture.save(QString::fromStdString(path.string())));
    return path;
}

QImage Decode(const std::filesystem::path& path, const ThreadStarter& start)
{
    NoProgress progress;
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    const std::unique_ptr<Decoder> decoder = MakeTiffDecoder(file, progress, start);
    return decoder->Decode(decoder->ReadInfo().size);
}

QImage ReadThroughGraphicsMagick(const std::filesystem::path& path)
{
    NoProgress progress;
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    const std::unique_ptr<Decoder> decoder = MakeMagickDecoder(file, ImageType::Tiff, progress);
    return decoder->Decode(decoder->ReadInfo().size);
}

TEST(TiffReader, JpegCompressedFilesAreReadAsGraphicsMagickReadsThemOrRefusedWhenCutShort)
{
    const TemporaryFolder folder;
    const std::string source = WriteSource(folder).string();
    const std::string chroma = (folder / "chroma.tif").string();
    RunTool("gm convert " + source + " -compress JPEG " + chroma);
    const auto path = folder / "jpeg.tif";
    for (const std::string& command : {
             "cp " + chroma + " ",
             "tiffcp -c jpeg:90 -r 16 " + chroma + " ",
             "tiffcp -t -w 256 -l 128 -c jpeg " + chroma + " ",
             "gm convert " + source + " -type Grayscale -compress JPEG tif:",
         }) {
        SCOPED_TRACE(command);
        std::filesystem::remove(path);
        RunTool(command + path.string());
        const QImage expected = ReadThroughGraphicsMagick(path);
        EXPECT_TRUE(ImageFile(path).Load().GetPixels() == expected);

        const std::string bytes = ReadWholeFile(path);
        WriteWholeFile(path, bytes.substr(0, bytes.size() * 3 / 5));
        EXPECT_THAT([&] { ImageFile(path).Load(); }, FailsWith(FileException::Cause::Damaged));
    }
}

TEST(TiffReader, WorkersShareALargePictureAndThoseThatStartReadItWhenTheSystemStartsNoMore)
{
    const TemporaryFolder folder;
    const auto path = folder / "large.tif";
    RunTool("gm convert " + WriteSource(folder).string() + " -compress LZW " + path.string());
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
