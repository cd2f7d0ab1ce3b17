/*
 * Compares the analytic derivatives of a mark's misclosure with central differences, and checks
 * what fixing an unknown does to them. The fixture's photo, point and mark are shared by its
 * helpers; NumericalDerivative moves one unknown at a time in that shared state and then resets
 * it. A model is made anew for each evaluation, after the image geometry, value or fixed flag it
 * has to see was set.
 */
#include "compute/bundle/mark_model.h"

#include <gtest/gtest.h>

namespace quintor {
namespace {

template <class... Values>
auto Unknowns(Values... values)
{
    return std::array{Unknown(RandomVariable(values))...};
}

/// One photograph with a badly distorting lens, and a point far off its axis.
class MarkModelTest : public testing::Test {
protected:
    MarkModelTest()
    {
        network.calibration = Calibration::Self;
        network.photos.push_back({Unknowns(1.3, -0.4, 0.7), Unknowns(-3.0, -9.0, 2.0),
                                  Unknowns(35.0, 18.3, 11.6, 36.0, 24.0, -2e-4, 3e-7, 4e-5, -6e-5, 1.02), digital});
    }

    NetworkPhoto& Photo() { return network.photos.front(); }
    MarkModel Model() { return {Photo(), Photo().camera}; }

    /// In the order of MarkEquations::byPhoto.
    std::vector<Unknown*> PhotoUnknowns()
    {
        std::vector<Unknown*> unknowns = network.ReducedUnknowns();
        // Goes last because the derivatives are compared by index, with the pixel aspect as the
        // final column.
        unknowns.push_back(&Photo().camera[interior::PixelAspect]);
        return unknowns;
    }

    Point2DDouble NumericalDerivative(Unknown& unknown)
    {
        // The step is relative because the priors run from 3e-7 to 36: a prior of 35 moves by
        // 3.5e-4. A prior of zero would make the quotient 0/0, so every unknown of the fixture
        // starts from a nonzero one.
        const double step = 1e-5 * std::abs(unknown.prior);
        unknown.value = unknown.prior + step;
        const Point2DDouble above = Model().MarkMisclosure(mark, point);
        unknown.value = unknown.prior - step;
        const Point2DDouble below = Model().MarkMisclosure(mark, point);
        // Without this reset the next unknown would be differentiated at a shifted point.
        unknown.value = unknown.prior;
        return (above - below) / (2.0 * step);
    }

    const ImageGeometry digital{.size = {3000.0, 2000.0}};
    /// A scan of film, a little turned in the scanner.
    const ImageGeometry scanned{.size = {3000.0, 2000.0},
                                .fiducials =
                                    FitTwoFiducials({{80.0, 110.0}, {0.0, 0.0}}, {{2950.0, 1900.0}, {36.0, 24.0}})};
    Network network;
    UnknownTriple point = Unknowns(2.0, 1.0, -1.5);
    const NetworkMark mark{.image = Point2DRandom(Point2DDouble(2550.0, 400.0))};
};

TEST_F(MarkModelTest, EveryDerivativeAgreesWithANumericalOne)
{
    for (const ImageGeometry& image : {digital, scanned}) {
        Photo().image = image;
        const MarkEquations equations = Model().MarkPartials(mark, point, Calibration::Camera);
        EXPECT_EQ(equations.misclosure, Model().MarkMisclosure(mark, point));

        const auto expectAgreement = [&](Unknown& unknown, const Point2DDouble& analytic) {
            // The tolerance is relative to the derivative's own length, since the columns differ
            // widely in scale.
            EXPECT_LE(Distance(analytic, NumericalDerivative(unknown)), 1e-6 * analytic.length())
                << "by the unknown of value " << unknown.value;
        };
        for (std::size_t i = 0; i < equations.byPhoto.size(); ++i)
            expectAgreement(*PhotoUnknowns().at(i), equations.byPhoto[i]);
        for (std::size_t axis = 0; axis < 3; ++axis)
            expectAgreement(point[axis], equations.byPoint[axis]);
    }
}

TEST_F(MarkModelTest, AFixedUnknownLosesItsOwnColumnOnly)
{
    // Taken before anything is fixed, so that every column still holds its derivative.
    MarkEquations expected = Model().MarkPartials(mark, point, Calibration::Self);
    Photo().position[0].fixed = Photo().camera[interior::K1].fixed = point[2].fixed = true;
    // The three angles come before the position, so position[0] has column 3.
    expected.byPhoto[3] = expected.byPhoto[orientationUnknowns + interior::K1] = expected.byPoint[2] = {};

    const MarkEquations equations = Model().MarkPartials(mark, point, Calibration::Self);
    EXPECT_EQ(equations.byPhoto, expected.byPhoto);
    EXPECT_EQ(equations.byPoint, expected.byPoint);
}

} // namespace
} // namespace quintor
