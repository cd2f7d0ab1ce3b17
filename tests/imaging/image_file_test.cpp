/*
 * Checks that picture files load with the right size and pixels whatever their names, and that
 * unreadable ones end in an exception. Some inputs are fixtures with four known corner colours;
 * others are PSD and IFF files assembled from bytes, so that the expected pixels can be worked out
 * by hand. The tests write such files to a temporary folder and read them back through ImageFile.
 */
#include "imaging/image_file.h"

#include "core/files.h"
#include "imaging/pictures.h"
#include "support/bytes.h"
#include "support/scripted_sinks.h"
#include "support/temporary_folder.h"

#include <QScopeGuard>

#include <fstream>

namespace quintor {
namespace {

using namespace std::string_literals;

// The caller must keep the returned guard in a variable, since PATH goes back to its previous
// value as soon as the guard is destroyed.
auto ScopedPath(const std::string& value)
{
    const QByteArray previous = qgetenv("PATH");
    qputenv("PATH", QByteArray::fromStdString(value));
    return qScopeGuard([previous] { qputenv("PATH", previous); });
}

// Samples one pixel in from each edge, so a picture of 16 x 12 is read at columns 1 and 14 and
// rows 1 and 10. The four colours differ, which exposes a turned or mirrored picture.
void ExpectCorners(const Image& image, int tolerance)
{
    const int right = image.GetSize().width() - 2;
    const int bottom = image.GetSize().height() - 2;
    EXPECT_THAT(PixelOf(image, 1, 1), IsColourNear(qRgb(200, 40, 40), tolerance));
    EXPECT_THAT(PixelOf(image, right, 1), IsColourNear(qRgb(40, 160, 60), tolerance));
    EXPECT_THAT(PixelOf(image, 1, bottom), IsColourNear(qRgb(40, 60, 200), tolerance));
    EXPECT_THAT(PixelOf(image, right, bottom), IsColourNear(qRgb(220, 200, 60), tolerance));
}

// Puts a big-endian length of four bytes in front, so an empty string becomes four zero bytes. No
// pad byte follows, so IFF chunks built with it need an even length.
std::string Counted(const std::string& bytes)
{
    return BigEndian(bytes.size(), 4) + bytes;
}

std::string Psd(QSize size, int mode, int channels, int depth, const std::string& planes,
                const std::string& palette = {})
{
    // The s suffix keeps the zero bytes, at the first of which a plain literal would end. Height
    // comes before width, and the final zero number marks the planes as uncompressed.
    return "8BPS\0\1\0\0\0\0\0\0"s + BigEndian(channels, 2) + BigEndian(size.height(), 4) + BigEndian(size.width(), 4) +
           BigEndian(depth, 2) + BigEndian(mode, 2) + Counted(palette) + Counted("") + Counted("") + BigEndian(0, 2) +
           planes;
}

/// Two pixels in one unpacked row.
std::string Iff(const std::string& kind, char planes, char masking, const std::string& chunks, const std::string& body)
{
    // These 20 bytes hold a width of 2 and a height of 1, and the zeros after the masking byte
    // include the compression, which is why the body must be unpacked.
    const std::string header = "\0\2\0\1\0\0\0\0"s + planes + masking + std::string(10, '\0');
    return "FORM" + Counted(kind + "BMHD" + Counted(header) + chunks + "BODY" + Counted(body));
}

/// The bit planes of two pixels.
std::string Planes(int count, std::uint32_t first, std::uint32_t second)
{
    std::string body;
    // Each plane takes one 16-bit word, with the first pixel in bit 15 and the second in bit 14.
    // Planes(2, 1, 3) gives 0xc000 for plane 0, where both have a bit, and 0x4000 for plane 1,
    // where only the second has one.
    for (int plane = 0; plane < count; ++plane)
        body += BigEndian((first >> plane & 1) << 15 | (second >> plane & 1) << 14, 2);
    return body;
}

TEST(ImageFile, ReadsAllThirteenTypesWithoutOtherPrograms)
{
    // With an empty PATH, a decoder that relied on finding a helper program by name would fail
    // here.
    const auto path = ScopedPath("");
    const auto files = ImageFile::ListDirectory(QUINTOR_IMAGE_FIXTURES);
    ASSERT_EQ(files.size(), 13U);
    for (const auto& name : files) {
        SCOPED_TRACE(name.filename());
        const ImageFile file(name);
        const QSize size = file.IsPhotoCD() ? QSize(768, 512) : QSize(64, 48);
        const int tolerance = file.IsPhotoCD() ? 20 : name.extension() == ".jpg" ? 4 : 0;
        EXPECT_EQ(file.GetSize(), size);
        const Image image = file.Load();
        ASSERT_EQ(image.GetSize(), size);
        ExpectCorners(image, tolerance);
        // Averaging many pixels into one may round differently, hence one more step of tolerance,
        // even for the types that otherwise match exactly.
        const Image reduced = file.Load({16, 12});
        ASSERT_EQ(reduced.GetSize(), QSize(16, 12));
        ExpectCorners(reduced, tolerance + 1);
    }
}

TEST(ImageFile, ReadsTheOtherLayoutsOfPsdAndIff)
{
    // The PSD palette stores all reds, then all greens, then all blues, so index 0 is (1, 3, 5)
    // and index 1 is (2, 4, 6). The IFF palette below stores whole colours one after the other.
    const std::string psdPalette =
        "\1\2"s + std::string(254, 0) + "\3\4" + std::string(254, 0) + "\5\6" + std::string(254, 0);
    const std::string iffPalette = "CMAP" + Counted("\x10\x20\x30\x40\x50\x60"s);
    // In the inks case the stored values are inverted: the second pixel's 255, 255, 0 scaled by
    // 0x33 / 255 gives (51, 51, 0). The mask case has a second plane that the header does not
    // count, so the values 3 and 2 mean indices 1 and 0. Without a palette, two planes give 1 x
    // 255 / 3 = 85. Index 255, beyond the palette, is black. In hold and modify, 0x2f keeps the
    // previous pixel and sets red to 15 of 15; in half bright, 33 is colour 1 at half intensity.
    const struct {
        const char* name;
        std::string bytes;
        QRgb first, second;
    } cases[] = {
        {"bitmap", Psd({2, 1}, 0, 1, 1, "\x80"), qRgb(0, 0, 0), qRgb(255, 255, 255)},
        {"16-bit grey", Psd({2, 1}, 1, 1, 16, "\x11\xff\x22\xff"), qRgb(17, 17, 17), qRgb(34, 34, 34)},
        {"indexed", Psd({2, 1}, 2, 1, 8, "\1\0"s, psdPalette), qRgb(2, 4, 6), qRgb(1, 3, 5)},
        {"alpha", Psd({2, 1}, 3, 4, 8, "\1\2\3\4\5\6\7\7"), qRgb(1, 3, 5), qRgb(2, 4, 6)},
        {"inks", Psd({2, 1}, 4, 4, 8, "\0\xff\xff\xff\xff\0\xff\x33"s), qRgb(0, 255, 255), qRgb(51, 51, 0)},
        {"24 planes", Iff("ILBM", 24, 0, "", Planes(24, 0x030201, 0xff0080)), qRgb(1, 2, 3), qRgb(128, 0, 255)},
        {"mask", Iff("ILBM", 1, 1, iffPalette, Planes(2, 3, 2)), qRgb(64, 80, 96), qRgb(16, 32, 48)},
        {"no palette", Iff("ILBM", 2, 0, "", Planes(2, 1, 3)), qRgb(85, 85, 85), qRgb(255, 255, 255)},
        {"chunky", Iff("PBM ", 8, 0, iffPalette, "\1\xff"), qRgb(64, 80, 96), qRgb(0, 0, 0)},
        {"hold and modify", Iff("ILBM", 6, 0, iffPalette + "CAMG" + Counted(BigEndian(0x800, 4)), Planes(6, 1, 0x2f)),
         qRgb(64, 80, 96), qRgb(255, 80, 96)},
        {"half bright", Iff("ILBM", 6, 0, iffPalette + "CAMG" + Counted(BigEndian(0x80, 4)), Planes(6, 1, 33)),
         qRgb(64, 80, 96), qRgb(32, 40, 48)},
    };
    const TemporaryFolder folder;
    for (const auto& each : cases) {
        // The name has no extension, so the type has to be recognised from the bytes.
        WriteWholeFile(folder / "picture", each.bytes);
        EXPECT_THAT(ImageFile(folder / "picture").Load().GetRow(0), testing::ElementsAre(each.first, each.second))
            << each.name;
    }
}

TEST(ImageFile, DamagedPsdAndIffFilesAreReadOrRefused)
{
    const TemporaryFolder folder;
    // The fixed seed repeats the same damage in every run, so a failure can be reproduced.
    std::mt19937 random(7);
    for (const char* extension : {"psd", "iff"}) {
        const std::string bytes = ReadWholeFile(Fixture(extension));
        const auto path = folder / ("damaged."s + extension);
        int refused = 0;
        for (int round = 0; round < 1500; ++round) {
            // The temporary stream is closed at the end of this statement, so the whole file is
            // written before it is read.
            std::ofstream(path, std::ios::binary) << Damaged(bytes, random);
            try {
                EXPECT_EQ(ImageFile(path).Load().GetSize(), ImageFile(path).GetSize());
            } catch (const FileException&) {
                ++refused;
            } catch (const std::bad_alloc&) {
                // Damage to the stored size can claim a picture beyond the memory limit, which
                // counts as a refusal too.
                ++refused;
            }
        }
        EXPECT_GT(refused, 500);
    }
}

TEST(ImageFile, PostScriptUnderAnyNameIsRefusedAndStartsNoProgram)
{
    const TemporaryFolder folder;
    // Stands in for Ghostscript and leaves a file behind if it is ever run. It uses only shell
    // built-ins and a full path, so it would work with PATH reduced to this folder.
    WriteWholeFile(folder / "gs", "#!/bin/sh\n: > '" + (folder / "started").string() + "'\n");
    std::filesystem::permissions(folder / "gs", std::filesystem::perms::owner_all);
    const auto path = ScopedPath(folder.Path().string());
    for (const std::string& pattern : ImageFile::GetFilePatterns()) {
        // Drops the leading wildcard of the pattern, so "*.jpg" becomes "x.jpg".
        const auto name = folder / ("x" + pattern.substr(1));
        WriteWholeFile(name, "%!PS-Adobe-3.0\n%%BoundingBox: 0 0 10 10\nshowpage\n");
        EXPECT_THAT([&] { ImageFile(name).Load(); }, FailsWith(FileException::Cause::Damaged)) << name;
    }
    EXPECT_FALSE(FileExists(folder / "started"));
    EXPECT_THAT([&] { ImageFile(folder / "missing.jpg").GetSize(); }, FailsWith(FileException::Cause::NotFound));
}

TEST(ImageFile, NamesMeanNothingToTheDecoders)
{
    const TemporaryFolder folder;
    // In ImageMagick's file name syntax, a prefix with a colon, a percent sign and brackets have
    // meanings of their own; here they must be plain characters.
    std::filesystem::copy(Fixture("pcx"), folder / "ps:50%d [1].PCX");
    std::filesystem::copy(Fixture("jpg"), folder / "a jpeg in fact.tiff");
    std::filesystem::copy(Fixture("bmp"), folder / "With file header.dib");
    std::filesystem::copy(Fixture("jpg"), folder / "notes.txt");
    std::filesystem::create_directory(folder / "folder.jpg");
    const auto files = ImageFile::ListDirectory(folder.Path());
    // The text file is left out for its extension although it holds a JPEG picture, and the
    // directory despite its extension. The order ignores case: by byte values, "With" would come
    // first.
    EXPECT_THAT(files, testing::ElementsAre(folder / "a jpeg in fact.tiff", folder / "ps:50%d [1].PCX",
                                            folder / "With file header.dib"));
    for (const auto& name : files)
        ExpectCorners(ImageFile(name).Load(), 4);
}

TEST(ImageFile, MoreThanAGibibyteIsRefusedFromTheHeader)
{
    const TemporaryFolder folder;
    // No pixel data follow, so both answers come from the header: 100 million pixels pass and 121
    // million do not.
    WriteWholeFile(folder / "large.psd", Psd({10000, 10000}, 3, 3, 8, ""));
    EXPECT_EQ(ImageFile(folder / "large.psd").GetSize(), QSize(10000, 10000));
    WriteWholeFile(folder / "huge.psd", Psd({11000, 11000}, 3, 3, 8, ""));
    EXPECT_THROW(ImageFile(folder / "huge.psd").GetSize(), std::bad_alloc);
}

TEST(ImageFile, PixelsStayInTheFrameOfTheSensor)
{
    const TemporaryFolder folder;
    std::string photoCD = ReadWholeFile(Fixture("pcd"));
    // Changing this byte must not move the corners.
    photoCD[0x0e02] = 1;
    WriteWholeFile(folder / "upright.pcd", photoCD);
    ExpectCorners(ImageFile(folder / "upright.pcd").Load(), 20);

    const std::string exif = "Exif\0\0MM\0*\0\0\0\x08\0\1\x01\x12\0\3\0\0\0\1\0\6\0\0\0\0\0\0"s;
    // The segment goes in after the two-byte start marker, and its length counts its own two
    // bytes. Its Exif orientation of 6 asks viewers for a quarter turn, which loading must not
    // apply.
    WriteWholeFile(folder / "upright.jpg",
                   ReadWholeFile(Fixture("jpg")).insert(2, "\xff\xe1" + BigEndian(exif.size() + 2, 2) + exif));
    ExpectCorners(ImageFile(folder / "upright.jpg").Load(), 4);
}

TEST(ImageFile, TheStoredSizeSelectsAPhotoCDResolution)
{
    for (const QSize size : {QSize(192, 128), QSize(384, 256), QSize(1536, 1024), QSize(3072, 2048)}) {
        const ImageFile file(Fixture("pcd"), size);
        EXPECT_EQ(file.GetSize(), size);
        ExpectCorners(file.Load(), 20);
    }
    // A size that is no Photo CD resolution falls back to the default, and other types ignore the
    // size altogether.
    EXPECT_EQ(ImageFile(Fixture("pcd"), QSize(1000, 700)), ImageFile(Fixture("pcd")));
    EXPECT_EQ(ImageFile(Fixture("jpg"), QSize(192, 128)), ImageFile(Fixture("jpg")));
}

TEST(ImageFile, MoreThan200RowsReportProgressAndCanBeStopped)
{
    const TemporaryFolder folder;
    ScriptedProgress progress;
    // Asks to stop at the first opportunity, so a load that completes has never consulted the
    // progress stage.
    progress.quitWhen = [](const Progress&) { return true; };
    ImageFile(WritePicture(folder / "short.bmp", {300, 200})).Load();
    EXPECT_THAT(progress.titles, testing::IsEmpty());
    EXPECT_THROW(ImageFile(WritePicture(folder / "tall.bmp", {300, 201})).Load(), UserTerminatedException);
    EXPECT_THAT(progress.titles, testing::ElementsAre("Read File"));
    EXPECT_THROW(ImageFile(WritePicture(folder / "tall.jpg", {2000, 1500})).Load(), UserTerminatedException);
    // Both interrupted loads must have closed their stages while the exception passed through.
    EXPECT_EQ(progress.activeTasks, 0);
}

} // namespace
} // namespace quintor
