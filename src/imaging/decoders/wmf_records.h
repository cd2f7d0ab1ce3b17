#pragma once

// What a WMF drawing would cost GraphicsMagick, counted from its records before the library is given them, to choose
// the frame at which it is drawn.
//
// The library paints a clipping mask over the whole frame at every record that narrows or moves the clipping, and at
// every restored state once the clipping has been narrowed; it fills a shape pixel by pixel, testing each pixel against
// every edge that its row crosses. Costs are counted in pixel fills, the frame painted once being as many fills as it
// has pixels; a fill takes the library some 40 ns on one core (bench/image_read_bench, "Wmf/..."). Other records cost
// it more than this counts (bitmaps stretched over the frame, pattern brushes, text): the estimate is no bound, and the
// drawing is bounded by the drawer's time budget and memory cap (wmf_decoder.cpp).

#include <cstdint>
#include <optional>

class QFile;

namespace quintor {

/// Beyond these counts of records, the library's drawing takes seconds however small the frame: the clipping costs it
/// time that grows with the square of the records that narrow or move it, saved states with their depth.
struct WmfBounds {
    static constexpr int maxClips = 1000;
    static constexpr int maxCurves = 4000;
    static constexpr int maxSavedStates = 10'000;
};

/// The cost of one record or of a whole drawing: so many times the frame's pixels, and a part that the frame's size
/// does not change, in pixel fills.
struct WmfCost {
    double frames = 0.0;
    double fixed = 0.0;

    double At(double pixels) const { return frames * pixels + fixed; }
};

struct WmfWork {
    /// Within `WmfBounds`; the walk ends at the first record beyond them.
    bool withinBounds = true;
    WmfCost whole;
    /// The clipping masks that the library paints.
    int masks = 0;
    /// Of the costliest record: the largest of each part.
    WmfCost largestRecord;
};

/// Walks the records, after the placeable header where the file has one, as far as their sizes add up; the library
/// judges the rest.
WmfWork WalkWmfRecords(QFile& file);

/// What the drawing at `pixels` takes the library, by the estimate.
double EstimateWmfSeconds(const WmfWork& work, double pixels);

/// The most pixels that the drawing may be drawn at, so that the library draws it within a few seconds, and no record
/// in more than a quarter of a second, by the estimate; nothing when that is fewer than `smallestPixels`.
std::optional<std::int64_t> GetWmfPixelBudget(const WmfWork& work, std::int64_t smallestPixels);

} // namespace quintor
