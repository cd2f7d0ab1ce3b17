/*
 * Checks how a viewport turns a window size and a zoom into the visible part of an image, keeps
 * that part inside the image while scrolling, and converts positions between window, image and
 * photograph.
 */
#include "photo/geometry/image_viewport.h"

#include <gmock/gmock.h>

namespace quintor {
namespace {

// The zoom is set before the fit, which derives the visible size from it. The first term counts
// image pixels and the second window pixels, so {4, 2} shows 500 * 4 / 2 = 1000 columns.
ImageViewport Viewport(Zoom zoom, QSize area = {500, 400}, QSize image = {2000, 1500})
{
    ImageViewport viewport(image, image);
    viewport.SetZoom(zoom);
    viewport.FitToZoomedImage(area);
    return viewport;
}

TEST(ImageViewport, TheVisibleSizeRoundsHalvesDownAndIsNeverEmpty)
{
    EXPECT_EQ(Viewport({4, 2}).GetVisibleRect(), QRect(0, 0, 1000, 800));
    EXPECT_EQ(Viewport({3, 2}, {101, 101}).GetVisibleRect().width(), 151);
    EXPECT_EQ(Viewport({2, 3}, {100, 100}).GetVisibleRect().width(), 67);
    EXPECT_EQ(Viewport({2, Zoom::largestTerm}).GetVisibleRect().size(), QSize(1, 1));
}

TEST(ImageViewport, AFittedImageIsShownToItsLastPixel)
{
    const QSize image(4005, 3005);
    const ImageViewport viewport = Viewport(ZoomToFitSize(image, {500, 400}), {500, 400}, image);
    EXPECT_FALSE(viewport.IsPartlyShown());
    EXPECT_FALSE(viewport.GetOverflow({500, 400}));
}

TEST(ImageViewport, AChipGivesPositionsOnTheWholePhotograph)
{
    // The loaded image is a quarter of the photograph's size. At {2, 4} a window pixel covers half
    // an image pixel, so x = 11 gives 100 + 5.5 = 105.5 in the image and 422 on the photograph.
    ImageViewport viewport({768, 512}, {3072, 2048});
    viewport.SetZoom({2, 4});
    viewport.FitToZoomedImage({500, 400});
    viewport.ScrollTo({100, 50});
    EXPECT_EQ(viewport.WindowPointToImage({11, 20}), QPointF(105.5, 60));
    EXPECT_EQ(viewport.WindowPointToPhoto({11, 20}), QPointF(422, 240));
    EXPECT_EQ(viewport.PhotoPointToWindow({422, 240}), QPointF(11, 20));
}

TEST(ImageViewport, ScrollingStopsAtTheEdges)
{
    ImageViewport viewport = Viewport({}, {501, 400});
    viewport.CenterOn({5000, -5});
    EXPECT_EQ(viewport.GetVisibleRect(), QRect(1499, 0, 501, 400));

    ASSERT_EQ(viewport.GetScrollRange(Qt::Vertical), 150);
    viewport.SetScrollPosition(Qt::Vertical, 150);
    EXPECT_EQ(viewport.GetVisibleRect().y(), 1100);
    EXPECT_EQ(viewport.GetScrollPosition(Qt::Vertical), 150);
    // A proportional mapping would give 1100 / 150, about row 7, but a position one step from the
    // end already shows the top edge.
    viewport.SetScrollPosition(Qt::Vertical, 1);
    EXPECT_EQ(viewport.GetVisibleRect().y(), 0);
}

TEST(ImageViewport, SmallPanStepsAddUp)
{
    // One window pixel is a fifth of an image pixel here. Rounding at each step would lose the
    // movement; added up, 50 steps make ten pixels.
    ImageViewport viewport = Viewport({2, 10});
    viewport.ScrollTo({100, 100});
    for (int step = 0; step < 50; ++step)
        viewport.PanBy({-1, 1});
    EXPECT_EQ(viewport.GetVisibleRect().topLeft(), QPoint(110, 90));
}

} // namespace
} // namespace quintor
