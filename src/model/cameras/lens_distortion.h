#pragma once

#include "numerics/points.h"

#include <optional>

namespace quintor {

class Camera;

/// A camera's radial (K1, K2) and decentring (P1, P2) distortion, on photo coordinates in millimetres.
class LensDistortion {
public:
    /// The derivatives of Correct by the x and by the y of the point seen. They form a symmetric matrix.
    struct Slopes {
        Point2DDouble byX;
        Point2DDouble byY;
    };

    explicit LensDistortion(const Camera& camera);
    LensDistortion(double k1, double k2, double p1, double p2) : k1(k1), k2(k2), p1(p1), p2(p2) {}

    /// From where a point is seen in the photograph to where a perfect lens would have put it.
    Point2DDouble Correct(const Point2DDouble& seen) const;
    Slopes SlopesAt(const Point2DDouble& seen) const;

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
