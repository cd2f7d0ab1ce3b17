/*
 * Checks the small value types: numbers with a variance, points, short vectors, 3 by 3 matrices,
 * bounding boxes and complex numbers. Each test stands alone and compares exactly where the
 * arithmetic allows it. Several pin down conventions that callers rely on, such as how variances
 * combine and what a refused operation leaves behind.
 */
#include "numerics/complex.h"
#include "numerics/extents.h"
#include "numerics/matrix3.h"
#include "numerics/points.h"
#include "numerics/vector.h"

#include <gtest/gtest.h>

#include <type_traits>

namespace quintor {
namespace {

// Points can be copied as raw bytes, and a Point3DDouble is three doubles without padding.
static_assert(std::is_trivially_copyable_v<Point3DRandom> && sizeof(Point3DDouble) == 3 * sizeof(double));

TEST(RandomVariable, TwoOperandsAverageTheirVariancesAndANumberLeavesThem)
{
    // The variances 1 and 4 average to 2.5 for sums and differences alike, and the result is fixed
    // only if both operands are. A plain number changes neither: ten times the value still has
    // variance 1.
    const RandomVariable fixed(2, 1, true), free(3, 4);
    EXPECT_EQ(fixed + free, RandomVariable(5, 2.5));
    EXPECT_EQ(fixed - free, RandomVariable(-1, 2.5));
    EXPECT_EQ(fixed * fixed, RandomVariable(4, 1, true));
    EXPECT_EQ(-(fixed * 10.0 + 1.0), RandomVariable(-21, 1, true));
}

TEST(RandomVariable, ANegativeDeviationFixesItUntilANumberIsAssigned)
{
    RandomVariable variable(1);
    variable.SetStdDev(-2);
    // A later valid deviation sets the variance to 0.25 but does not lift the fixed flag.
    variable.SetStdDev(0.5);
    EXPECT_EQ(variable, RandomVariable(1, 0.25, true));
    variable = 7.0;
    EXPECT_EQ(variable, RandomVariable(7));
}

TEST(Points, CrossProductIsRightHanded)
{
    EXPECT_EQ(Point3DDouble(1, 2, 3).cross({4, 5, 7}), Point3DDouble(-1, 5, -3));
}

TEST(Points, NormalizingKeepsVariancesAndRefusesATinyVector)
{
    Point2DRandom point({0, 1, true}, {4, 2});
    ASSERT_TRUE(point.normalize());
    // The value 4 becomes 1 while its variance stays 2; it is not divided by the squared length.
    EXPECT_EQ(point, Point2DRandom({0, 1, true}, {1, 2}));

    VectorDouble tiny(Point3DDouble(1e-11, 0, 0));
    EXPECT_FALSE(tiny.normalize());
    EXPECT_EQ(tiny.element(1), 1e-11);
    // Vectors of different size have a dot product of zero, not the 1e-11 that their common
    // elements would give.
    EXPECT_EQ(tiny.dot(VectorDouble(Point2DDouble(1, 1))), 0.0);
}

TEST(Points, ASmallVectorLivesInsideItsObject)
{
    const VectorRandom distortion(4);
    // Comparing addresses shows that the fourth element lies within the object itself and not in
    // separate memory.
    const auto* object = reinterpret_cast<const char*>(&distortion);
    const auto* last = reinterpret_cast<const char*>(&distortion.element(4));
    EXPECT_TRUE(last > object && last < object + sizeof(distortion));
}

TEST(Matrix3, MultipliesInTheWrittenOrderAndInverts)
{
    const Matrix3 quarterTurn{{0, -1, 0}, {1, 0, 0}, {0, 0, 1}};
    const Matrix3 stretch{{2, 0, 0}, {0, 1, 0}, {0, 0, 4}};
    const Matrix3 both = quarterTurn * stretch;
    // The right-hand matrix acts first: (1, 0, 1) is stretched to (2, 0, 4) and then turned to (0,
    // 2, 4). The other order would give (0, 1, 4).
    EXPECT_EQ(both * Point3DDouble(1, 0, 1), Point3DDouble(0, 2, 4));
    EXPECT_EQ(both.determinant(), 8.0);
    EXPECT_EQ(both.inverse().value() * both, Matrix3::identity());
    EXPECT_FALSE(Matrix3().inverse());
}

TEST(Extents, TheOriginOfAnEmptyBoxDoesNotCount)
{
    Extents box;
    box.AddPoint(Point3DDouble(1, 2, 3));
    box.AddPoint(Point3DDouble(-1, 5, 3));
    box *= 2.0;
    // Had the origin been counted, the doubled size would be (4, 10, 6).
    EXPECT_EQ(box.GetSize(), Point3DDouble(4, 6, 0));
    EXPECT_EQ(box.GetCentre(), Point3DDouble(0, 7, 6));
}

TEST(Complex, DividesAndTakesPrincipalRootsWithoutOverflow)
{
    const auto expectNear = [](const Complex& actual, const Complex& expected) {
        EXPECT_NEAR(actual.Real(), expected.Real(), 1e-15);
        EXPECT_NEAR(actual.Imag(), expected.Imag(), 1e-15);
    };
    expectNear(Complex(1, 2) / Complex(3, 4), {0.44, 0.08});
    // Squaring 4e200 would overflow. Here the real part of the divisor is the larger one, above it
    // is the imaginary part.
    expectNear(Complex(1e200, 2e200) / Complex(4e200, 3e200), {0.4, 0.2});
    // Each root has a real part that is not negative, so it is the principal one of its square.
    for (const Complex& root : {Complex(0, 2), Complex(2, -1), Complex(1, -2), Complex(1, 1)})
        expectNear((root * root).Sqrt(), root);
    EXPECT_DOUBLE_EQ(Complex(3e200, -4e200).Abs(), 5e200);
}

} // namespace
} // namespace quintor
