#pragma once

#include "numerics/matrix3.h"

#include <vector>

namespace quintor {

struct Similarity {
    double scale = 1.0;
    Matrix3 rotation = Matrix3::identity();
    Point3DDouble shift;

    Point3DDouble operator()(const Point3DDouble& point) const { return rotation * point * scale + shift; }
};

/// The shift, turn and scale that carry one list of points closest to another; it never mirrors. A free network floats,
/// so its coordinates can be compared with others only after this.
Similarity FitSimilarity(const std::vector<Point3DDouble>& from, const std::vector<Point3DDouble>& to);

/// The root mean square distance between the points of the two lists as they are.
double RmsDistance(const std::vector<Point3DDouble>& first, const std::vector<Point3DDouble>& second);

/// The same after `from` has been fitted to `to`.
double RmsDistanceAfterFit(std::vector<Point3DDouble> from, const std::vector<Point3DDouble>& to);

} // namespace quintor
