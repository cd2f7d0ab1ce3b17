// What the library reads for us: the TIFF layouts that libtiff is not given, large TIFF files, and stops.

#include "imaging/image_file.h"

#include "core/files.h"
#include "imaging/pictures.h"
#include "support/scripted_sinks.h"
#include "support/temporary_folder.h"

#include <cstdlib>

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

} // namespace
} // namespace quintor
