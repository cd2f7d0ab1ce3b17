// WMF drawings are drawn in a process of their own, which is ended at a stop, at its time budget and at its memory cap.
// What the drawings below cost, and how soon a stop ends them, is measured by bench/wmf_cost_bench ("Read/...",
// "Stop/...").

#include "core/files.h"
#include "imaging/chip_cache.h"
#include "imaging/decoders/wmf_records.h"
#include "imaging/image_file.h"
#include "imaging/pictures.h"
#include "support/scripted_sinks.h"
#include "support/temporary_folder.h"

#include <QFile>

namespace quintor {
namespace {

const QSize frame(2400, 1800);
const QSize small(64, 48);

struct Drawing {
    const char* name;
    std::string bytes;
};

TEST(WmfDrawings, TooCostlyToDrawAreRefusedAsSuchAndLeaveNoChip)
{
    const TemporaryFolder folder;
    const Drawing drawings[] = {
        // Beyond the counts of records, which the estimate refuses before the library sees them.
        {"clipped-8000-times.wmf", Wmf(Repeated(WmfClipping(small, 5), 8000))},
        {"standard-clipped-8000-times.wmf", Wmf(Repeated(WmfClipping(small, 5), 8000), small, false)},
        {"saved-100000-times.wmf", Wmf(Repeated(WmfRecord(wmf::saveState), 100'000))},
        // Within the counts, but too costly by the estimate even for a thumbnail.
        {"restored-5000-times-into-its-clipping.wmf",
         Wmf(WmfClipping(small, 5) + Repeated(WmfRecord(wmf::saveState) + WmfRecord(wmf::restoreState, {-1}), 5000))},
        // A valid polyline of 20,000 corners, each row crossing all its edges, which is too costly for a quarter of a
        // second at the size of a thumbnail.
        {"polyline-of-20000.wmf", Wmf(WmfZigzag(frame, 20'000, wmf::polyline), frame)},
        {"nested-clipped-ellipses.wmf",
         Wmf(Repeated(WmfRecord(wmf::saveState), 9999) + Repeated(WmfClipping(small, 5), 999) +
             Repeated(WmfRecord(wmf::ellipse, {40, 60, 5, 5}), 3998))},
        // Records that the estimate does not cost, which take the library 46 s at any size: ended at the budget.
        {"stretched-600-times.wmf", Wmf(Repeated(WmfStretchedBitmap(frame), 600), frame)},
    };
    for (const auto& [name, bytes] : drawings) {
        SCOPED_TRACE(name);
        const auto path = folder / name;
        WriteWholeFile(path, bytes);
        EXPECT_THAT([&] { ImageFile(path).Load(); }, FailsWith(FileException::Cause::TooCostly));
        EXPECT_THAT([&] { ChipCache(path).GetThumbnailChip(); }, FailsWith(FileException::Cause::TooCostly));
        EXPECT_FALSE(FileExists(ChipCache(path).GetChipFileName()));
    }
}

TEST(WmfDrawings, CostlyAtTheirFrameAreDrawnSmallerForAThumbnail)
{
    const TemporaryFolder folder;
    // Eight polygons of 16,000 corners, 11 s at their frame.
    const auto path = folder / "rising-zigzags.wmf";
    WriteWholeFile(path, Wmf(Repeated(WmfRisingZigzag(frame, 16'000), 8), frame));
    EXPECT_THAT([&] { ImageFile(path).Load(); }, FailsWith(FileException::Cause::TooCostly));
    EXPECT_EQ(ChipCache(path).GetThumbnailChip().GetSize(), QSize(80, 60));
    EXPECT_TRUE(FileExists(ChipCache(path).GetChipFileName()));
}

/// A record too short to hold the count of its points, the first of them, or its polygons' counts.
TEST(WmfDrawings, ARecordOfPointsTooShortForThemEndsTheWalkOfTheRecords)
{
    const TemporaryFolder folder;
    for (const std::uint16_t function : {wmf::polygon, wmf::polyline, wmf::polyPolygon}) {
        for (const std::uint32_t words : {0U, 1U, 2U}) {
            SCOPED_TRACE(std::to_string(function) + " of " + std::to_string(words) + " words");
            const auto path = folder / "short.wmf";
            WriteWholeFile(path, Wmf(LittleEndian(words, 4) + LittleEndian(function, 2) + LittleEndian(3, 2)));
            QFile file(QString::fromStdString(path.string()));
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            EXPECT_TRUE(WalkWmfRecords(file).withinBounds);
            // The library judges what follows.
            try {
                ImageFile(path).Load();
            } catch (const FileException& exception) {
                EXPECT_EQ(exception.GetCause(), FileException::Cause::Damaged);
            }
        }
    }
}

/// The estimate chooses the frame: a clipping mask over it costs more than a fill of it, whichever record narrows the
/// clipping, a shape whose rows cross many edges is drawn small for its own cost, and a drawing that would cost more
/// than the budget at the size of a thumbnail is refused.
TEST(WmfDrawings, TheEstimateCostsEveryClippingAndRefusesWhatNoThumbnailCouldAfford)
{
    const TemporaryFolder folder;
    const auto walk = [&](const std::string& bytes) {
        WriteWholeFile(folder / "drawing.wmf", bytes);
        QFile file(QString::fromStdString((folder / "drawing.wmf").string()));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return WalkWmfRecords(file);
    };
    const WmfWork intersected = walk(Wmf(Repeated(WmfClipping(frame, 5), 1000), frame));
    const WmfWork selected = walk(Wmf(Repeated(WmfRecord(wmf::selectClipping, {0}), 1000), frame));
    EXPECT_EQ(selected.masks, 1000);
    for (const WmfWork& work : {intersected, selected}) {
        // A thousand masks of 1.3 frames each, a second at some 27,000 pixels.
        const std::optional<std::int64_t> pixels = GetWmfPixelBudget(work, 0);
        ASSERT_TRUE(pixels);
        EXPECT_GT(*pixels, 10'000);
        EXPECT_LT(*pixels, 50'000);
    }
    // A polygon whose rows cross 1,000 edges is given a quarter of a second, some 48,000 pixels.
    const std::optional<std::int64_t> zigzag = GetWmfPixelBudget(walk(Wmf(WmfZigzag(frame, 1000), frame)), 0);
    ASSERT_TRUE(zigzag);
    EXPECT_LT(*zigzag, 100'000);
    // A mask painted again at each of 760 restored states costs some 3,000 pixels' worth of budget.
    const auto path = folder / "restored-760-times.wmf";
    WriteWholeFile(path, Wmf(WmfClipping(small, 5) +
                             Repeated(WmfRecord(wmf::saveState) + WmfRecord(wmf::restoreState, {-1}), 760)));
    EXPECT_THAT([&] { ChipCache(path).GetThumbnailChip(); }, FailsWith(FileException::Cause::TooCostly));
}

TEST(WmfDrawings, AStopEndsADrawingWhereverItComesAtTheStepThatSeesIt)
{
    const TemporaryFolder folder;
    // Stretched bitmaps, of which the library reports nothing; clip art whose clipping comes back at each restored
    // state; and nothing but such states.
    const std::string drawings[] = {
        Wmf(Repeated(WmfStretchedBitmap(frame), 600), frame),
        Wmf(WmfClipArt(frame, 300, 30, 100), frame),
        Wmf(WmfClipping(small, 5) + Repeated(WmfRecord(wmf::saveState) + WmfRecord(wmf::restoreState, {-1}), 600)),
    };
    const auto path = folder / "drawing.wmf";
    for (const auto& [drawing, percent] : {std::pair{drawings[0], 1.0},
                                           {drawings[0], 20.0},
                                           {drawings[0], 30.0},
                                           {drawings[1], 2.0},
                                           {drawings[2], 2.0}}) {
        SCOPED_TRACE(std::to_string(drawing.size()) + " bytes, at " + std::to_string(percent));
        WriteWholeFile(path, drawing);
        ScriptedProgress progress;
        int stepsAtStop = 0;
        progress.quitWhen = [&](const Progress& stage) {
            if (stepsAtStop == 0 && stage.GetPercentDone() >= percent)
                stepsAtStop = progress.steps;
            return stepsAtStop != 0;
        };
        EXPECT_THROW(ImageFile(path).Load(), UserTerminatedException);
        EXPECT_EQ(progress.steps, stepsAtStop);
        EXPECT_EQ(progress.activeTasks, 0);
    }
}

} // namespace
} // namespace quintor
