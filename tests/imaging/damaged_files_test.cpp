// Files that a reader would show as a wrong picture without a word, and reads that the system refuses: each is refused
// as damaged, stores no chip and leaves nothing in the cache. Beside them, files that look odd and are whole.

#include "core/files.h"
#include "imaging/chip_cache.h"
#include "imaging/image_cache.h"
#include "imaging/image_file.h"
#include "imaging/pictures.h"
#include "support/bytes.h"
#include "support/peak_memory.h"
#include "support/temporary_folder.h"

#include <QBuffer>

#include <dlfcn.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <functional>

namespace {

/// How many more calls of `dup` succeed; a negative count lets all of them. Nothing else in the tests calls it.
std::atomic<int> dupsBeforeRefusal = -1;

} // namespace

/// Stands in for the system's `dup`, so that a test can make it fail as it does in a process that has run out of
/// descriptors.
extern "C" int dup(int descriptor) noexcept
{
    if (dupsBeforeRefusal == 0) {
        errno = EMFILE;
        return -1;
    }
    if (dupsBeforeRefusal > 0)
        --dupsBeforeRefusal;
    static const auto systemDup = reinterpret_cast<int (*)(int)>(dlsym(RTLD_NEXT, "dup"));
    return systemDup(descriptor);
}

namespace quintor {
namespace {

using namespace std::string_literals;

std::string JpegOf(const QImage& picture)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(picture.save(&buffer, "JPG", 90));
    return buffer.data().toStdString();
}

/// The JPEG file with a frame header that claims `size`.
std::string ClaimingSize(std::string jpeg, QSize size)
{
    const std::size_t frame = jpeg.find("\xff\xc0"s);
    EXPECT_NE(frame, std::string::npos);
    jpeg.replace(frame + 5, 4, BigEndian(size.height(), 2) + BigEndian(size.width(), 2));
    return jpeg;
}

/// The source picture, written where the tools find it.
void WriteSource(const TemporaryFolder& folder)
{
    ASSERT_TRUE(MakeBusyPicture({320, 240}, 5).save(QString::fromStdString((folder / "source.ppm").string())));
}

/// A GIF file of the source cut short at `share` of its length and padded with zeros to its length, as an interrupted
/// copy leaves it.
std::string PaddedGif(const TemporaryFolder& folder, double share)
{
    RunIn(folder, "convert source.ppm -colors 200 whole.gif");
    const std::string gif = ReadWholeFile(folder / "whole.gif");
    const auto cut = static_cast<std::size_t>(static_cast<double>(gif.size()) * share);
    return gif.substr(0, cut) + std::string(gif.size() - cut, '\0');
}

/// The source as a TIFF file of JPEG strips of `rows` rows, `factor` times as wide and as high.
std::string JpegStrips(const TemporaryFolder& folder, int factor, int rows = 16)
{
    const std::string size = std::to_string(320 * factor) + "x" + std::to_string(240 * factor) + "!";
    RunIn(folder, "gm convert source.ppm -resize " + size + " -depth 8 -compress None rgb.tif && tiffcp -c jpeg -r " +
                      std::to_string(rows) + " rgb.tif strips.tif");
    return ReadWholeFile(folder / "strips.tif");
}

/// The frame headers of the JPEG data in a file: their markers, lengths and precision, where the rows follow.
std::vector<std::size_t> FindJpegFrames(const std::string& bytes)
{
    const std::string frame = "\xff\xc0\x00\x11\x08"s;
    std::vector<std::size_t> frames;
    for (std::size_t at = bytes.find(frame); at != std::string::npos; at = bytes.find(frame, at + 1))
        frames.push_back(at);
    return frames;
}

/// The TIFF file with its JPEG strip of that index cut short and closed with an end marker, as repair tools close a
/// file.
std::string ClosedEarly(std::string tiff, std::size_t strip)
{
    const std::size_t frame = FindJpegFrames(tiff).at(strip);
    const std::size_t end = tiff.find("\xff\xd9"s, frame);
    tiff.replace(frame + (end - frame) * 3 / 5, 2, "\xff\xd9"s);
    return tiff;
}

/// The run-length codes of row `y` of a picture of `bits` bits a pixel: a literal of 3 to 6 pixels, whose bytes are
/// padded to a whole 16-bit word, runs of up to 8 pixels for the rest of the row, and an end of line. The literal comes
/// first in every other row, followed by a run of one pixel, whose count would be taken for the end of the picture
/// after the padding; in the other rows it comes last, where a walk that passed over more than its bytes would pass
/// over the end of line too.
std::string RunLengthRow(int bits, int width, int y)
{
    const int colours = 1 << bits;
    const int length = 3 + y / 2 % 4;
    const int start = y % 2 == 0 ? 0 : width - length;
    const auto pair = [&](int first, int second) { return static_cast<char>(bits == 8 ? first : first << 4 | second); };
    std::string literal = "\0"s + static_cast<char>(length);
    for (int x = start; x < start + length; x += 8 / bits)
        literal += pair((x + y) % colours, x + 1 < start + length ? (x + 1 + y) % colours : 0);
    if (literal.size() % 2 != 0)
        literal += '\0';
    std::string runs;
    const int end = start == 0 ? width : start;
    for (int x = start == 0 ? length : 0; x < end;) {
        const int count = x == length ? 1 : std::min(8, end - x);
        const int index = (x / 8 + y / 4) % colours;
        runs += static_cast<char>(count) + std::string(1, pair(index, index));
        x += count;
    }
    return (start == 0 ? literal + runs : runs + literal) + "\0\0"s;
}

/// A BMP file of pixels of a palette of `bits` bits, in those run-length codes, closed with the end-of-picture code.
std::string RunLengthBmp(int bits, QSize size, const std::string& codes)
{
    const int colours = 1 << bits;
    std::string palette;
    for (int index = 0; index < colours; ++index)
        palette += LittleEndian(
            qRgb(index * 255 / (colours - 1), 255 - index * 255 / (colours - 1), index * 37 % 256) & 0xffffff, 4);
    const std::string closed = codes + "\0\1"s;
    const auto offset = static_cast<std::uint32_t>(14 + 40 + palette.size());
    return "BM" + LittleEndian(offset + static_cast<std::uint32_t>(closed.size()), 4) + LittleEndian(0, 4) +
           LittleEndian(offset, 4) + LittleEndian(40, 4) + LittleEndian(size.width(), 4) +
           LittleEndian(size.height(), 4) + LittleEndian(1, 2) + LittleEndian(static_cast<std::uint32_t>(bits), 2) +
           LittleEndian(bits == 8 ? 1 : 2, 4) + LittleEndian(static_cast<std::uint32_t>(closed.size()), 4) +
           LittleEndian(2835, 4) + LittleEndian(2835, 4) + LittleEndian(static_cast<std::uint32_t>(colours), 4) +
           LittleEndian(0, 4) + palette + closed;
}

/// A BMP file of 64 x 48 pixels whose codes end after `rows` rows.
std::string RunLengthBmp(int bits, int rows)
{
    std::string codes;
    for (int y = 0; y < rows; ++y)
        codes += RunLengthRow(bits, 64, y);
    return RunLengthBmp(bits, {64, 48}, codes);
}

/// A BMP file of 200 x 150 pixels of whose rows the last 20 are missing, in codes `overlong` that pass the end of the
/// row and end there: at the start of each of the first 20 rows, and 20 times after the last row that it has.
std::string OverlongBmp(int bits, const std::string& overlong)
{
    std::string codes;
    for (int y = 0; y < 130; ++y)
        codes += y < 20 ? overlong + "\0\0"s : RunLengthRow(bits, 200, y);
    for (int count = 0; count < 20; ++count)
        codes += overlong;
    return RunLengthBmp(bits, {200, 150}, codes);
}

/// The source as a GIF file whose first picture has that frame in the screen.
std::string GifWithFrame(const TemporaryFolder& folder, int left, int top, int width, int height)
{
    RunIn(folder, "convert source.ppm -colors 64 frame.gif");
    std::string gif = ReadWholeFile(folder / "frame.gif");
    std::size_t at = 13 + ((gif[10] & 0x80) != 0 ? 3 << ((gif[10] & 7) + 1) : 0);
    while (gif[at] == '\x21') {
        for (at += 2; gif[at] != 0; at += 1 + static_cast<std::uint8_t>(gif[at])) {
        }
        ++at;
    }
    EXPECT_EQ(gif[at], '\x2c');
    gif.replace(at + 1, 8,
                LittleEndian(left, 2) + LittleEndian(top, 2) + LittleEndian(width, 2) + LittleEndian(height, 2));
    return gif;
}

struct DamagedFile {
    const char* name;
    /// The bytes of the file, made from "source.ppm" in the folder.
    std::function<std::string(const TemporaryFolder&)> write;
};

const DamagedFile damagedFiles[] = {
    // Cut short and closed with an end marker, as repair tools close a file.
    {"closed-early.jpg",
     [](const TemporaryFolder&) {
         const std::string jpeg = JpegOf(MakeBusyPicture({320, 240}, 5));
         return jpeg.substr(0, jpeg.size() * 3 / 5) + "\xff\xd9";
     }},
    // The same, after the stray bytes before a marker that some cameras write and that are no damage.
    {"stray-bytes-then-closed-early.jpg",
     [](const TemporaryFolder&) {
         const std::string jpeg = JpegOf(MakeBusyPicture({320, 240}, 5));
         const std::size_t tables = jpeg.find("\xff\xdb"s);
         return jpeg.substr(0, tables) + "\x01\x02\x03"s + jpeg.substr(tables, jpeg.size() * 3 / 5 - tables) +
                "\xff\xd9";
     }},
    {"taller-than-data.jpg",
     [](const TemporaryFolder&) {
         return ClaimingSize(JpegOf(MakeBusyPicture({320, 240}, 5)), {320, 480});
     }},
    // A 64 x 64 picture whose header claims 16000 x 16000, with comments long enough that the file could hold them.
    {"comments-but-few-pixels.jpg",
     [](const TemporaryFolder&) {
         const std::string jpeg = ClaimingSize(JpegOf(MakeBusyPicture({64, 64}, 5)), {16000, 16000});
         std::string comments;
         while (comments.size() < 525'000)
             comments += "\xff\xfe"s + BigEndian(0xffff, 2) + std::string(0xffff - 2, 'c');
         return jpeg.substr(0, 2) + comments + jpeg.substr(2);
     }},
    {"padded.gif", [](const TemporaryFolder& folder) { return PaddedGif(folder, 0.6); }},
    // So close to its end that the codes that are missing would fill less than a third of the picture.
    {"padded-near-its-end.gif", [](const TemporaryFolder& folder) { return PaddedGif(folder, 0.97); }},
    // Luma whole and chroma subsampled, each plane in strips of its own JPEG.
    {"separate-ycbcr.tif",
     [](const TemporaryFolder& folder) {
         RunIn(folder, "gm convert source.ppm -depth 8 -compress None rgb.tif && "
                       "tiffcp -c jpeg -p separate -r 16 rgb.tif planes.tif");
         return ReadWholeFile(folder / "planes.tif");
     }},
    // Large enough for several workers, every other strip with its own JPEG header claiming half of its rows, which
    // leaves the rest of a worker's strip as its previous strip left it.
    {"short-strip-headers.tif",
     [](const TemporaryFolder& folder) {
         std::string tiff = JpegStrips(folder, 4);
         const std::vector<std::size_t> frames = FindJpegFrames(tiff);
         EXPECT_EQ(frames.size(), 60U);
         for (std::size_t index = 1; index < frames.size(); index += 2)
             PutBigEndian(tiff, frames[index] + 5, 8, 2);
         return tiff;
     }},
    {"strip-closed-early.tif", [](const TemporaryFolder& folder) { return ClosedEarly(JpegStrips(folder, 1), 5); }},
    // One strip too large for the threaded reader, which GraphicsMagick reads.
    {"one-strip-closed-early.tif",
     [](const TemporaryFolder& folder) { return ClosedEarly(JpegStrips(folder, 8, 240 * 8), 0); }},
    // The strip's own JPEG header claims 960 of its 1920 rows, which GraphicsMagick would read with the rest black.
    {"one-strip-short-header.tif",
     [](const TemporaryFolder& folder) {
         std::string tiff = JpegStrips(folder, 8, 240 * 8);
         PutBigEndian(tiff, FindJpegFrames(tiff).at(0) + 5, 960, 2);
         return tiff;
     }},
    // Strips whose data end early with no end marker after them, for each of the two readers.
    {"strips-cut-short.tif",
     [](const TemporaryFolder& folder) {
         return WithStripByteCounts(JpegStrips(folder, 1), [](std::uint32_t bytes) { return bytes * 3 / 5; });
     }},
    {"one-strip-cut-short.tif",
     [](const TemporaryFolder& folder) {
         return WithStripByteCounts(JpegStrips(folder, 8, 240 * 8), [](std::uint32_t bytes) { return bytes - 100; });
     }},
    // Runs, literals and jumps that pass the end of their rows must not stand in for the rows that are missing.
    {"overlong-runs-8-bit.bmp", [](const TemporaryFolder&) { return OverlongBmp(8, "\xff\x01"s); }},
    {"overlong-runs-4-bit.bmp", [](const TemporaryFolder&) { return OverlongBmp(4, "\xff\x12"s); }},
    {"overlong-literals-4-bit.bmp",
     [](const TemporaryFolder&) { return OverlongBmp(4, "\0\xff"s + std::string(128, '\x11')); }},
    {"overlong-jumps-8-bit.bmp", [](const TemporaryFolder&) { return OverlongBmp(8, "\0\2\xff\0"s); }},
    // Frames that give no pixel of the screen, which Qt would show as a picture of the background's colour.
    {"zero-wide-frame-far-below.gif",
     [](const TemporaryFolder& folder) { return GifWithFrame(folder, 0, 65280, 0, 120); }},
    {"zero-wide-frame.gif", [](const TemporaryFolder& folder) { return GifWithFrame(folder, 0, 0, 0, 120); }},
    {"zero-high-frame.gif", [](const TemporaryFolder& folder) { return GifWithFrame(folder, 0, 0, 160, 0); }},
    {"frame-below-the-screen.gif",
     [](const TemporaryFolder& folder) { return GifWithFrame(folder, 0, 240, 320, 240); }},
    {"frame-right-of-the-screen.gif",
     [](const TemporaryFolder& folder) { return GifWithFrame(folder, 320, 0, 320, 240); }},
    // Cut at the end of a row and closed with the end-of-picture code; Qt would leave the rest of the picture flat.
    {"ended-early-8-bit.bmp", [](const TemporaryFolder&) { return RunLengthBmp(8, 30); }},
    {"ended-early-4-bit.bmp", [](const TemporaryFolder&) { return RunLengthBmp(4, 30); }},
    {"ended-early.dib", [](const TemporaryFolder&) { return RunLengthBmp(8, 47).substr(14); }},
};

TEST(DamagedFiles, AreRefusedAndLeaveNoChipNorCachedPixels)
{
    const TemporaryFolder folder;
    WriteSource(folder);
    for (const DamagedFile& each : damagedFiles) {
        SCOPED_TRACE(each.name);
        // Of its own, so that a file that stays in it fails its own row only.
        ImageCache cache;
        const std::filesystem::path path = folder / each.name;
        WriteWholeFile(path, each.write(folder));
        const PeakWatch peak;
        EXPECT_THAT([&] { ImageFile(path).Load(); }, FailsWith(FileException::Cause::Damaged));
        EXPECT_THAT([&] { ChipCache(path).GetThumbnailChip(); }, FailsWith(FileException::Cause::Damaged));
        EXPECT_FALSE(FileExists(ChipCache(path).GetChipFileName()));
        EXPECT_THAT([&] { cache.GetImage(ImageFile(path)); }, FailsWith(FileException::Cause::Damaged));
        EXPECT_THAT([&] { cache.GetImage(ImageFile(path), {80, 60}); }, FailsWith(FileException::Cause::Damaged));
        EXPECT_EQ(cache.GetByteSize(), 0U);
        // A header that claims more pixels than the coded data could hold is refused before the picture is allocated.
        EXPECT_LT(peak.GrowthMegabytes(), 300.0);
    }
}

TEST(DamagedFiles, JpegFilesWithTheExtraneousBytesOfSomeCamerasAreRead)
{
    const TemporaryFolder folder;
    const std::string jpeg = JpegOf(MakeBusyPicture({320, 240}, 5));
    WriteWholeFile(folder / "whole.jpg", jpeg);
    const QImage whole = ImageFile(folder / "whole.jpg").Load().GetPixels();
    const std::size_t tables = jpeg.find("\xff\xdb"s);
    const std::size_t end = jpeg.rfind("\xff\xd9"s);
    for (const std::string& odd : {jpeg.substr(0, tables) + "\x01\x02\x03"s + jpeg.substr(tables),
                                   jpeg.substr(0, end) + "\0\0"s + jpeg.substr(end)}) {
        WriteWholeFile(folder / "odd.jpg", odd);
        EXPECT_EQ(ImageFile(folder / "odd.jpg").Load().GetPixels(), whole);
        EXPECT_EQ(ChipCache(folder / "odd.jpg").GetThumbnailChip().GetSize(), QSize(80, 60));
    }
}

/// That the file of that name in the folder is read as GraphicsMagick reads it.
void ExpectReadAsGraphicsMagickReadsIt(const TemporaryFolder& folder, const std::string& name,
                                       const std::string& reader = "gm convert")
{
    RunIn(folder, reader + " " + name + " expected.ppm");
    ExpectSamePixels(ImageFile(folder / name).Load(),
                     QImage(QString::fromStdString((folder / "expected.ppm").string()), "PPM"), 0);
}

// Qt takes a screen of no pixels to reach as far as the first picture does, which then gives all of it.
TEST(DamagedFiles, GifFilesOfAScreenOfNoPixelsAreReadAsGraphicsMagickReadsThem)
{
    const TemporaryFolder folder;
    WriteSource(folder);
    for (const auto& [width, height] : {std::pair(0, 0), std::pair(0, 240), std::pair(320, 0)}) {
        std::string gif = GifWithFrame(folder, 0, 0, 320, 240);
        PutLittleEndian(gif, 6, static_cast<std::uint32_t>(width), 2);
        PutLittleEndian(gif, 8, static_cast<std::uint32_t>(height), 2);
        WriteWholeFile(folder / "no-screen.gif", gif);
        ExpectReadAsGraphicsMagickReadsIt(folder, "no-screen.gif");
    }
    // A picture away from the corner keeps its place on a screen that reaches to its far corner; GraphicsMagick
    // shows the picture alone.
    std::string gif = GifWithFrame(folder, 10, 5, 320, 240);
    PutLittleEndian(gif, 6, 0, 4);
    WriteWholeFile(folder / "no-screen.gif", gif);
    RunIn(folder, "gm convert no-screen.gif expected.ppm");
    const Image image = ImageFile(folder / "no-screen.gif").Load();
    ASSERT_EQ(image.GetSize(), QSize(330, 245));
    EXPECT_EQ(image.GetPixels().copy(10, 5, 320, 240).convertToFormat(QImage::Format_RGB32),
              QImage(QString::fromStdString((folder / "expected.ppm").string()), "PPM")
                  .convertToFormat(QImage::Format_RGB32));
}

// Qt puts the rows of an interlaced picture of three or four rows in the wrong places.
TEST(DamagedFiles, InterlacedGifFilesOfAnyHeightAreReadAsImageMagickReadsThem)
{
    const TemporaryFolder folder;
    WriteSource(folder);
    for (const int height : {1, 2, 3, 4, 5, 8, 9, 17}) {
        SCOPED_TRACE(std::to_string(height) + " rows");
        RunIn(folder,
              "convert source.ppm -resize 24x" + std::to_string(height) + "! -colors 64 -interlace GIF interlaced.gif");
        ExpectReadAsGraphicsMagickReadsIt(folder, "interlaced.gif", "convert");
    }
}

// A JPEG file that lacks only its end marker is whole, and so is a JPEG strip, in each of the two readers.
TEST(DamagedFiles, JpegTiffFilesWhoseStripsLackOnlyTheirEndMarkersAreReadAsTheWholeFile)
{
    const TemporaryFolder folder;
    WriteSource(folder);
    for (const auto& [factor, rows] : {std::pair(1, 16), std::pair(4, 16), std::pair(8, 240 * 8)}) {
        SCOPED_TRACE(std::to_string(factor) + " times as large, strips of " + std::to_string(rows) + " rows");
        const std::string whole = JpegStrips(folder, factor, rows);
        WriteWholeFile(folder / "whole.tif", whole);
        WriteWholeFile(folder / "endless.tif",
                       WithStripByteCounts(whole, [](std::uint32_t bytes) { return bytes - 2; }));
        EXPECT_EQ(ImageFile(folder / "endless.tif").Load().GetPixels(),
                  ImageFile(folder / "whole.tif").Load().GetPixels());
        EXPECT_EQ(ChipCache(folder / "endless.tif").GetThumbnailChip().GetSize(), QSize(80, 60));
        EXPECT_TRUE(FileExists(ChipCache(folder / "endless.tif").GetChipFileName()));
    }
}

// Of literals of every padding, where a walk that took the padding wrong would end the picture early; and of rows that
// end early and jumps, whose pixels passed over take colour 0.
TEST(DamagedFiles, RunLengthBmpFilesWhoseCodesGiveEveryPixelAreReadAsGraphicsMagickReadsThem)
{
    const TemporaryFolder folder;
    const std::string fourAndEnd = "\4\5\0\0"s;
    for (const int bits : {4, 8}) {
        // A run of three, a jump 5 right and 1 up, a literal of three, an end of line, a jump 2 right and 1 up, a run
        // of six and an end of line.
        const std::string literal = bits == 8 ? "\0\3\x22\x33\x44\0"s : "\0\3\x23\x40"s;
        const std::string mixed = "\3\7\0\2\5\1"s + literal + "\0\0\0\2\2\1\6\x11\0\0"s;
        for (const auto& [name, bytes] :
             {std::pair{"whole.bmp", RunLengthBmp(bits, 48)},
              {"rows-ended-early.bmp", RunLengthBmp(bits, {16, 4}, Repeated(fourAndEnd, 4))},
              {"jumps.bmp", RunLengthBmp(bits, {16, 4}, mixed)}}) {
            SCOPED_TRACE(std::to_string(bits) + " bits, " + name);
            WriteWholeFile(folder / name, bytes);
            ExpectReadAsGraphicsMagickReadsIt(folder, name);
            // ImageMagick's colours of a 4-bit palette differ by a few steps.
            if (bits == 8)
                ExpectReadAsGraphicsMagickReadsIt(folder, name, "convert");
        }
    }
}

TEST(DamagedFiles, ATwoPageDcxFileIsReadAsGraphicsMagickReadsItsFirstPage)
{
    const TemporaryFolder folder;
    WriteSource(folder);
    RunIn(folder, "gm convert source.ppm -type Palette eight.pcx && gm convert source.ppm -monochrome one.pcx");
    const std::string eight = ReadWholeFile(folder / "eight.pcx");
    // Only an 8-bit page needs the palette at its end, which other programs leave out of a 1-bit page.
    const std::string oneWithPalette = ReadWholeFile(folder / "one.pcx");
    const std::string one = oneWithPalette.substr(0, oneWithPalette.size() - 769);
    for (const auto& [first, second] : {std::pair(eight, one), std::pair(one, eight)}) {
        constexpr std::size_t headerSize = 16;
        const std::string dcx = "\xb1\x68\xde\x3a"s + LittleEndian(headerSize, 4) +
                                LittleEndian(static_cast<std::uint32_t>(headerSize + first.size()), 4) +
                                LittleEndian(0, 4) + first + second;
        WriteWholeFile(folder / "two.dcx", dcx);
        RunIn(folder, "gm convert 'two.dcx[0]' expected.ppm");
        const QImage expected(QString::fromStdString((folder / "expected.ppm").string()), "PPM");
        ASSERT_FALSE(expected.isNull());
        EXPECT_EQ(ImageFile(folder / "two.dcx").Load().GetPixels().convertToFormat(QImage::Format_RGB32),
                  expected.convertToFormat(QImage::Format_RGB32))
            << (&first == &eight ? "8-bit page first" : "1-bit page first");
    }
}

/// The PICT file with every frame of `from` made one of `to`: the picture's, its header's and its pixel map's.
std::string ClaimingFrame(std::string pict, QSize from, QSize to)
{
    const auto frame = [](QSize size) {
        return std::string(4, '\0') + BigEndian(size.height(), 2) + BigEndian(size.width(), 2);
    };
    int count = 0;
    for (std::size_t at = pict.find(frame(from)); at != std::string::npos; at = pict.find(frame(from), at), ++count)
        pict.replace(at, 8, frame(to));
    EXPECT_GE(count, 3);
    return pict;
}

TEST(DamagedFiles, APictPictureThatTheLibraryCannotReadIsRefusedFromItsHeader)
{
    const TemporaryFolder folder;
    WriteSource(folder);
    RunIn(folder, "gm convert source.ppm pict:small.pct");
    const std::string small = ReadWholeFile(folder / "small.pct");
    // The library runs out of its memory from 39 megapixels.
    WriteWholeFile(folder / "39.pct", ClaimingFrame(small, {320, 240}, {6500, 6000}));
    EXPECT_THROW(ImageFile(folder / "39.pct").GetSize(), std::bad_alloc);
    WriteWholeFile(folder / "36.pct", ClaimingFrame(small, {320, 240}, {6000, 6000}));
    EXPECT_EQ(ImageFile(folder / "36.pct").GetSize(), QSize(6000, 6000));
}

/// Lets that many calls of `dup` succeed, and fails the others until it ends.
class DupRefusal {
public:
    explicit DupRefusal(int succeeding) { dupsBeforeRefusal = succeeding; }
    ~DupRefusal() { dupsBeforeRefusal = -1; }
    DupRefusal(const DupRefusal&) = delete;
    DupRefusal& operator=(const DupRefusal&) = delete;
};

TEST(DamagedFiles, AReadThatTheSystemRefusesADescriptorIsRefusedAsDamaged)
{
    const TemporaryFolder folder;
    WriteSource(folder);
    // A TIFF file of a palette goes to the library, as the other types do.
    RunIn(folder, "gm convert source.ppm -type Palette palette.tif && gm convert source.ppm picture.tga && "
                  "gm convert source.ppm picture.pcx && gm convert source.ppm picture.dcx && "
                  "gm convert source.ppm picture.pct");
    std::vector<std::filesystem::path> files;
    for (const char* name : {"palette.tif", "picture.tga", "picture.pcx", "picture.dcx", "picture.pct"})
        files.push_back(folder / name);
    for (const auto& path : files) {
        ASSERT_NO_THROW(ImageFile(path).Load()) << path;
        // For the header, then for the pixels.
        for (const int succeeding : {0, 1}) {
            SCOPED_TRACE(path.filename().string() + " after " + std::to_string(succeeding));
            const DupRefusal refusal(succeeding);
            EXPECT_THAT([&] { ImageFile(path).Load(); }, FailsWith(FileException::Cause::Damaged));
        }
    }
}

} // namespace
} // namespace quintor
