#pragma once

#include "numerics/matrix3.h"
#include "numerics/points.h"

#include <optional>

namespace quintor {

/// The right-handed unit axes of a triangle, as rows: from `origin` towards `onAxis`; across that, in the triangle's
/// plane and towards `inPlane`; and the normal. Nothing when the three points are in line.
std::optional<Matrix3> TriangleFrame(const Point3DDouble& origin, const Point3DDouble& onAxis,
                                     const Point3DDouble& inPlane);

} // namespace quintor
