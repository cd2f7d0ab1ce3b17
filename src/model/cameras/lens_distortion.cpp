/*
 * Evaluates a polynomial lens model and inverts it numerically. Correct has a closed form; Distort
 * has none and repeats Newton steps that use both Correct and SlopesAt. The two formulas must
 * therefore change together, or the steps lose their fast convergence.
 */
#include "model/cameras/lens_distortion.h"

#include "model/cameras/camera.h"

#include <cmath>

namespace quintor {

LensDistortion::LensDistortion(const Camera& camera)
{
    const VectorRandom coefficients = camera.GetLensDistortion(CameraUnit::Millimetres);
    k1 = coefficients.element(1).Value();
    k2 = coefficients.element(2).Value();
    p1 = coefficients.element(3).Value();
    p2 = coefficients.element(4).Value();
}

Point2DDouble LensDistortion::Correct(const Point2DDouble& seen) const
{
    const double x = seen.x();
    const double y = seen.y();
    const double r2 = x * x + y * y;
    // With k1 = 0.0001 and the other coefficients zero, a point at (10, 0) has r2 = 100 and radial
    // 0.01, so it moves to (10.1, 0).
    const double radial = k1 * r2 + k2 * r2 * r2;
    return {x + x * radial + p1 * (r2 + 2.0 * x * x) + 2.0 * p2 * x * y,
            y + y * radial + p2 * (r2 + 2.0 * y * y) + 2.0 * p1 * x * y};
}

LensDistortion::Slopes LensDistortion::SlopesAt(const Point2DDouble& seen) const
{
    const double x = seen.x();
    const double y = seen.y();
    const double r2 = x * x + y * y;
    const double stretch = 1.0 + k1 * r2 + k2 * r2 * r2;
    // Growth times x is the derivative of the radial factor by x, and growth times y the one by y.
    const double growth = 2.0 * k1 + 4.0 * k2 * r2;
    const double mixed = growth * x * y + 2.0 * p1 * y + 2.0 * p2 * x;
    return {{stretch + growth * x * x + 6.0 * p1 * x + 2.0 * p2 * y, mixed},
            {mixed, stretch + growth * y * y + 6.0 * p2 * y + 2.0 * p1 * x}};
}

std::optional<Point2DDouble> LensDistortion::Distort(const Point2DDouble& ideal, Point2DDouble guess) const
{
    constexpr int maxSteps = 30;
    // The error left after a step is about the square of the step, times the slight curvature of the distortion.
    constexpr double lastStep = 0.01;

    for (int count = 0; count < maxSteps; ++count) {
        // The matrix of the slopes is positive definite inside the fold.
        const auto [byX, byY] = SlopesAt(guess);
        const double dxx = byX.x();
        const double dxy = byX.y();
        const double dyy = byY.y();
        const double determinant = dxx * dyy - dxy * dxy;
        // Written as a negated condition so that NaN also ends the search.
        if (!(dxx > 0.0 && determinant > 0.0))
            return std::nullopt;

        // Solves the two-by-two system of slopes times step = miss by its determinant.
        const Point2DDouble miss = ideal - Correct(guess);
        const Point2DDouble step =
            Point2DDouble(dyy * miss.x() - dxy * miss.y(), dxx * miss.y() - dxy * miss.x()) * (1.0 / determinant);
        guess += step;
        if (step.dot(step) < lastStep * lastStep)
            return guess;
    }
    // No step became short enough within the limit, so the last guess is not handed out.
    return std::nullopt;
}

} // namespace quintor
