// JPEG files of the kinds that cameras and other programs write, read by our decoder as Qt's reader reads them, and
// those that it refuses: cut short, between scans or within one, or claiming more than the limit of memory holds.

#include "imaging/chip_cache.h"
#include "imaging/image_file.h"

#include "imaging/pictures.h"
#include "support/bytes.h"
#include "support/peak_memory.h"
#include "support/scripted_sinks.h"
#include "support/temporary_folder.h"

#include <QImageReader>

#include <cstdio>

#include <jpeglib.h>

namespace quintor {
namespace {

using namespace std::string_literals;

QImage ReadThroughQt(const std::filesystem::path& path, QSize size = {})
{
    QImageReader reader(QString::fromStdString(path.string()), "jpeg");
    reader.setAutoTransform(false);
    if (!size.isEmpty())
        reader.setScaledSize(size);
    return reader.read();
}

TEST(JpegDecoder, FilesOfEveryKindAreReadAsQtReadsThemWholeAndReduced)
{
    const TemporaryFolder folder;
    QImage source(640, 480, QImage::Format_RGB32);
    for (int y = 0; y < source.height(); ++y) {
        for (int x = 0; x < source.width(); ++x)
            source.setPixel(x, y, qRgb(x * 255 / 639, y * 255 / 479, (x / 8 + y / 8) % 2 == 0 ? 230 : 30));
    }
    ASSERT_TRUE(source.save(QString::fromStdString((folder / "source.ppm").string())));
    struct Kind {
        const char* name;
        const char* options;
        /// Qt turns inks into colours with a rounding of its own.
        int tolerance;
    };
    for (const Kind& kind : {Kind{"baseline", "-quality 90", 0},
                             {"progressive", "-interlace Plane", 0},
                             {"restarts", "-define jpeg:restart-interval=2 -sampling-factor 2x1", 0},
                             {"grey", "-colorspace Gray", 0},
                             {"inks", "-colorspace CMYK", 1}}) {
        SCOPED_TRACE(kind.name);
        const auto path = folder / (std::string(kind.name) + ".jpg");
        RunIn(folder, "convert source.ppm " + std::string(kind.options) + " " + path.string());
        const Image whole = ImageFile(path).Load();
        ExpectSamePixels(whole, ReadThroughQt(path), kind.tolerance);
        EXPECT_EQ(whole.IsGreyScale(), std::string(kind.name) == "grey");
        // Decoded at an eighth, then scaled as Qt scales.
        ExpectSamePixels(ImageFile(path).Load({80, 60}), ReadThroughQt(path, {80, 60}), kind.tolerance + 1);
        // All but the end marker is all of the picture.
        const std::string bytes = ReadWholeFile(path);
        ASSERT_TRUE(bytes.ends_with("\xff\xd9"));
        const auto endless = folder / "endless.jpg";
        WriteWholeFile(endless, bytes.substr(0, bytes.size() - 2));
        EXPECT_EQ(ImageFile(endless).Load().GetPixels(), whole.GetPixels());
        EXPECT_EQ(ChipCache(endless).GetThumbnailChip().GetSize(), QSize(80, 60));
    }
}

/// The source picture of the test as a JPEG file of the kind that the options of ImageMagick name.
std::string WriteJpeg(const TemporaryFolder& folder, const std::string& options)
{
    RunIn(folder, "convert source.ppm " + options + " written.jpg");
    return ReadWholeFile(folder / "written.jpg");
}

/// A busy picture as the source of the test.
void WriteBusySource(const TemporaryFolder& folder, QSize size)
{
    ASSERT_TRUE(MakeBusyPicture(size, 3).save(QString::fromStdString((folder / "source.ppm").string())));
}

/// Where each scan starts, at its marker.
std::vector<std::size_t> FindScans(const std::string& jpeg)
{
    std::vector<std::size_t> scans;
    for (std::size_t at = jpeg.find("\xff\xda"s); at != std::string::npos; at = jpeg.find("\xff\xda"s, at + 2))
        scans.push_back(at);
    return scans;
}

void ExpectRefusedAsDamaged(const std::filesystem::path& path)
{
    EXPECT_THAT([&] { ImageFile(path).Load(); }, FailsWith(FileException::Cause::Damaged));
    EXPECT_THAT([&] { ImageFile(path).Load({80, 60}); }, FailsWith(FileException::Cause::Damaged));
    EXPECT_THAT([&] { ChipCache(path).GetThumbnailChip(); }, FailsWith(FileException::Cause::Damaged));
    EXPECT_FALSE(FileExists(ChipCache(path).GetChipFileName()));
}

// A progressive file is whole only when every bit of every coefficient has arrived: cut between two scans, it would be
// read blurred, whether an end marker closes the cut or not.
TEST(JpegDecoder, ProgressiveFilesCutBetweenTwoScansAreRefused)
{
    const TemporaryFolder folder;
    WriteBusySource(folder, {320, 240});
    for (const char* options : {"-interlace Plane", "-interlace Plane -colorspace Gray"}) {
        const std::string jpeg = WriteJpeg(folder, options);
        const std::vector<std::size_t> scans = FindScans(jpeg);
        ASSERT_GT(scans.size(), 3U);
        for (const std::size_t scan : {scans[1], scans[scans.size() / 2], scans.back()}) {
            for (const std::string& end : {""s, "\xff\xd9"s}) {
                SCOPED_TRACE(std::string(options) + ", cut before the scan at " + std::to_string(scan) +
                             (end.empty() ? "" : ", closed"));
                const auto path = folder / "cut.jpg";
                WriteWholeFile(path, jpeg.substr(0, scan) + end);
                ExpectRefusedAsDamaged(path);
            }
        }
    }
}

/// The picture as a sequential JPEG file of one scan for each colour, which libjpeg, like a progressive one, reads
/// whole before it makes the first row.
std::string WriteScanByColour(const QImage& source)
{
    const QImage picture = source.convertToFormat(QImage::Format_RGB888);
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* bytes = nullptr;
    unsigned long length = 0;
    jpeg_mem_dest(&info, &bytes, &length);
    info.image_width = static_cast<JDIMENSION>(picture.width());
    info.image_height = static_cast<JDIMENSION>(picture.height());
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    std::array<jpeg_scan_info, 3> scans{};
    for (int colour = 0; colour < 3; ++colour)
        scans[colour] = {1, {colour}, 0, DCTSIZE2 - 1, 0, 0};
    info.scan_info = scans.data();
    info.num_scans = scans.size();
    jpeg_start_compress(&info, TRUE);
    for (int y = 0; y < picture.height(); ++y) {
        auto row = const_cast<JSAMPROW>(picture.constScanLine(y));
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::string file(reinterpret_cast<const char*>(bytes), length);
    std::free(bytes);
    return file;
}

// The same holds for a file of one scan for each colour, which is read as Qt reads it when whole, and would otherwise
// lack a colour.
TEST(JpegDecoder, FilesOfAScanForEachColourAreReadWholeOrRefused)
{
    const TemporaryFolder folder;
    WriteBusySource(folder, {320, 240});
    const QImage source(QString::fromStdString((folder / "source.ppm").string()));
    const std::string jpeg = WriteScanByColour(source);
    const std::vector<std::size_t> scans = FindScans(jpeg);
    ASSERT_EQ(scans.size(), 3U);
    const auto path = folder / "scans.jpg";
    WriteWholeFile(path, jpeg);
    ExpectSamePixels(ImageFile(path).Load(), ReadThroughQt(path), 0);
    for (const std::string& end : {""s, "\xff\xd9"s}) {
        WriteWholeFile(path, jpeg.substr(0, scans.back()) + end);
        ExpectRefusedAsDamaged(path);
    }
}

// Data that end early are refused as soon as libjpeg finds their end, before it makes the rest of the picture from
// nothing. The file keeps its length, so that the stage does not step with the bytes beyond the end.
TEST(JpegDecoder, FilesCutAndClosedAgainAreRefusedWhereTheCutIs)
{
    const TemporaryFolder folder;
    WriteBusySource(folder, {1600, 1200});
    for (const char* options : {"-quality 90", "-interlace Plane"}) {
        SCOPED_TRACE(options);
        const std::string jpeg = WriteJpeg(folder, options);
        const auto path = folder / "cut.jpg";
        const std::size_t cut = jpeg.size() / 10;
        WriteWholeFile(path, jpeg.substr(0, cut) + "\xff\xd9" + std::string(jpeg.size() - cut - 2, '\0'));
        ScriptedProgress progress;
        double reached = 0.0;
        progress.quitWhen = [&](const Progress& stage) {
            reached = stage.GetPercentDone();
            return false;
        };
        EXPECT_THAT([&] { ImageFile(path).Load(); }, FailsWith(FileException::Cause::Damaged));
        EXPECT_LT(reached, 25.0);
    }
}

/// The JPEG file with a frame header, of any kind, that claims `size`.
std::string ClaimingSize(std::string jpeg, QSize size)
{
    std::size_t frame = jpeg.find("\xff\xc0"s);
    if (frame == std::string::npos)
        frame = jpeg.find("\xff\xc2"s);
    EXPECT_NE(frame, std::string::npos);
    jpeg.replace(frame + 5, 4, BigEndian(size.height(), 2) + BigEndian(size.width(), 2));
    return jpeg;
}

// A header that claims more pixels than the coded data after the first segments could hold is refused before the
// picture is allocated, also when stray bytes, which libjpeg passes over, or fill bytes come before its own segments.
// The process has no room for the picture of 1 GB that the header claims: allocating it would be refused as lack of
// memory.
TEST(JpegDecoder, FilesWhoseCommentsAreLongButWhoseCodedDataAreFewAreRefusedBeforeThePictureIsAllocated)
{
    const TemporaryFolder folder;
    WriteBusySource(folder, {64, 64});
    const std::string jpeg = ClaimingSize(WriteJpeg(folder, "-quality 90"), {16000, 16000});
    std::string comments;
    while (comments.size() < 525'000)
        comments += "\xff\xfe"s + BigEndian(0xffff, 2) + std::string(0xffff - 2, 'c');
    for (const std::string& stray : {""s, "\x01"s, "\x00\xff\x00\x02"s, "\xff\xff"s}) {
        SCOPED_TRACE(std::to_string(stray.size()) + " bytes before the segments");
        const auto path = folder / "comments.jpg";
        WriteWholeFile(path, jpeg.substr(0, 2) + comments + stray + jpeg.substr(2));
        const AddressSpaceCap cap(256.0);
        ExpectRefusedAsDamaged(path);
    }
}

// libjpeg holds every coefficient of a progressive file before its first row, 2 to 6 bytes a pixel beside the picture:
// a header that claims more than the limit of memory then holds is refused before anything is decoded, in full and as a
// thumbnail. A grey one of the same size is within the limit.
TEST(JpegDecoder, ProgressiveFilesBeyondTheLimitOfMemoryAreRefusedFromTheHeader)
{
    const TemporaryFolder folder;
    WriteBusySource(folder, {64, 64});
    struct Claim {
        const char* options;
        QSize size;
        bool withinLimit;
    };
    for (const auto& [options, size, withinLimit] :
         {Claim{"-interlace Plane -sampling-factor 2x2", {16384, 16384}, false},
          {"-interlace Plane -sampling-factor 1x1", {16000, 16000}, false},
          {"-interlace Plane -sampling-factor 1x1", {12000, 12000}, false},
          {"-interlace Plane -colorspace Gray", {16384, 16384}, true}}) {
        SCOPED_TRACE(options + " claiming "s + std::to_string(size.width()));
        // With zeros after the end, so that the file could hold the claimed blocks.
        std::string jpeg = ClaimingSize(WriteJpeg(folder, options), size);
        jpeg += std::string(size.width() / 8 * size.height() / 8 / 8, '\0');
        const auto path = folder / "claiming.jpg";
        WriteWholeFile(path, jpeg);
        const PeakWatch peak;
        if (withinLimit) {
            EXPECT_EQ(ImageFile(path).GetSize(), size);
            continue;
        }
        EXPECT_THROW(ImageFile(path).GetSize(), std::bad_alloc);
        EXPECT_THROW(ImageFile(path).Load(), std::bad_alloc);
        EXPECT_THROW(ImageFile(path).Load({80, 60}), std::bad_alloc);
        EXPECT_THROW(ChipCache(path).GetThumbnailChip(), std::bad_alloc);
        EXPECT_FALSE(FileExists(ChipCache(path).GetChipFileName()));
        EXPECT_LT(peak.GrowthMegabytes(), 50.0);
    }
}

} // namespace
} // namespace quintor
