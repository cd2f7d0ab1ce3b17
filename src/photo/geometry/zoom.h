#pragma once

#include <QSize>
#include <QSizeF>

#include <string>
#include <vector>

namespace quintor {

/// A zoom ratio in half steps, 2 standing for one: {2, 3} magnifies 1.5 times and {4, 2} shows half the size.
/// One of the two terms is always 2.
struct Zoom {
    static constexpr int unit = 2;
    static constexpr int largestTerm = 30000;

    int zoomImage = unit;
    int zoomWindow = unit;

    /// Window pixels for each image pixel.
    double GetMagnification() const { return static_cast<double>(zoomWindow) / zoomImage; }
    QSizeF Apply(QSize imageSize) const;
    /// The term that is not 2, which measures the distance from 1:1.
    int GetTerm() const { return zoomWindow == unit ? zoomImage : zoomWindow; }
    /// Window to image in whole units, as in "1.5:1".
    std::string GetRatioText() const;

    bool operator==(const Zoom&) const = default;
};

/// The largest zoom at which an image that is larger than the area fits it. A smaller image is magnified to one step
/// short of reaching the area's width or height.
Zoom ZoomToFitSize(QSize imageSize, QSize area);

/// The zoom nearest to the one at which a part of the image fills the view. The part must not be empty.
Zoom ZoomToFillView(QSizeF imagePart, QSize view);

/// The rungs that zooming in and out climbs, and a window's position on them. The same rungs serve on both sides of
/// 1:1. Without rungs each step changes one term by one.
class ZoomLadder {
public:
    /// Takes the rungs from the settings: "ImageZoom0", "ImageZoom1" and so on. Beyond the last of them each step adds
    /// "ImageZoomFinal", or a half when that is not set.
    ZoomLadder();

    /// The zoom term at a position; -1 without a ladder.
    int ZoomStep(int position) const;
    /// The first position whose term reaches `term`.
    int StepForZoom(int term) const;

    /// For a zoom that was reached otherwise than by stepping.
    void PlaceAt(Zoom zoom) { zoomStep = StepForZoom(zoom.GetTerm()); }
    [[nodiscard]] Zoom StepIn(Zoom zoom);
    [[nodiscard]] Zoom StepOut(Zoom zoom);

private:
    void Step(int& shrinking, int& growing);

    std::vector<int> rungs;
    int finalStep = 1;
    int zoomStep = 0;
};

} // namespace quintor
