/*
 * Checks the zooms that a ladder steps through, with and without rungs from the settings, and
 * those chosen to fit an image or fill a view. Expected values are written as window to image
 * ratios, so 2:1 enlarges.
 */
#include "photo/geometry/zoom.h"

#include "support/environment.h"

#include <gmock/gmock.h>

namespace quintor {
namespace {

/// The titles' ratios after each step: '+' zooms in and '-' out.
std::string Walk(std::string_view steps, Zoom zoom = {})
{
    // One ladder serves the whole walk, since it is placed at the starting zoom and then stepped
    // from there.
    ZoomLadder ladder;
    ladder.PlaceAt(zoom);
    std::string ratios;
    for (const char step : steps) {
        zoom = step == '+' ? ladder.StepIn(zoom) : ladder.StepOut(zoom);
        ratios += zoom.GetRatioText() + " ";
    }
    return ratios;
}

TEST(ZoomLadder, WithoutRungsStepsByHalves)
{
    EXPECT_EQ(Walk("+++-----"), "1.5:1 2:1 2.5:1 2:1 1.5:1 1:1 1:1.5 1:2 ");
}

TEST(ZoomLadder, ClimbsItsRungsOnBothSidesAndRetracesStepsBeyondThem)
{
    const ScopedSettings settings(
        "[Image]\nImageZoom0=1\nImageZoom1=1.5\nImageZoom2=2\nImageZoom3=4\nImageZoomFinal=3\n");
    // Beyond the last rung of 4, ImageZoomFinal is added at each step: 4 + 3 = 7, then 10.
    EXPECT_EQ(Walk("+++++"), "1.5:1 2:1 4:1 7:1 10:1 ");
    // No step from the rungs leads to 20:1, so the way back enters at 7:1 and not at 17:1. The
    // same holds for 1:17 below.
    EXPECT_EQ(Walk("-------", {.zoomWindow = 20}), "7:1 4:1 2:1 1.5:1 1:1 1:1.5 1:2 ");
    EXPECT_EQ(Walk("++", {.zoomImage = 17}), "1:7 1:4 ");
}

TEST(ZoomLadder, NonsenseRungsStillGiveZooms)
{
    const ScopedSettings settings("[Image]\nImageZoom0=1\nImageZoom1=0.6\nImageZoom2=0\nImageZoom3=1e30\n");
    // The rung of 1e30 is held to 15000:1, and a further step stays there.
    EXPECT_EQ(Walk("++++"), "1:1 1.5:1 15000:1 15000:1 ");
}

TEST(Zoom, FitsAnArea)
{
    // At 1:2 a width of 1003 would need 501.5 pixels, so the zoom goes on to 1:2.5.
    const std::pair<QSize, std::string> cases[] = {{{1000, 800}, "1:2"}, {{1003, 800}, "1:2.5"},
                                                   {{400, 300}, "1:1"},  {{500, 300}, "1:1.5"},
                                                   {{100, 50}, "4.5:1"}, {{8000, 6000}, "1:16"}};
    for (const auto& [image, ratio] : cases)
        EXPECT_EQ(ZoomToFitSize(image, {500, 400}).GetRatioText(), ratio) << image.width();
    EXPECT_GT(ZoomToFitSize({1000, 800}, {0, 0}).zoomImage, 1000);
}

TEST(Zoom, FillsTheViewWithABox)
{
    // The box need not fit entirely: 600 / 450 = 1.33 becomes 1.5:1, which makes it 675 pixels
    // wide, while 600 / 460 = 1.30 becomes 1:1.
    const std::pair<QSizeF, std::string> cases[] = {
        {{100, 50}, "6:1"},   {{900, 300}, "1:1.5"}, {{460, 10}, "1:1"},       {{450, 10}, "1.5:1"},
        {{420, 10}, "1.5:1"}, {{400, 10}, "1.5:1"},  {{1e-4, 1e-4}, "15000:1"}};
    for (const auto& [box, ratio] : cases)
        EXPECT_EQ(ZoomToFillView(box, {600, 400}).GetRatioText(), ratio) << box.width();
}

} // namespace
} // namespace quintor
