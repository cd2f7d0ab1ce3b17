// TIFF, TGA, PCX, DCX, WMF, PICT and Photo CD: files that other programs wrote, cut short, hostile or damaged.

#include "imaging/chip_cache.h"
#include "imaging/image_cache.h"
#include "imaging/image_file.h"

#include "core/files.h"
#include "imaging/decoders/decoder.h"
#include "imaging/pictures.h"
#include "support/scripted_sinks.h"
#include "support/temporary_folder.h"

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <optional>

#include <QFile>

namespace quintor {
namespace {

using namespace std::string_literals;
using Clock = std::chrono::steady_clock;

/// Runs a shell command of the tools that write and read the fixtures, which the test needs.
void RunTool(const std::string& command)
{
    ASSERT_EQ(std::system((command + " 2>&1").c_str()), 0) << command;
}

std::string LittleEndian(std::uint32_t value, int byteCount)
{
    std::string bytes;
    for (int index = 0; index < byteCount; ++index)
        bytes += static_cast<char>(value >> 8 * index);
    return bytes;
}

std::string BigEndian(std::uint32_t value, int byteCount)
{
    std::string bytes;
    while (byteCount-- > 0)
        bytes += static_cast<char>(value >> 8 * byteCount);
    return bytes;
}

/// A picture of smooth ramps and a few sharp edges, as a binary PPM of 8 or 16 bits a sample.
std::filesystem::path WriteSource(const std::filesystem::path& path, int bits, int width = 45, int height = 31)
{
    const int top = (1 << bits) - 1;
    std::string bytes =
        "P6\n" + std::to_string(width) + " " + std::to_string(height) + "\n" + std::to_string(top) + "\n";
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const int samples[] = {x * top / (width - 1), y * top / (height - 1), (x + y) % 7 == 0 ? top : top / 3};
            for (const int sample : samples)
                bytes += bits > 8 ? BigEndian(sample, 2) : std::string(1, static_cast<char>(sample));
        }
    }
    WriteWholeFile(path, bytes);
    return path;
}

/// The pixels as another decoder sees them, reduced to 8 bits a sample. It keeps a TGA file's rows as they are stored,
/// and notes where they start instead.
QImage ReadIndependently(const std::filesystem::path& path, const TemporaryFolder& folder)
{
    const auto output = folder / "independent.ppm";
    RunTool("convert '" + path.string() + "' -auto-orient -depth 8 ppm:'" + output.string() + "'");
    return QImage(QString::fromStdString(output.string()));
}

/// The largest difference of a sample between the two pictures.
int Difference(const Image& image, const QImage& expected)
{
    EXPECT_EQ(image.GetSize(), expected.size());
    if (image.GetSize() != expected.size())
        return 256;
    int most = 0;
    for (int y = 0; y < expected.height(); ++y) {
        const std::vector<QRgb> row = image.GetRow(y);
        for (int x = 0; x < expected.width(); ++x) {
            const QRgb other = expected.pixel(x, y);
            most = std::max({most, std::abs(qRed(row[x]) - qRed(other)), std::abs(qGreen(row[x]) - qGreen(other)),
                             std::abs(qBlue(row[x]) - qBlue(other))});
        }
    }
    return most;
}

TEST(MagickTypes, FilesThatOtherProgramsWroteAreReadAsAnotherDecoderReadsThem)
{
    const TemporaryFolder folder;
    const std::string eight = WriteSource(folder / "eight.ppm", 8).string();
    const std::string sixteen = WriteSource(folder / "sixteen.ppm", 16).string();
    const std::string wide = folder.Path().string() + "/wide.tif";
    const std::string planes = folder.Path().string() + "/planes.tif";
    RunTool("gm convert " + sixteen + " -depth 16 -compress None " + wide);
    RunTool("gm convert " + sixteen + " -depth 16 -compress None -interlace Plane " + planes);
    const struct {
        const char* name;
        std::string command;
        int tolerance;
        bool grey;
        /// Where the other decoder is wrong: it takes a bit that is set in a black-and-white PCX file for black.
        std::string reference = {};
    } cases[] = {
        {"tif", "gm convert " + eight + " -compress None", 0, false},
        {"tif", "gm convert " + eight + " -compress LZW", 0, false},
        {"tif", "gm convert " + eight + " -colorspace gray -type TrueColor -compress LZW", 0, true},
        {"tif", "gm convert " + eight + " -colorspace gray -compress Zip", 0, true},
        {"tif",
         "convert " + sixteen + " -colorspace gray -depth 16 -define quantum:polarity=min-is-white -compress Zip", 1,
         true},
        {"tif", "tiffcp -c lzw " + wide, 1, false},
        {"tif", "tiffcp -c zip:2 " + wide, 1, false},
        {"tif", "tiffcp -c none " + planes, 1, false},
        {"tif", "tiffcp -c zip " + planes, 1, false},
        {"tif", "tiffcp -t -w 16 -l 16 -c lzw:2 " + planes, 1, false},
        {"tif", "tiffcp -B -t -w 32 -l 16 -c packbits " + wide, 1, false},
        {"tif", "tiffcp -r 3 -c packbits " + planes, 1, false},
        {"tif", "convert " + sixteen + " -depth 16 -compress LZW -define tiff:endian=msb", 1, false},
        {"tif", "gm convert " + eight + " -compress JPEG -quality 90", 3, false},
        {"tif", "convert " + sixteen + " -colorspace gray -depth 12", 1, true},
        {"tif", "gm convert " + sixteen + " -colorspace gray -depth 16 -compress Zip", 1, true},
        {"tif", "gm convert " + eight + " -colorspace gray -depth 4 -compress RLE", 0, true},
        {"tif", "gm convert " + eight + " -monochrome -compress Group4", 0, true},
        {"tif", "gm convert " + eight + " -monochrome -compress Fax", 0, true},
        {"tif", "gm convert " + eight + " -colors 16 -type Palette -compress LZW", 1, false},
        {"tif", "convert " + eight + " -colors 200 -type Palette", 1, false},
        {"tga", "gm convert " + eight, 0, false},
        {"tga", "gm convert " + eight + " -compress RLE", 0, false},
        {"tga", "gm convert " + eight + " -type Grayscale", 0, true},
        {"tga", "convert " + eight + " -colors 30 -type Palette -compress RLE", 0, false},
        {"pcx", "gm convert " + eight, 0, false},
        {"pcx", "convert " + eight + " -colors 12 -type Palette", 0, false},
        {"pcx", "gm convert " + eight + " -monochrome", 0, true, "gm convert " + eight + " -monochrome"},
        {"dcx", "gm convert " + eight, 0, false},
        {"pct", "gm convert " + eight, 0, false},
        {"pct", "convert " + eight, 0, false},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.command);
        const auto path = folder / ("fixture."s + each.name);
        std::filesystem::remove(path);
        const bool libtiff = each.command.starts_with("tiffcp");
        RunTool(each.command + " " + (libtiff ? "" : each.name + ":"s) + path.string());
        const Image image = ImageFile(path).Load();
        const auto reference = folder / "reference.ppm";
        if (!each.reference.empty())
            RunTool(each.reference + " -depth 8 ppm:" + reference.string());
        EXPECT_LE(Difference(image, each.reference.empty() ? ReadIndependently(path, folder)
                                                           : QImage(QString::fromStdString(reference.string()))),
                  each.tolerance);
        EXPECT_EQ(image.IsGreyScale(), each.grey);
    }
}

TEST(MagickTypes, TiffLayoutsBeyondTheBaselineAreRefused)
{
    const TemporaryFolder folder;
    const std::string eight = WriteSource(folder / "eight.ppm", 8).string();
    for (const std::string options : {"-depth 16 -define tiff:sample-format=ieeefp",
                                      "-depth 32 -define tiff:sample-format=ieeefp", "-colorspace CMYK"}) {
        const auto path = folder / "beyond.tif";
        RunTool("gm convert " + eight + " " + options + " tif:" + path.string());
        EXPECT_THAT([&] { ImageFile(path).Load(); }, FailsWith(FileException::Cause::Damaged)) << options;
    }
}

/// Good files of each type written by another program, and the one WMF of our own.
std::vector<std::filesystem::path> WriteGoodFiles(const TemporaryFolder& folder)
{
    const std::string eight = WriteSource(folder / "eight.ppm", 8).string();
    std::vector<std::filesystem::path> files;
    for (const char* type : {"tif", "tga", "pcx", "dcx", "pct"}) {
        files.push_back(folder / ("good."s + type));
        RunTool("gm convert " + eight + " " + type + ":" + files.back().string());
    }
    files.push_back(folder / "stripped.tif");
    RunTool("tiffcp -c lzw -r 4 " + files.front().string() + " " + files.back().string());
    const std::string sixteen = WriteSource(folder / "sixteen.ppm", 16).string();
    const std::string planes = folder.Path().string() + "/planes.tif";
    files.push_back(folder / "tiles.tif");
    RunTool("gm convert " + sixteen + " -depth 16 -interlace Plane -compress None " + planes);
    RunTool("tiffcp -t -w 16 -l 16 -c zip:2 " + planes + " " + files.back().string());
    files.push_back(Fixture("wmf"));
    files.push_back(Fixture("pcd"));
    return files;
}

TEST(MagickTypes, AFileCutShortIsDamagedAndLeavesNoChipNorCachedPixels)
{
    const TemporaryFolder folder;
    ImageCache cache;
    for (const auto& good : WriteGoodFiles(folder)) {
        const std::string bytes = ReadWholeFile(good);
        ASSERT_NO_THROW(ImageFile(good).Load()) << good;
        for (const double part : {0.75, 0.5, 0.2}) {
            SCOPED_TRACE(good.filename().string() + " cut to " + std::to_string(part));
            const auto path = folder / ("cut" + good.extension().string());
            WriteWholeFile(path, bytes.substr(0, static_cast<std::size_t>(part * static_cast<double>(bytes.size()))));
            EXPECT_THAT([&] { ImageFile(path).Load(); }, FailsWith(FileException::Cause::Damaged));
            EXPECT_THAT([&] { ChipCache(path).GetThumbnailChip(); }, FailsWith(FileException::Cause::Damaged));
            EXPECT_FALSE(FileExists(folder / "cut.cch"));
            EXPECT_THAT([&] { cache.GetImage(ImageFile(path), {80, 60}); }, FailsWith(FileException::Cause::Damaged));
            EXPECT_EQ(cache.GetByteSize(), 0U);
        }
    }
}

/// Headers that claim a picture of `width` x `height` pixels, followed by a few bytes of data.
std::vector<std::pair<std::string, std::string>> HostileFiles(std::uint16_t width, std::uint16_t height)
{
    const std::string data(64, '\x55');
    const std::string tga =
        "\0\0\2"s + std::string(9, '\0') + LittleEndian(width, 2) + LittleEndian(height, 2) + "\x18\x20"s + data;
    const std::string pcx = "\x0a\x05\x01\x08"s + LittleEndian(0, 4) + LittleEndian(width - 1, 2) +
                            LittleEndian(height - 1, 2) + std::string(52, '\0') + "\0\3"s +
                            LittleEndian(width + width % 2, 2) + LittleEndian(1, 2) + std::string(58, '\0') + data;
    const std::string dcx = "\xb1\x68\xde\x3a"s + LittleEndian(12, 4) + LittleEndian(0, 4) + pcx;
    const std::string frame = BigEndian(0, 4) + BigEndian(height, 2) + BigEndian(width, 2);
    const std::string pict = std::string(512, '\0') + BigEndian(0, 2) + frame + "\0\x11\x02\xff\x0c\x00"s +
                             BigEndian(0xfffe0000, 4) + BigEndian(0x00480000, 4) + BigEndian(0x00480000, 4) + frame +
                             BigEndian(0, 4) + "\x00\x01\x00\x0a"s + frame + "\x00\xff"s;
    const std::string tiff = "II*\0\x08\0\0\0"s + LittleEndian(8, 2) + "\0\1\4\0\1\0\0\0"s + LittleEndian(width, 4) +
                             "\1\1\4\0\1\0\0\0"s + LittleEndian(height, 4) + "\2\1\3\0\1\0\0\0\x08\0\0\0"s +
                             "\3\1\3\0\1\0\0\0\1\0\0\0"s + "\6\1\3\0\1\0\0\0\1\0\0\0"s + "\x11\1\4\0\1\0\0\0"s +
                             LittleEndian(110, 4) + "\x16\1\4\0\1\0\0\0"s + LittleEndian(height, 4) +
                             "\x17\1\4\0\1\0\0\0"s + LittleEndian(std::uint32_t{width} * height, 4) + "\0\0\0\0"s +
                             data;
    // A placeable metafile whose frame is in points, and a rectangle over all of it.
    const std::string box = LittleEndian(0, 2) + LittleEndian(0, 2) + LittleEndian(width, 2) + LittleEndian(height, 2);
    std::string placeable = "\xd7\xcd\xc6\x9a\0\0"s + box + LittleEndian(72, 2) + LittleEndian(0, 4);
    std::uint16_t checksum = 0;
    for (std::size_t at = 0; at < placeable.size(); at += 2)
        checksum ^= static_cast<std::uint16_t>(static_cast<std::uint8_t>(placeable[at]) |
                                               static_cast<std::uint8_t>(placeable[at + 1]) << 8);
    const std::string records = LittleEndian(7, 4) + LittleEndian(0x041b, 2) + LittleEndian(height, 2) +
                                LittleEndian(width, 2) + LittleEndian(0, 2) + LittleEndian(0, 2) + LittleEndian(3, 4) +
                                LittleEndian(0, 2);
    const std::string wmf = placeable + LittleEndian(checksum, 2) + "\1\0\x09\0\0\3"s +
                            LittleEndian((18 + records.size()) / 2, 4) + LittleEndian(0, 2) + LittleEndian(7, 4) +
                            LittleEndian(0, 2) + records;
    return {{"tga", tga}, {"pcx", pcx}, {"dcx", dcx}, {"pct", pict}, {"tif", tiff}, {"wmf", wmf}};
}

TEST(MagickTypes, HostileHeadersAreRefusedOrCheap)
{
    const TemporaryFolder folder;
    for (const auto& [type, bytes] : HostileFiles(30000, 30000)) {
        WriteWholeFile(folder / ("beyond." + type), bytes);
        const ImageFile file(folder / ("beyond." + type));
        EXPECT_THROW(file.GetSize(), std::bad_alloc) << type;
        EXPECT_THROW(file.Load({80, 60}), std::bad_alloc) << type;
    }
    // Within the limit, a few bytes of data cannot fill the picture that the header claims.
    for (const auto& [type, bytes] : HostileFiles(8000, 8000)) {
        WriteWholeFile(folder / ("within." + type), bytes);
        const ImageFile file(folder / ("within." + type));
        for (const QSize size : {QSize(), QSize(80, 60)}) {
            try {
                EXPECT_EQ(file.Load(size).GetSize(), size.isEmpty() ? QSize(8000, 8000) : size) << type;
                EXPECT_EQ(type, "wmf") << "only a vector picture may be drawn from a few bytes";
            } catch (const FileException& problem) {
                EXPECT_EQ(problem.GetCause(), FileException::Cause::Damaged) << type;
            } catch (const std::bad_alloc&) {
                EXPECT_EQ(type, "pct") << "only PICT holds more than a gibibyte for 64 megapixels";
            }
        }
    }
}

TEST(MagickTypes, DamagedFilesAreReadOrRefused)
{
    const TemporaryFolder folder;
    std::mt19937 random(11);
    for (const auto& good : WriteGoodFiles(folder)) {
        const std::string bytes = ReadWholeFile(good);
        const auto path = folder / ("damaged" + good.extension().string());
        int refused = 0;
        for (int round = 0; round < 200; ++round) {
            std::ofstream(path, std::ios::binary) << Damaged(bytes, random);
            try {
                const ImageFile file(path);
                EXPECT_EQ(file.Load().GetSize(), file.GetSize());
                EXPECT_EQ(file.Load({80, 60}).GetSize(), QSize(80, 60));
            } catch (const FileException& problem) {
                EXPECT_EQ(problem.GetCause(), FileException::Cause::Damaged);
                ++refused;
            } catch (const std::bad_alloc&) {
                ++refused;
            }
        }
        EXPECT_GT(refused, 20) << good.filename();
    }
}

/// The picture as the GraphicsMagick decoder, which reads the layouts that libtiff is not given, reads it.
QImage ReadThroughGraphicsMagick(const std::filesystem::path& path)
{
    struct : ReadingProgress {
        void Report(std::int64_t, std::int64_t) override {}
    } progress;
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    const std::unique_ptr<Decoder> decoder = MakeMagickDecoder(file, ImageType::Tiff, progress);
    const QSize size = decoder->ReadInfo().size;
    return decoder->Decode(size);
}

TEST(MagickTypes, LargeTiffFilesAreReadAsGraphicsMagickReadsThemOrRefusedWhenCutShort)
{
    const TemporaryFolder folder;
    // Over a megapixel, so that several threads decode the strips or tiles.
    const std::string eight = WriteSource(folder / "eight.ppm", 8, 1200, 900).string();
    const std::string sixteen = WriteSource(folder / "sixteen.ppm", 16, 1200, 900).string();
    const std::string wide = folder.Path().string() + "/wide.tif";
    const std::string planes = folder.Path().string() + "/planes.tif";
    RunTool("gm convert " + sixteen + " -depth 16 -compress None " + wide);
    RunTool("gm convert " + sixteen + " -depth 16 -compress None -interlace Plane " + planes);
    const auto path = folder / "large.tif";
    for (const std::string& command : {
             "gm convert " + eight + " -compress LZW tif:",
             "gm convert " + eight + " -colorspace gray -type TrueColor -compress RLE tif:",
             "tiffcp -c zip:2 " + wide + " ",
             "tiffcp -t -w 64 -l 48 -c lzw:2 " + planes + " ",
             "tiffcp -B -r 7 -c packbits " + planes + " ",
             "tiffcp -r 1000 -c lzw " + wide + " ",
             "gm convert " + sixteen + " -colorspace gray -depth 16 -compress Zip tif:",
             "convert " + sixteen +
                 " -colorspace gray -depth 16 -define quantum:polarity=min-is-white -compress LZW tif:",
         }) {
        SCOPED_TRACE(command);
        std::filesystem::remove(path);
        RunTool(command + path.string());
        const QImage expected = ReadThroughGraphicsMagick(path);
        const Image image = ImageFile(path).Load();
        EXPECT_EQ(Difference(image, expected), 0);
        EXPECT_EQ(image.GetPixels().format(), expected.format());

        const std::string bytes = ReadWholeFile(path);
        WriteWholeFile(path, bytes.substr(0, bytes.size() * 3 / 5));
        EXPECT_THAT([&] { ImageFile(path).Load(); }, FailsWith(FileException::Cause::Damaged));
    }
}

TEST(MagickTypes, APhotoCDFileIsReadUnderAStageThatStepsAndStops)
{
    for (const bool stop : {false, true}) {
        ScriptedProgress progress;
        progress.quitWhen = [&](const Progress& stage) { return stop && stage.GetPercentDone() >= 20.0; };
        const ImageFile file(Fixture("pcd"));
        if (stop)
            EXPECT_THROW(file.Load(), UserTerminatedException);
        else
            EXPECT_EQ(file.Load().GetSize(), QSize(768, 512));
        EXPECT_THAT(progress.titles, testing::ElementsAre("Read File"));
        EXPECT_GT(progress.steps, 2) << stop;
        EXPECT_EQ(progress.activeTasks, 0);
    }
}

} // namespace
} // namespace quintor
