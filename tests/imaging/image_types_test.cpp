// The thirteen types of image file, each written by other programs in the layouts that our decoders read by a path of
// their own: read as an independent reader reads them, cut short, with a header that claims a huge picture, and
// damaged here and there.

#include "core/files.h"
#include "core/progress.h"
#include "imaging/chip_cache.h"
#include "imaging/image_cache.h"
#include "imaging/image_file.h"
#include "imaging/pictures.h"
#include "support/bytes.h"
#include "support/peak_memory.h"
#include "support/scripted_sinks.h"
#include "support/temporary_folder.h"

#include <algorithm>
#include <set>

namespace quintor {
namespace {

using namespace std::string_literals;

struct Layout {
    /// Which `write` makes in the folder from "source.ppm", of 8 bits a sample, or "source16.ppm", of 16.
    std::string file;
    std::string write;
    /// Writes "expected.ppm". FILE stands for the file; empty, the type's reader is used.
    std::string read = {};
    /// Of rounding: 1 for 5, 12 or 16 bits a component reduced to 8.
    int tolerance = 0;
    bool grey = false;
    /// Also cut short, damaged and given a header that claims a huge picture.
    bool rough = false;
    /// Its data may leave most of the picture undrawn, as a vector picture does, so that its header may claim any size
    /// within the limit of memory.
    bool sparse = false;
};

/// The bytes of a file of the type whose header claims a picture of `side` x `side`, with few data.
using ClaimSize = std::string (*)(const std::string& good, std::uint16_t side);

struct TypeCase {
    const char* name;
    /// Writes "expected.ppm" from FILE.
    std::string read;
    std::vector<Layout> layouts;
    /// None for a type whose header holds no size.
    ClaimSize claim = nullptr;
    /// A side that the limit of memory lets through from the header, so that the few data must refuse it.
    std::uint16_t sideWithinLimit = 8000;
    /// A side beyond the limit of memory, and within any limit of the type's own.
    std::uint16_t sideBeyondLimit = 60000;
    /// The last bytes of a file belong to its picture. Not so for PCX, whose writers append a palette that a colour
    /// picture does not use, nor for Photo CD, whose files hold more than the resolutions that we read.
    bool endsWithPicture = true;
};

/// Names the case in the messages of a failed test.
void PrintTo(const TypeCase& typeCase, std::ostream* stream)
{
    *stream << typeCase.name;
}

const std::string fixtures = QUINTOR_IMAGE_FIXTURES;
const std::string viaImageMagick = "convert FILE -auto-orient -depth 8 ppm:expected.ppm";
const std::string viaGraphicsMagick = "gm convert FILE expected.ppm";

std::string Replaced(std::string text, const std::string& file)
{
    for (std::size_t at = text.find("FILE"); at != std::string::npos; at = text.find("FILE"))
        text.replace(at, 4, file);
    return text;
}

/// A sixteen-bit TIFF file that `tiffcp` writes anew: `planes` for one plane after the other.
std::string ByTiffcp(const std::string& file, bool planes, const std::string& options)
{
    return "gm convert source16.ppm -depth 16 -compress None"s + (planes ? " -interlace Plane" : "") +
           " tif:copied.tif && tiffcp " + options + " copied.tif " + file;
}

// Headers of each type that claim a picture of `side` x `side`, followed by a few bytes of data.

using PutNumber = void (*)(std::string& bytes, std::size_t at, std::uint32_t value, int byteCount);

/// The bytes with both sides, which follow each other at `at`, set to `side`.
std::string WithSides(std::string bytes, PutNumber put, std::size_t at, int byteCount, std::uint16_t side)
{
    put(bytes, at, side, byteCount);
    put(bytes, at + static_cast<std::size_t>(byteCount), side, byteCount);
    return bytes;
}

/// In the frame header, which follows the tables.
std::string ClaimJpeg(const std::string& good, std::uint16_t side)
{
    constexpr std::uint8_t baseline = 0xc0;
    constexpr std::uint8_t progressive = 0xc2;
    std::size_t frame = 2;
    for (std::uint32_t marker = GetBigEndian(good, frame, 2) & 0xff; marker != baseline && marker != progressive;
         marker = GetBigEndian(good, frame, 2) & 0xff)
        frame += 2 + GetBigEndian(good, frame + 2, 2);
    return WithSides(good, PutBigEndian, frame + 5, 2, side);
}

/// In the screen and in the image, which follows the colour table and the extensions.
std::string ClaimGif(const std::string& good, std::uint16_t side)
{
    std::size_t at = 13 + ((good[10] & 0x80) != 0 ? 3 << ((good[10] & 7) + 1) : 0);
    while (good[at] == '\x21') {
        for (at += 2; good[at] != 0; at += 1 + static_cast<std::uint8_t>(good[at])) {
        }
        ++at;
    }
    return WithSides(WithSides(good, PutLittleEndian, 6, 2, side), PutLittleEndian, at + 5, 2, side);
}

std::string ClaimDib(const std::string& good, std::uint16_t side)
{
    return WithSides(good, PutLittleEndian, 4, 4, side);
}

std::string ClaimBmp(const std::string& good, std::uint16_t side)
{
    return WithSides(good, PutLittleEndian, 14 + 4, 4, side);
}

std::string ClaimPsd(const std::string& good, std::uint16_t side)
{
    return WithSides(good, PutBigEndian, 14, 4, side);
}

/// In the header chunk, which comes first.
std::string ClaimIff(const std::string& good, std::uint16_t side)
{
    return WithSides(good, PutBigEndian, 20, 2, side);
}

// Files of these types are put together rather than changed: their sizes stand in several places.

const std::string fewData(64, '\x55');

std::string Pcx(std::uint16_t side)
{
    return "\x0a\x05\x01\x08"s + LittleEndian(0, 4) + LittleEndian(side - 1, 2) + LittleEndian(side - 1, 2) +
           std::string(52, '\0') + "\0\3"s + LittleEndian(side + side % 2, 2) + LittleEndian(1, 2) +
           std::string(58, '\0') + fewData;
}

std::string ClaimPcx(const std::string&, std::uint16_t side)
{
    return Pcx(side);
}

std::string ClaimDcx(const std::string&, std::uint16_t side)
{
    return "\xb1\x68\xde\x3a"s + LittleEndian(12, 4) + LittleEndian(0, 4) + Pcx(side);
}

std::string ClaimTga(const std::string&, std::uint16_t side)
{
    return "\0\0\2"s + std::string(9, '\0') + LittleEndian(side, 2) + LittleEndian(side, 2) + "\x18\x20"s + fewData;
}

std::string ClaimPict(const std::string&, std::uint16_t side)
{
    const std::string frame = BigEndian(0, 4) + BigEndian(side, 2) + BigEndian(side, 2);
    return std::string(512, '\0') + BigEndian(0, 2) + frame + "\0\x11\x02\xff\x0c\x00"s + BigEndian(0xfffe0000, 4) +
           BigEndian(0x00480000, 4) + BigEndian(0x00480000, 4) + frame + BigEndian(0, 4) + "\x00\x01\x00\x0a"s + frame +
           "\x00\xff"s;
}

std::string ClaimTiff(const std::string&, std::uint16_t side)
{
    return "II*\0\x08\0\0\0"s + LittleEndian(8, 2) + "\0\1\4\0\1\0\0\0"s + LittleEndian(side, 4) + "\1\1\4\0\1\0\0\0"s +
           LittleEndian(side, 4) + "\2\1\3\0\1\0\0\0\x08\0\0\0"s + "\3\1\3\0\1\0\0\0\1\0\0\0"s +
           "\6\1\3\0\1\0\0\0\1\0\0\0"s + "\x11\1\4\0\1\0\0\0"s + LittleEndian(110, 4) + "\x16\1\4\0\1\0\0\0"s +
           LittleEndian(side, 4) + "\x17\1\4\0\1\0\0\0"s + LittleEndian(std::uint32_t{side} * side, 4) + "\0\0\0\0"s +
           fewData;
}

/// A placeable metafile whose frame is in points, and a rectangle over all of it.
std::string ClaimWmf(const std::string&, std::uint16_t side)
{
    const std::string box = LittleEndian(0, 2) + LittleEndian(0, 2) + LittleEndian(side, 2) + LittleEndian(side, 2);
    std::string placeable = "\xd7\xcd\xc6\x9a\0\0"s + box + LittleEndian(72, 2) + LittleEndian(0, 4);
    std::uint16_t checksum = 0;
    for (std::size_t at = 0; at < placeable.size(); at += 2)
        checksum ^= static_cast<std::uint16_t>(GetLittleEndian(placeable, at, 2));
    const std::string records = LittleEndian(7, 4) + LittleEndian(0x041b, 2) + LittleEndian(side, 2) +
                                LittleEndian(side, 2) + LittleEndian(0, 2) + LittleEndian(0, 2) + LittleEndian(3, 4) +
                                LittleEndian(0, 2);
    return placeable + LittleEndian(checksum, 2) + "\1\0\x09\0\0\3"s + LittleEndian((18 + records.size()) / 2, 4) +
           LittleEndian(0, 2) + LittleEndian(7, 4) + LittleEndian(0, 2) + records;
}

// clang-format off
const Layout bmpLayouts[] = {
    {.file = "1-bit.bmp", .write = "convert source.ppm -monochrome -compress none BMP3:1-bit.bmp", .grey = true},
    {.file = "4-bit.bmp", .write = "convert source.ppm -colors 16 -compress none BMP3:4-bit.bmp"},
    {.file = "8-bit.bmp", .write = "convert source.ppm -colors 200 -compress none BMP3:8-bit.bmp", .rough = true},
    {.file = "run-length.bmp", .write = "convert source.ppm -colors 16 -compress RLE BMP3:run-length.bmp",
     .rough = true},
    {.file = "565.bmp", .write = "convert source.ppm -define bmp:subtype=RGB565 565.bmp", .tolerance = 1},
    {.file = "555.bmp", .write = "convert source.ppm -define bmp:subtype=RGB555 555.bmp", .tolerance = 1},
    {.file = "24-bit.bmp", .write = "convert source.ppm BMP3:24-bit.bmp", .rough = true},
    {.file = "32-bit.bmp", .write = "convert source.ppm -alpha on BMP:32-bit.bmp"},
};
// clang-format on

/// The same files without their file header, read as the BMP files are.
std::vector<Layout> DibLayouts()
{
    std::vector<Layout> layouts;
    for (const Layout& bmp : bmpLayouts) {
        Layout dib = bmp;
        dib.file = std::filesystem::path(bmp.file).replace_extension(".dib").string();
        dib.write += " && tail -c +15 " + bmp.file + " > " + dib.file;
        dib.read = "gm convert " + bmp.file + " expected.ppm";
        dib.rough = bmp.file == "24-bit.bmp";
        layouts.push_back(dib);
    }
    return layouts;
}

// clang-format off
const TypeCase typeCases[] = {
    {.name = "Jpeg", .read = viaGraphicsMagick, .layouts = {
        {.file = "baseline.jpg", .write = "convert source.ppm -quality 90 baseline.jpg", .tolerance = 2, .rough = true},
        {.file = "progressive.jpg", .write = "convert source.ppm -interlace Plane progressive.jpg", .tolerance = 2,
         .rough = true},
        {.file = "full-colour.jpg", .write = "convert source.ppm -sampling-factor 1x1 -quality 97 full-colour.jpg",
         .tolerance = 2},
        {.file = "grey.jpg", .write = "convert source.ppm -colorspace Gray grey.jpg", .tolerance = 2, .grey = true,
         .rough = true},
     }, .claim = ClaimJpeg},
    {.name = "Tiff", .read = viaImageMagick, .layouts = {
        {.file = "plain.tif", .write = "gm convert source.ppm tif:plain.tif", .rough = true},
        {.file = "none.tif", .write = "gm convert source.ppm -compress None tif:none.tif"},
        {.file = "lzw.tif", .write = "gm convert source.ppm -compress LZW tif:lzw.tif"},
        {.file = "grey-as-colour.tif",
         .write = "gm convert source.ppm -colorspace gray -type TrueColor -compress LZW tif:grey-as-colour.tif",
         .grey = true},
        {.file = "grey.tif", .write = "gm convert source.ppm -colorspace gray -compress Zip tif:grey.tif", .grey = true},
        {.file = "min-is-white.tif", .write = "convert source16.ppm -colorspace gray -depth 16 "
         "-define quantum:polarity=min-is-white -compress Zip tif:min-is-white.tif", .tolerance = 1, .grey = true},
        {.file = "16-bit-lzw.tif", .write = ByTiffcp("16-bit-lzw.tif", false, "-c lzw"), .tolerance = 1},
        {.file = "16-bit-zip.tif", .write = ByTiffcp("16-bit-zip.tif", false, "-c zip:2"), .tolerance = 1},
        {.file = "planes.tif", .write = ByTiffcp("planes.tif", true, "-c none"), .tolerance = 1},
        {.file = "planes-zip.tif", .write = ByTiffcp("planes-zip.tif", true, "-c zip"), .tolerance = 1},
        {.file = "plane-tiles.tif", .write = ByTiffcp("plane-tiles.tif", true, "-t -w 16 -l 16 -c lzw:2"),
         .tolerance = 1},
        {.file = "plane-tiles-zip.tif", .write = ByTiffcp("plane-tiles-zip.tif", true, "-t -w 16 -l 16 -c zip:2"),
         .tolerance = 1, .rough = true},
        {.file = "big-endian-tiles.tif",
         .write = ByTiffcp("big-endian-tiles.tif", false, "-B -t -w 32 -l 16 -c packbits"), .tolerance = 1},
        {.file = "plane-strips.tif", .write = ByTiffcp("plane-strips.tif", true, "-r 3 -c packbits"), .tolerance = 1},
        {.file = "strips.tif", .write = "gm convert source.ppm tif:plain.tif && tiffcp -c lzw -r 4 plain.tif strips.tif",
         .rough = true},
        {.file = "big-endian.tif",
         .write = "convert source16.ppm -depth 16 -compress LZW -define tiff:endian=msb tif:big-endian.tif",
         .tolerance = 1},
        {.file = "jpeg.tif", .write = "gm convert source.ppm -compress JPEG -quality 90 tif:jpeg.tif", .tolerance = 3},
        {.file = "12-bit.tif", .write = "convert source16.ppm -colorspace gray -depth 12 tif:12-bit.tif",
         .tolerance = 1, .grey = true},
        {.file = "16-bit-grey.tif",
         .write = "gm convert source16.ppm -colorspace gray -depth 16 -compress Zip tif:16-bit-grey.tif",
         .tolerance = 1, .grey = true},
        {.file = "4-bit-grey.tif",
         .write = "gm convert source.ppm -colorspace gray -depth 4 -compress RLE tif:4-bit-grey.tif", .grey = true},
        {.file = "group-4.tif", .write = "gm convert source.ppm -monochrome -compress Group4 tif:group-4.tif",
         .grey = true},
        {.file = "fax.tif", .write = "gm convert source.ppm -monochrome -compress Fax tif:fax.tif", .grey = true},
        {.file = "16-colours.tif",
         .write = "gm convert source.ppm -colors 16 -type Palette -compress LZW tif:16-colours.tif", .tolerance = 1},
        {.file = "200-colours.tif", .write = "convert source.ppm -colors 200 -type Palette tif:200-colours.tif",
         .tolerance = 1},
     }, .claim = ClaimTiff},
    {.name = "Gif", .read = viaGraphicsMagick, .layouts = {
        {.file = "palette.gif", .write = "convert source.ppm -colors 64 palette.gif", .rough = true},
        {.file = "interlaced.gif", .write = "convert source.ppm -colors 200 -interlace GIF interlaced.gif",
         .rough = true},
     }, .claim = ClaimGif},
    // Qt refuses more than 16384 x 16384 pixels of a BMP file itself.
    {.name = "Bmp", .read = viaGraphicsMagick, .layouts = {std::begin(bmpLayouts), std::end(bmpLayouts)},
     .claim = ClaimBmp, .sideBeyondLimit = 16000},
    {.name = "Dib", .layouts = DibLayouts(), .claim = ClaimDib, .sideBeyondLimit = 16000},
    {.name = "Tga", .read = viaImageMagick, .layouts = {
        {.file = "plain.tga", .write = "gm convert source.ppm tga:plain.tga", .rough = true},
        {.file = "run-length.tga", .write = "gm convert source.ppm -compress RLE tga:run-length.tga"},
        {.file = "grey.tga", .write = "gm convert source.ppm -type Grayscale tga:grey.tga", .grey = true},
        {.file = "palette.tga", .write = "convert source.ppm -colors 30 -type Palette -compress RLE tga:palette.tga"},
     }, .claim = ClaimTga},
    {.name = "Pcx", .read = viaImageMagick, .layouts = {
        {.file = "plain.pcx", .write = "gm convert source.ppm pcx:plain.pcx", .rough = true},
        {.file = "palette.pcx", .write = "convert source.ppm -colors 12 -type Palette pcx:palette.pcx"},
        // ImageMagick takes a set bit of a black-and-white file for black, where the palette says white.
        {.file = "black-and-white.pcx", .write = "gm convert source.ppm -monochrome pcx:black-and-white.pcx",
         .read = "gm convert source.ppm -monochrome -depth 8 ppm:expected.ppm", .grey = true},
     }, .claim = ClaimPcx, .endsWithPicture = false},
    {.name = "Dcx", .read = viaImageMagick,
     .layouts = {{.file = "plain.dcx", .write = "gm convert source.ppm dcx:plain.dcx", .rough = true}},
     .claim = ClaimDcx, .endsWithPicture = false},
    // Neither another reader of WMF nor one of Photo CD is at hand: their files are compared with what the library that
    // reads them for us makes of them, which checks how we take its pixels over. The fixtures' test compares their
    // colours with what they were made to show. WMF and PICT hold sides as signed 16-bit numbers.
    {.name = "Wmf", .read = viaGraphicsMagick, .layouts = {
        {.file = "corners.wmf", .write = "cp '" + fixtures + "/corners.wmf' .", .rough = true, .sparse = true},
     }, .claim = ClaimWmf, .sideBeyondLimit = 30000},
    {.name = "Pict", .read = viaImageMagick, .layouts = {
        {.file = "written-by-gm.pct", .write = "gm convert source.ppm pict:written-by-gm.pct", .rough = true},
        {.file = "written-by-im.pct", .write = "convert source.ppm pict:written-by-im.pct"},
     }, .claim = ClaimPict, .sideWithinLimit = 6000, .sideBeyondLimit = 30000},
    {.name = "PhotoCD", .read = viaGraphicsMagick,
     .layouts = {{.file = "corners.pcd", .write = "cp '" + fixtures + "/corners.pcd' .", .rough = true}},
     .endsWithPicture = false},
    {.name = "Psd", .read = "convert 'FILE[0]' expected.ppm", .layouts = {
        {.file = "packed.psd", .write = "convert source.ppm packed.psd", .rough = true},
        {.file = "raw.psd", .write = "convert source.ppm -compress none raw.psd", .rough = true},
        {.file = "16-bit.psd", .write = "convert source16.ppm -depth 16 16-bit.psd", .tolerance = 1},
        {.file = "grey.psd", .write = "convert source.ppm -colorspace Gray grey.psd", .grey = true},
        {.file = "inks.psd", .write = "convert source.ppm -colorspace CMYK inks.psd", .tolerance = 1},
     }, .claim = ClaimPsd, .sideBeyondLimit = 30000},
    {.name = "Iff", .read = "ilbmtoppm FILE > expected.ppm", .layouts = {
        {.file = "16-colours.iff",
         .write = "convert source.ppm -colors 16 +dither few.ppm && ppmtoilbm few.ppm > 16-colours.iff", .rough = true},
        {.file = "raw-palette.iff", .write = "convert source.ppm -colors 200 +dither some.ppm && "
         "ppmtoilbm -maxplanes 8 -nocompress some.ppm > raw-palette.iff", .rough = true},
        {.file = "24-bit.iff", .write = "ppmtoilbm -24force source.ppm > 24-bit.iff", .rough = true},
        // A component that hold and modify sets has 4 or 6 bits: netpbm widens it by shifting, we by scaling, so that
        // full intensity stays white.
        {.file = "ham6.iff", .write = "ppmtoilbm -ham6 source.ppm > ham6.iff", .tolerance = 15},
        {.file = "ham8.iff", .write = "ppmtoilbm -ham8 source.ppm > ham8.iff", .tolerance = 3},
        {.file = "grey.iff", .write = "convert source.ppm -colorspace Gray grey.pgm && ppmtoilbm grey.pgm > grey.iff",
         .grey = true},
     }, .claim = ClaimIff},
};
// clang-format on

/// A folder with "source.ppm" and "source16.ppm" in it, and the programs that write and read files of each type.
class WrittenFiles : public testing::Test {
protected:
    WrittenFiles()
    {
        WriteSource(folder / "source.ppm", 8);
        WriteSource(folder / "source16.ppm", 16);
    }

    void Run(const std::string& command) const { RunIn(folder, command); }

    std::filesystem::path Write(const Layout& layout) const
    {
        Run(layout.write);
        return folder / layout.file;
    }

    QImage ReadExpected() const { return QImage(QString::fromStdString((folder / "expected.ppm").string()), "PPM"); }

    TemporaryFolder folder;
};

class ImageTypes : public WrittenFiles, public testing::WithParamInterface<TypeCase> {
protected:
    /// Those that are damaged in each way, written.
    std::vector<Layout> WriteRoughLayouts() const
    {
        std::vector<Layout> layouts;
        for (const Layout& layout : GetParam().layouts) {
            if (layout.rough) {
                Write(layout);
                layouts.push_back(layout);
            }
        }
        EXPECT_FALSE(layouts.empty());
        return layouts;
    }
};

std::string TypeName(const testing::TestParamInfo<TypeCase>& info)
{
    return info.param.name;
}

TEST_P(ImageTypes, AreReadAsAnIndependentReaderReadsThem)
{
    for (const Layout& layout : GetParam().layouts) {
        SCOPED_TRACE(layout.file);
        const auto path = Write(layout);
        Run(Replaced(layout.read.empty() ? GetParam().read : layout.read, layout.file));
        const Image image = ImageFile(path).Load();
        ExpectSamePixels(image, ReadExpected(), layout.tolerance);
        EXPECT_EQ(image.IsGreyScale(), layout.grey);
    }
}

TEST_P(ImageTypes, CutShortAreRefusedAndNeitherStoreAChipNorStayInTheCache)
{
    ImageCache cache;
    for (const Layout& layout : WriteRoughLayouts()) {
        const auto file = folder / layout.file;
        const std::string bytes = ReadWholeFile(file);
        ASSERT_NO_THROW(ImageFile(file).Load()) << file;
        const std::string extension = file.extension().string();
        std::vector<std::size_t> lengths = {bytes.size() / 5, bytes.size() / 2, bytes.size() * 3 / 4};
        if (GetParam().endsWithPicture)
            lengths.push_back(bytes.size() - std::max<std::size_t>(3, bytes.size() / 25));
        for (const std::size_t length : lengths) {
            SCOPED_TRACE(layout.file + " cut to " + std::to_string(length));
            const auto path = folder / ("cut" + extension);
            WriteWholeFile(path, bytes.substr(0, length));
            EXPECT_THAT([&] { ImageFile(path).Load(); }, FailsWith(FileException::Cause::Damaged));
            EXPECT_THAT([&] { ChipCache(path).GetThumbnailChip(); }, FailsWith(FileException::Cause::Damaged));
            EXPECT_FALSE(FileExists(folder / "cut.cch"));
            EXPECT_THAT([&] { cache.GetImage(ImageFile(path)); }, FailsWith(FileException::Cause::Damaged));
            EXPECT_THAT([&] { cache.GetImage(ImageFile(path), {80, 60}); }, FailsWith(FileException::Cause::Damaged));
            EXPECT_EQ(cache.GetByteSize(), 0U);
        }
    }
}

TEST_P(ImageTypes, DamagedHereAndThereAreReadOrRefused)
{
    std::mt19937 random(23);
    for (const Layout& layout : WriteRoughLayouts()) {
        const auto file = folder / layout.file;
        const std::string bytes = ReadWholeFile(file);
        const auto path = folder / ("damaged" + file.extension().string());
        int refused = 0;
        for (int round = 0; round < 200; ++round) {
            WriteWholeFile(path, Damaged(bytes, random));
            try {
                const ImageFile damaged(path);
                EXPECT_EQ(damaged.Load().GetSize(), damaged.GetSize()) << file.filename();
                EXPECT_EQ(damaged.Load({16, 10}).GetSize(), QSize(16, 10)) << file.filename();
            } catch (const FileException& problem) {
                EXPECT_EQ(problem.GetCause(), FileException::Cause::Damaged);
                ++refused;
            } catch (const std::bad_alloc&) {
                ++refused;
            }
        }
        // A third of the files are cut short.
        EXPECT_GT(refused, 20) << file.filename();
    }
}

INSTANTIATE_TEST_SUITE_P(Each, ImageTypes, testing::ValuesIn(typeCases), TypeName);

using ClaimedSizes = ImageTypes;

// Beyond the limit of memory, the header alone refuses the picture, before any pixel could be allocated. Within it, the
// few data that follow refuse it before its pixels cost memory: what is resident grows by a small part of the picture
// claimed at most, whatever ran before in this process.
TEST_P(ClaimedSizes, AreRefusedFromTheHeaderOrBeforeThePixelsCostMemory)
{
    const TypeCase& type = GetParam();
    const std::uint16_t beyondLimit = type.sideBeyondLimit;
    std::set<std::string> tried;
    for (const Layout& layout : WriteRoughLayouts()) {
        const std::string good = ReadWholeFile(folder / layout.file);
        if (!tried.insert(type.claim(good, beyondLimit)).second)
            continue;
        SCOPED_TRACE(layout.file);
        const auto path = folder / ("claiming" + std::filesystem::path(layout.file).extension().string());
        const ImageFile claiming(path);
        WriteWholeFile(path, type.claim(good, beyondLimit));
        EXPECT_THROW(claiming.GetSize(), std::bad_alloc);
        EXPECT_THROW(claiming.Load({80, 60}), std::bad_alloc);
        EXPECT_THROW(ChipCache(path).GetThumbnailChip(), std::bad_alloc);

        const std::uint16_t side = type.sideWithinLimit;
        WriteWholeFile(path, type.claim(good, side));
        EXPECT_EQ(claiming.GetSize(), QSize(side, side));
        if (layout.sparse) {
            EXPECT_EQ(claiming.Load({80, 60}).GetSize(), QSize(80, 60));
            continue;
        }
        const PeakWatch peak;
        EXPECT_THAT([&] { claiming.Load(); }, FailsWith(FileException::Cause::Damaged));
        EXPECT_THAT([&] { claiming.Load({80, 60}); }, FailsWith(FileException::Cause::Damaged));
        EXPECT_THAT([&] { ChipCache(path).GetThumbnailChip(); }, FailsWith(FileException::Cause::Damaged));
        // A grey picture of that side would take 36 megabytes or more.
        if constexpr (freedMemoryIsUsedAgain) {
            EXPECT_LT(peak.GrowthMegabytes(), 16.0);
        }
    }
}

std::vector<TypeCase> TypesThatClaimSizes()
{
    std::vector<TypeCase> types;
    std::ranges::copy_if(typeCases, std::back_inserter(types), [](const TypeCase& type) { return type.claim; });
    return types;
}

INSTANTIATE_TEST_SUITE_P(Each, ClaimedSizes, testing::ValuesIn(TypesThatClaimSizes()), TypeName);

/// The same BMP file with its rows stored top row first, as many programs write them.
std::string TopDown(std::string bytes)
{
    const std::size_t offset = GetLittleEndian(bytes, 10, 4);
    const auto width = static_cast<std::int32_t>(GetLittleEndian(bytes, 18, 4));
    const auto height = static_cast<std::int32_t>(GetLittleEndian(bytes, 22, 4));
    const std::size_t bitsPerPixel = GetLittleEndian(bytes, 28, 2);
    const std::size_t stride = (width * bitsPerPixel + 31) / 32 * 4;
    std::string rows;
    for (int y = height - 1; y >= 0; --y)
        rows += bytes.substr(offset + y * stride, stride);
    bytes.replace(offset, rows.size(), rows);
    PutLittleEndian(bytes, 22, static_cast<std::uint32_t>(-height), 4);
    return bytes;
}

TEST_F(WrittenFiles, TopDownBmpFilesOfEveryDepthAreReadExactly)
{
    for (const Layout& layout : bmpLayouts) {
        // Run-length rows cannot be stored top row first.
        if (layout.file.starts_with("run-length"))
            continue;
        SCOPED_TRACE(layout.file);
        const std::string bytes = ReadWholeFile(Write(layout));
        Run(Replaced(viaGraphicsMagick, layout.file));
        WriteWholeFile(folder / "top-down.bmp", TopDown(bytes));
        ExpectSamePixels(ImageFile(folder / "top-down.bmp").Load(), ReadExpected(), layout.tolerance);
    }
}

TEST_F(WrittenFiles, PsdAndIffFilesAreReadUnderAProgressStageThatCanBeStopped)
{
    WriteSource(folder / "large.ppm", 8, 1500, 1000);
    for (const Layout& layout : {Layout{"large.psd", "convert large.ppm large.psd"},
                                 Layout{"large.iff", "ppmtoilbm -24force large.ppm > large.iff"}}) {
        SCOPED_TRACE(layout.file);
        const auto path = Write(layout);
        {
            ScriptedProgress progress;
            EXPECT_EQ(ImageFile(path).Load().GetSize(), QSize(1500, 1000));
            EXPECT_THAT(progress.titles, testing::ElementsAre("Read File"));
            EXPECT_GT(progress.steps, 10);
        }
        ScriptedProgress progress;
        progress.quitWhen = [](const Progress& stage) { return stage.GetPercentDone() > 10; };
        EXPECT_THROW(ImageFile(path).Load(), UserTerminatedException);
        EXPECT_LT(progress.steps, 20);
        EXPECT_EQ(progress.activeTasks, 0);
    }
}

} // namespace
} // namespace quintor
