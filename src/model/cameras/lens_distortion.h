#pragma once

#include "numerics/points.h"

#include <optional>

namespace quintor {

class Camera;

/// A camera's radial (K1, K2) and decentring (P1, P2) distortion, on photo coordinates in millimetres.
class LensDistortion {
public:
    explicit LensDistortion(const Camera& camera);

    /// From where a point is seen in the photograph to where a perfect lens would have put it.
    Point2DDouble Correct(const Point2DDouble& seen) const;

    /// The inverse of Correct to a few nanometres, by Newton's method from `guess`: a neighbour's result saves steps,
    /// and `ideal` itself will do. Nothing far outside the format, where the polynomial folds back and has no inverse.
    std::optional<Point2DDouble> Distort(const Point2DDouble& ideal, Point2DDouble guess) const;

private:
    double k1;
    double k2;
    double p1;
    double p2;
};

} // namespace quintor
