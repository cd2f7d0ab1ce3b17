// What the library reads for us: the TIFF layouts that libtiff is not given, large TIFF files, and stops.

#include "imaging/image_file.h"

#include "core/files.h"
#include "imaging/pictures.h"
#include "support/scripted_sinks.h"
#include "support/temporary_folder.h"

#include <cstdlib>
#include <set>

namespace quintor {
namespace {

using namespace std::string_literals;

/// Runs a shell command of the tools that write and read the fixtures, which the test needs.
void RunTool(const std::string& command)
{
    ASSERT_EQ(std::system((command + " 2>&1").c_str()), 0) << command;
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
    const std::string chroma = folder.Path().string() + "/chroma.tif";
    RunTool("gm convert " + eight + " -compress JPEG " + chroma);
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
             // JPEG of luma and chroma, in strips of GraphicsMagick's, small strips and tiles, and grey.
             "cp " + chroma + " ",
             "tiffcp -c jpeg:90 -r 16 " + chroma + " ",
             "tiffcp -t -w 256 -l 128 -c jpeg " + chroma + " ",
             "gm convert " + eight + " -type Grayscale -compress JPEG tif:",
         }) {
        SCOPED_TRACE(command);
        std::filesystem::remove(path);
        RunTool(command + path.string());
        const QImage expected = ReadThroughGraphicsMagick(path);
        const Image image = ImageFile(path).Load();
        ExpectSamePixels(image, expected, 0);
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

TEST(MagickTypes, WmfDrawingsOfEitherFormAreDrawnAtTheSizeWantedOrAsLargeAsTheirCostAllows)
{
    const TemporaryFolder folder;
    const std::string balanced = WmfRecord(wmf::saveState) + WmfRecord(wmf::restoreState, {-1});
    // Five states saved, then restored to the first: 12,500 saves, never more than five at once.
    const std::string absolute = Repeated(WmfRecord(wmf::saveState), 5) + WmfRecord(wmf::restoreState, {1});
    const QSize frame(2400, 1800);
    struct Drawing {
        std::string name;
        std::string bytes;
        /// Or its own size, when empty.
        QSize wanted;
        /// Drawn at the size wanted, else smaller.
        bool whole;
    };
    const Drawing drawings[] = {
        {"balanced.wmf", Wmf(Repeated(balanced, 20'000)), {}, true},
        {"standard-balanced.wmf", Wmf(Repeated(balanced, 20'000), {64, 48}, false), {}, true},
        {"absolute.wmf", Wmf(Repeated(absolute, 2500)), {}, true},
        {"standard-absolute.wmf", Wmf(Repeated(absolute, 2500), {64, 48}, false), {}, true},
        {"corners.wmf", ReadWholeFile(Fixture("wmf")), frame, true},
        // A frame of 4.3 megapixels may be painted a dozen times over, each mask and each shape being taken to cover
        // all of it.
        {"few-polygons.wmf", Wmf(WmfClipArt(frame, 8, 1, 100, false), frame), {}, true},
        {"clip-art.wmf", Wmf(WmfClipArt(frame, 300, 30, 100), frame), {}, false},
        {"standard-clip-art.wmf", Wmf(WmfClipArt(frame, 300, 30, 100), frame, false), frame, false},
        // One polygon whose every row crosses a thousand edges, which takes the library a tenth of a second for each
        // 50,000 pixels and reports nothing meanwhile.
        {"zigzag.wmf", Wmf(WmfZigzag(frame, 1000), frame), {}, false},
        // A polygon of 16,000 corners that rises as it goes across and back, whose rows each cross two edges, but which
        // takes the library 2 s at its frame.
        {"rising-zigzag.wmf", Wmf(WmfRisingZigzag(frame, 16'000), frame), {}, true},
        // Stretched bitmaps and fills of a pattern, which cost the library more than their pixels: 3 s each.
        {"stretched.wmf", Wmf(Repeated(WmfStretchedBitmap(frame), 10), frame), {800, 600}, true},
        {"pattern-fills.wmf", Wmf(WmfPatternFills(frame, 10), frame), {800, 600}, true},
    };
    for (const auto& [name, bytes, wantedSize, whole] : drawings) {
        SCOPED_TRACE(name);
        const auto path = folder / name;
        WriteWholeFile(path, bytes);
        const QSize wanted = wantedSize.isEmpty() ? ImageFile(path).GetSize() : wantedSize;
        const QImage drawn = ReadThroughGraphicsMagick(path, ImageType::Wmf, wanted);
        if (whole) {
            EXPECT_LE((drawn.size() - wanted).width(), 1);
            EXPECT_LE((drawn.size() - wanted).height(), 1);
        } else {
            EXPECT_LT(drawn.width(), wanted.width() * 3 / 4);
            EXPECT_GE(drawn.width(), 80);
            EXPECT_NEAR(drawn.height(), drawn.width() * wanted.height() / wanted.width(), 1);
        }
        // Scaled to the size wanted, and not a flat picture.
        const Image image = ImageFile(path).Load(wanted);
        ASSERT_EQ(image.GetSize(), wanted);
        std::set<QRgb> colours;
        for (int y = 0; y < wanted.height(); y += 4) {
            const std::vector<QRgb> row = image.GetRow(y);
            colours.insert(row.begin(), row.end());
        }
        EXPECT_GT(colours.size(), 1U);
    }
}

} // namespace
} // namespace quintor
