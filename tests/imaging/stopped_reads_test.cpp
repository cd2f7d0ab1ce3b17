// The "Read File" stage of a large picture steps all through the read, and a stop ends the read at the step that sees
// it. How long the read then takes is measured by bench/image_read_bench ("Stop/...").

#include "imaging/image_file.h"

#include "imaging/pictures.h"
#include "support/scripted_sinks.h"
#include "support/temporary_folder.h"

#include <QImage>
#include <QImageWriter>

#include <random>

namespace quintor {
namespace {

using namespace std::string_literals;

/// Noise, which JPEG compresses as poorly as a photograph, so that its rows cost what a photograph's do.
std::filesystem::path WriteNoise(const TemporaryFolder& folder)
{
    QImage picture(2000, 1500, QImage::Format_RGB888);
    std::minstd_rand random(1);
    for (int y = 0; y < picture.height(); ++y) {
        uchar* line = picture.scanLine(y);
        for (int i = 0; i < 3 * picture.width(); ++i)
            line[i] = static_cast<uchar>(i / 50 + y / 10 + random() % 64);
    }
    const auto path = folder / "noise.jpg";
    EXPECT_TRUE(picture.save(QString::fromStdString(path.string()), "jpeg", 90));
    return path;
}

/// Smooth but for its squares, so that its bytes are few beside the work of its blocks, and progressive, so that
/// libjpeg reads all of them before it makes the first row.
std::filesystem::path WriteSmoothProgressive(const TemporaryFolder& folder)
{
    QImage picture(2000, 1500, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, qRgb(x / 8, y / 6, (x / 12 + y / 12) % 2 * 90 + (x + y) / 30));
    }
    const auto path = folder / "smooth.jpg";
    QImageWriter writer(QString::fromStdString(path.string()), "jpeg");
    writer.setProgressiveScanWrite(true);
    EXPECT_TRUE(writer.write(picture));
    return path;
}

struct Read {
    std::filesystem::path file;
    QSize size;
    /// Its workers step the stage as often as the calling thread gets to run.
    bool threaded = false;
    /// Drawn in a process of its own, whose part of the stage steps with its time: a drawing that takes less than its
    /// estimate leaves the rest of that part at once.
    bool timed = false;
};

TEST(StoppedReads, TheStageOfALargePictureStepsAllThroughItsReadAndAStopEndsItAtTheStepThatSeesIt)
{
    const TemporaryFolder folder;
    const std::string noise = WriteNoise(folder).string();
    // Drawings that take the library a while: of few rows, and clip art whose clipping mask is painted again at
    // every restored state, or whose polygons are filled through one mask.
    const auto drawing = folder / "drawing.wmf";
    WriteWholeFile(drawing, Wmf(Repeated(WmfClipping({64, 48}, 5), 500) +
                                Repeated(WmfRecord(wmf::ellipse, {40, 60, 5, 5}), 1000)));
    const QSize frame(2400, 1800);
    const auto clipArt = folder / "clip-art.wmf";
    WriteWholeFile(clipArt, Wmf(WmfClipArt(frame, 300, 30, 100), frame));
    const auto clippedOnce = folder / "clipped-once.wmf";
    WriteWholeFile(clippedOnce, Wmf(WmfClipArt(frame, 300, 1, 1000, false), frame));
    std::vector<Read> reads{{noise, {}},
                            {WriteSmoothProgressive(folder), {}},
                            {Fixture("wmf"), frame, false, true},
                            {drawing, {}, false, true},
                            {clipArt, {}, false, true},
                            {clippedOnce, {}, false, true}};
    // The threaded reader reads the TIFF file of strips, a strip a step; GraphicsMagick the one of a palette.
    const std::string strips = (folder / "strips.tif").string();
    RunIn(folder, "gm convert " + noise + " -compress None " + strips + " && tiffcp -c lzw -r 16 " + strips + " " +
                      (folder / "lzw.tif").string());
    reads.push_back({folder / "lzw.tif", {}, true});
    for (const auto& [name, options] : {std::pair{"palette.tif", "-type Palette"},
                                        {"picture.tga", "-compress RLE"},
                                        {"picture.pcx", ""},
                                        {"picture.pct", "-compress None"}}) {
        RunIn(folder, "gm convert " + noise + " " + options + " " + (name == "picture.pct"s ? "pict:" : "") +
                          (folder / name).string());
        reads.push_back({folder / name, {}});
    }
    for (const auto& [file, size, threaded, timed] : reads) {
        SCOPED_TRACE(file.filename().string());
        const int rows = size.isEmpty() ? ImageFile(file).GetSize().height() : size.height();
        if (!threaded) {
            ScriptedProgress progress;
            ImageFile(file).Load(size);
            // Often enough that a stop is seen before much more of the picture is read.
            EXPECT_GT(progress.steps, rows / 100);
        }
        ScriptedProgress progress;
        double stoppedAt = 0.0;
        int stepsAtStop = 0;
        progress.quitWhen = [&](const Progress& stage) {
            if (stepsAtStop == 0 && stage.GetPercentDone() >= 5.0) {
                stoppedAt = stage.GetPercentDone();
                stepsAtStop = progress.steps;
            }
            return stepsAtStop != 0;
        };
        EXPECT_THROW(ImageFile(file).Load(size), UserTerminatedException);
        if (!threaded && !timed) {
            EXPECT_LT(stoppedAt, 10.0);
        }
        EXPECT_EQ(progress.steps, stepsAtStop);
        EXPECT_THAT(progress.titles, testing::ElementsAre("Read File"));
        EXPECT_EQ(progress.activeTasks, 0);
    }
}

} // namespace
} // namespace quintor
