/*
 * Checks fixed-point arithmetic, trigonometry and render matrices against hand-worked integers or
 * floating-point results from the standard library. Values that must be exact are compared for
 * equality, while rounded ones get a tolerance in degrees or as a fraction of fixedOne. The small
 * helpers at the top convert to and from fixed angles, so that the tests can state angles in
 * degrees. The tests share no state and can run in any order.
 */
#include "core/angles.h"
#include "raster/math/render_matrix.h"
#include "raster/math/trigonometry.h"

#include <gmock/gmock.h>

#include <cmath>

namespace quintor {
namespace {

double Degrees(FixedAngle angle)
{
    return static_cast<double>(angle) / ratioOne;
}

RotationAngles Angles(double x, double y, double z)
{
    return {ToFixedAngle(x), ToFixedAngle(y), ToFixedAngle(z)};
}

// The tolerance is a fraction of fixedOne, and the translations are not compared.
void ExpectSameRotation(const RenderMatrix& actual, const RenderMatrix& expected, double tolerance)
{
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column)
            EXPECT_NEAR(actual.rotation[row][column], expected.rotation[row][column], tolerance * fixedOne);
    }
}

TEST(FixedPoint, HalvesRoundUpwardsAndRangesSaturate)
{
    // 1.5 becomes 2 but -1.5 becomes -1, so a half goes towards positive infinity on both sides of
    // zero.
    EXPECT_EQ(FixedMultiply(fixedOne / 2, 3), 2);
    EXPECT_EQ(FixedMultiply(-fixedOne / 2, 3), -1);
    EXPECT_EQ(TruncatedPoint(1.9, -2.7, std::nan("")), (RenderPoint{1, -2, 0}));
    // The lower bound is -INT32_MAX rather than INT32_MIN, so a saturated coordinate can still be
    // negated.
    EXPECT_EQ(TruncatedPoint(1e30, -1e30, 0.0), (RenderPoint{INT32_MAX, -INT32_MAX, 0}));
    EXPECT_EQ(TransformPoint({.translation = {INT32_MAX, 0, 0}}, {5, 0, 0}).x, INT32_MAX);
    // The product is 3 * 2^80, which needs an intermediate value wider than 64 bits.
    EXPECT_EQ(MultiplyDivide(std::int64_t{3} << 40, std::int64_t{1} << 40, std::int64_t{1} << 50), 3LL << 30);
    EXPECT_EQ(MultiplyAddDivide(1 << 20, 1 << 20, 1 << 20, 1 << 20, 1 << 20, 5), (1 << 20) + 6);
    EXPECT_EQ(ToFixedAngle(360000.0 + 30.0), 30 * ratioOne);
}

TEST(FixedPoint, PointsOutOfReachOrRangeKeepTheirLine)
{
    EXPECT_EQ(WithinReach(1.9, -2.7, std::nan("")), (RenderPoint{1, -2, 0}));
    EXPECT_EQ(WithinReach(-sceneReach, 0.0, 0.0), (RenderPoint{-(1 << 30), 0, 0}));
    const auto expectOnLine = [](const Triple<double>& point, double x, double y, double z) {
        const double length = std::hypot(point.x, point.y, point.z);
        EXPECT_NEAR(point.x / length, x / std::hypot(x, y, z), 1e-8);
        EXPECT_NEAR(point.y / length, y / std::hypot(x, y, z), 1e-8);
        EXPECT_NEAR(point.z / length, z / std::hypot(x, y, z), 1e-8);
    };
    // At 1e300 the squares of the coordinates overflow a double, so a plain root of their sum
    // would lose the direction.
    for (const double far : {2e9, 1e15, 1e300}) {
        SCOPED_TRACE(far);
        const RenderPoint point = WithinReach(0.3 * far, -far, 0.2 * far);
        expectOnLine({1.0 * point.x, 1.0 * point.y, 1.0 * point.z}, 0.3, -1.0, 0.2);
        EXPECT_NEAR(std::hypot(point.x, point.y, point.z), sceneReach, 2.0);
    }
    // The two infinite coordinates share the reach: 2^30 / sqrt(2) is 759250124.99, cut to
    // 759250124, and the finite one vanishes beside them.
    EXPECT_EQ(WithinReach(INFINITY, -INFINITY, 1.0), (RenderPoint{759250124, -759250124, 0}));

    const RenderPoint from{1 << 30, -(1 << 29), 1000};
    EXPECT_EQ(TowardsWithinRange(from, -10.4, 20.6, 0.0), (RenderPoint{(1 << 30) - 10, -(1 << 29) + 21, 1000}));
    for (const double far : {1e10, 1e20}) {
        // Here z is the first coordinate to meet the end of its range, and x and y are shortened
        // in proportion to hold the direction.
        const RenderPoint eye = TowardsWithinRange(from, -far, 2.0 * far, -3.0 * far);
        expectOnLine({1.0 * eye.x - from.x, 1.0 * eye.y - from.y, 1.0 * eye.z - from.z}, -1.0, 2.0, -3.0);
        EXPECT_EQ(eye.z, -INT32_MAX);
    }
    EXPECT_EQ(TowardsWithinRange(from, NAN, 0.0, 0.0), from);
}

TEST(FixedTrigonometry, FollowsTheRealFunctionsAllAround)
{
    for (int tenths = -7200; tenths <= 7200; tenths += 7) {
        const double degrees = tenths / 10.0;
        const Fixed sine = FixedSin(ToFixedAngle(degrees));
        const Fixed cosine = FixedCos(ToFixedAngle(degrees));
        ASSERT_NEAR(sine, std::sin(degrees * DegToRad) * fixedOne, 6e-6 * fixedOne) << degrees;
        ASSERT_NEAR(cosine, std::cos(degrees * DegToRad) * fixedOne, 6e-6 * fixedOne) << degrees;
        // The arctangent covers one turn but the loop covers four, so whole turns are taken out of
        // the difference.
        ASSERT_NEAR(std::remainder(Degrees(FixedAtan2(sine, cosine)) - degrees, 360.0), 0.0, 0.001) << degrees;
        if (std::abs(degrees) < 90.0) {
            ASSERT_NEAR(Degrees(FixedAsin(sine)), degrees, 0.001);
        }
    }
}

TEST(FixedTrigonometry, IsExactOnTheAxes)
{
    EXPECT_EQ(FixedSin(quarterTurn), fixedOne);
    EXPECT_EQ(FixedCos(quarterTurn), 0);
    EXPECT_EQ(FixedCos(-2 * quarterTurn), -fixedOne);
    // An argument below minus one counts as minus one.
    EXPECT_EQ(FixedAsin(INT32_MIN), -quarterTurn);
    for (const auto& [y, x, degrees] : {std::array{1, 1, 45}, {0, -5, 180}, {5, 0, 90}, {-5, 0, -90}, {0, 0, 90}})
        EXPECT_EQ(FixedAtan2(y, x), degrees * ratioOne) << y << ", " << x;
}

TEST(RenderMatrix, TheLastFactorTurnsFirst)
{
    const RotationAngles quarters = Angles(90, 90, 90);
    // The z turn takes (1, 2, 3) to (-2, 1, 3), the x turn takes that to (-2, -3, 1), and the y
    // turn gives (1, -3, 2).
    EXPECT_EQ(RotatePoint(MakeMatrix(quarters, {}, RotationOrder::YXZ), {1, 2, 3}), (RenderPoint{1, -3, 2}));
    EXPECT_EQ(RotatePoint(MakeMatrix(quarters, {}, RotationOrder::XYZ), {1, 2, 3}), (RenderPoint{3, -2, 1}));
    EXPECT_EQ(RotatePoint(MakeMatrix(quarters, {}, RotationOrder::XZY), {1, 2, 3}), (RenderPoint{-2, 1, 3}));
}

TEST(RenderMatrix, AnglesComeBackAlsoNearTheVertical)
{
    for (const double tilt : {-89.5, -88.0, -86.0, -20.0, 0.0, 45.0, 88.0, 89.5}) {
        const RotationAngles angles = MatrixToAngles(MakeMatrix(Angles(tilt, -130.0, 25.0)));
        EXPECT_NEAR(Degrees(angles.x), tilt, 0.01);
        EXPECT_NEAR(Degrees(angles.y), -130.0, 0.01);
        EXPECT_NEAR(Degrees(angles.z), 25.0, 0.01);
    }
    // Straight up or down, the y and z turns share an axis and many angle pairs give the same
    // matrix, so the matrices are compared instead of the angles.
    for (const double tilt : {-90.0, 90.0}) {
        const RenderMatrix vertical = MakeMatrix(Angles(tilt, 40.0, 25.0));
        ExpectSameRotation(MakeMatrix(MatrixToAngles(vertical)), vertical, 1e-4);
    }
}

TEST(RenderMatrix, InverseUndoesAPlacementAndAlongAimsTheZAxis)
{
    const RenderMatrix placement = MakeMatrix(Angles(20, -75, 130), {500, -200, 90});
    const RenderMatrix both = MultiplyMatrix(InverseMatrix(placement), placement);
    ExpectSameRotation(both, IdentityMatrix(), 3e-5);
    EXPECT_LE(CityBlockLength(Widened(both.translation)), 1);

    // The target is exactly 700 long (40000 + 90000 + 360000 = 490000), so the point at 700 on the
    // z axis must land on it.
    const RenderPoint aimed = RotatePoint(MatrixAlong({-200, 300, 600}), {0, 0, 700});
    EXPECT_EQ(aimed, (RenderPoint{-200, 300, 600}));
}

TEST(RenderMatrix, NormalsHoldForTinyAndHugeTriangles)
{
    // With INT32_MAX the sides are twice as long as a 32-bit integer can hold, and with 1 they are
    // only 2 units long.
    for (const Coordinate size : {1, 1000, INT32_MAX}) {
        const RenderPoint corner{-size, -size, 0};
        const FixedVector normal = NormalFromPoints(corner, {size, -size, 0}, {-size, size, 0}).normal;
        EXPECT_EQ(normal.x, 0);
        EXPECT_NEAR(normal.z, -fixedOne, 0.01 * fixedOne) << size;
        EXPECT_GT(NormalFromPoints(corner, {-size, size, 0}, {size, -size, 0}).normal.z, 0);
    }
    // Points on one line span no plane, and (-1, -1, -1) is the value that reports this.
    EXPECT_EQ(NormalFromPoints({0, 0, 0}, {1, 1, 1}, {2, 2, 2}).normal, (FixedVector{-1, -1, -1}));
}

} // namespace
} // namespace quintor
