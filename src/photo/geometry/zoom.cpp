/*
 * Works with zoom ratios of which one term stays at 2: it applies them to sizes, writes them as
 * text, finds the one that fits an area or fills a view, and steps in and out. The ladder reads
 * its rungs once, when it is built. After that a step depends on the stored position as well as on
 * the zoom passed in, so `PlaceAt` has to follow a zoom reached in another way.
 */
#include "photo/geometry/zoom.h"

#include "core/preferences.h"
#include "photo/geometry/pixel_rounding.h"

#include <fmt/printf.h>

#include <algorithm>

namespace quintor {

namespace {

// One step smaller, through 1:1 if need be: {2, 3} gives {2, 2}, and that gives {3, 2}.
Zoom Reduced(Zoom zoom)
{
    zoom.zoomWindow > Zoom::unit ? --zoom.zoomWindow : ++zoom.zoomImage;
    return zoom;
}

double ReadZoomSetting(const std::string& suffix)
{
    return gPreferences.ReadDouble("ImageZoom" + suffix, -1.0, "Image");
}

// Cut, not rounded, to half steps: 1.5 gives 3 and 2.9 gives 5.
int TermOf(double rung)
{
    return std::min(IntegerPart(Zoom::unit * rung), Zoom::largestTerm);
}

} // namespace

QSizeF Zoom::Apply(QSize imageSize) const
{
    return QSizeF(imageSize) * zoomWindow / zoomImage;
}

std::string Zoom::GetRatioText() const
{
    // As one term is 2, at most one side has a half to show: {3, 2} gives "1:1.5".
    if (zoomWindow % unit != 0)
        return fmt::sprintf("%.1f:%d", zoomWindow / 2.0, zoomImage / unit);
    if (zoomImage % unit != 0)
        return fmt::sprintf("%d:%.1f", zoomWindow / unit, zoomImage / 2.0);
    return fmt::sprintf("%d:%d", zoomWindow / unit, zoomImage / unit);
}

Zoom ZoomToFitSize(QSize imageSize, QSize area)
{
    // A default `QSize` is -1 by -1, which no image could ever fit, and the loop that reduces the
    // zoom would not end.
    area = area.expandedTo({1, 1});
    const auto overflows = [&](Zoom zoom) {
        const QSizeF zoomed = zoom.Apply(imageSize);
        return IntegerPart(zoomed.width()) > area.width() || IntegerPart(zoomed.height()) > area.height();
    };
    const auto fallsShort = [&](Zoom zoom) {
        const QSizeF zoomed = zoom.Apply(imageSize);
        return zoomed.width() < area.width() && zoomed.height() < area.height();
    };

    Zoom zoom;
    if (overflows(zoom)) {
        while (overflows(zoom))
            zoom = Reduced(zoom);
        return zoom;
    }
    // An image of 100 by 50 in an area of 300 by 300 stops at {2, 6}, where its width reaches 300,
    // and the step back gives {2, 5}.
    while (fallsShort(zoom))
        ++zoom.zoomWindow;
    return Reduced(zoom);
}

Zoom ZoomToFillView(QSizeF imagePart, QSize view)
{
    // The smaller factor, so that the part fits in both directions.
    const double factor = std::min(view.width() / imagePart.width(), view.height() / imagePart.height());
    if (factor >= 1.5)
        return {.zoomWindow = std::min(Rounded(Zoom::unit * factor), Zoom::largestTerm)};
    // From 4/3 on the image term would round to 1, which is no zoom of ours.
    const int term = Rounded(Zoom::unit / factor);
    // A factor of 1.4 gives 2 / 1.4 = 1.43 and so term 1, which is replaced by 1.5:1; 1.2 gives
    // 1:1 and 0.5 gives {4, 2}.
    return term < Zoom::unit ? Zoom{.zoomWindow = 3} : Zoom{.zoomImage = std::min(term, Zoom::largestTerm)};
}

ZoomLadder::ZoomLadder()
{
    if (ReadZoomSetting("0") <= 0.0)
        return;
    // The number of rungs read so far names the next setting. The first one that is missing or
    // negative ends the ladder.
    for (double rung = 0.0; (rung = ReadZoomSetting(std::to_string(rungs.size()))) >= 0.0;)
        rungs.push_back(TermOf(rung));
    finalStep = std::max(TermOf(ReadZoomSetting("Final")), 1);
}

int ZoomLadder::ZoomStep(int position) const
{
    if (rungs.empty() || position < 0)
        return -1;
    const int last = static_cast<int>(rungs.size()) - 1;
    // With rungs 2, 3, 4 and a final step of 2, position 4 gives 4 + 2 * 2 = 8.
    return position <= last ? rungs[position] : rungs.back() + (position - last) * finalStep;
}

int ZoomLadder::StepForZoom(int term) const
{
    int position = 0;
    // The search ends for any term, because beyond the last rung each position adds at least one.
    while (!rungs.empty() && ZoomStep(position) < term)
        ++position;
    return position;
}

Zoom ZoomLadder::StepIn(Zoom zoom)
{
    Step(zoom.zoomImage, zoom.zoomWindow);
    return zoom;
}

Zoom ZoomLadder::StepOut(Zoom zoom)
{
    Step(zoom.zoomWindow, zoom.zoomImage);
    return zoom;
}

/// Goes back towards 1:1 while `shrinking` is above it, and then away on the other side.
void ZoomLadder::Step(int& shrinking, int& growing)
{
    // Zooming in from {4, 2} first lowers the image term, one rung down; from 1:1 it raises the
    // window term, one rung up.
    const int direction = shrinking > Zoom::unit ? -1 : 1;
    int& term = direction < 0 ? shrinking : growing;
    // Leaving before the position changes keeps it from running on while the zoom stands still.
    if (direction > 0 && term >= Zoom::largestTerm)
        return;
    zoomStep += direction;
    const int rung = ZoomStep(zoomStep);
    // Without a usable rung the term changes by one. The clamp stops a step back at 1:1 at the
    // latest.
    term = std::clamp(rung > 0 ? rung : term + direction, Zoom::unit, Zoom::largestTerm);
}

} // namespace quintor
