/*
 * Probes both sides of the limits within which a position hits a point, a line or a triangle, and
 * the rectangle that surrounds a drawn feature.
 */
#include "photo/geometry/hit_tests.h"

#include <gmock/gmock.h>

namespace quintor {
namespace {

TEST(HitTests, APointIsHitWithinLessThanSixPixels)
{
    // The offset (5.99, -5.99) is 8.47 pixels long and still hits, so the limit of six applies to
    // each axis and not to the distance.
    EXPECT_TRUE(HitsPoint({105.99, 94.01}, {100, 100}));
    EXPECT_FALSE(HitsPoint({106, 100}, {100, 100}));
    EXPECT_FALSE(HitsPoint({100, 94}, {100, 100 - 1e-11}));
}

TEST(HitTests, ALineIsHitBesideItButNotBeyondItsEnds)
{
    const QPointF from(0, 0);
    const QPointF to(300, 400);
    const QPointF middle(150, 200);
    // A unit vector at right angles to the line, which runs along (0.6, 0.8), so that its factor
    // is the distance in pixels.
    const QPointF sideways(-0.8, 0.6);
    EXPECT_TRUE(HitsLine(middle + 7.99 * sideways, from, to));
    EXPECT_TRUE(HitsLine(middle - 7.99 * sideways, from, to));
    EXPECT_FALSE(HitsLine(middle + 8.01 * sideways, from, to));
    EXPECT_FALSE(HitsLine({302, 402}, from, to));
    EXPECT_FALSE(HitsLine({0.2, 0}, from, {0.9, 0}));
    // Far beyond 16 bits, as at a high zoom.
    EXPECT_TRUE(HitsLine({10, 15}, {-4e7, -4e7}, {4e7, 4e7}));
}

TEST(HitTests, ATriangleIsHitInsideWhicheverWayItRuns)
{
    for (const std::array<QPointF, 3>& corners :
         {std::array<QPointF, 3>{{{0, 0}, {100, 0}, {0, 100}}}, std::array<QPointF, 3>{{{0, 0}, {0, 100}, {100, 0}}}}) {
        EXPECT_TRUE(HitsTriangle({49, 49}, corners));
        EXPECT_FALSE(HitsTriangle({51, 51}, corners));
        EXPECT_FALSE(HitsTriangle({-1, 50}, corners));
    }
}

TEST(HitTests, AFeaturesBoundsSurroundThePixelsItsCornersAreDrawnOn)
{
    // Corners go to the nearest pixel, halves down, and then gain six pixels: 10.7 becomes 11 and
    // gives 5, 30.5 becomes 30 and gives 36.
    EXPECT_EQ(FeatureBounds(std::array<QPointF, 2>{{{10.7, 20.2}, {30.5, 40.6}}}),
              QRect(QPoint(5, 14), QPoint(36, 47)));
}

} // namespace
} // namespace quintor
