/*
 * Grows a box to take in points, and scales it.
 */
#include "numerics/extents.h"

#include <algorithm>

namespace quintor {

void Extents::AddPoint(const Point3DDouble& point)
{
    // The first point replaces both corners; otherwise the origin, where an empty box has them,
    // would count as a point.
    if (empty) {
        minCorner = maxCorner = point;
        empty = false;
        return;
    }
    for (int axis = 1; axis <= 3; ++axis) {
        minCorner.element(axis) = std::min(minCorner.element(axis), point.element(axis));
        maxCorner.element(axis) = std::max(maxCorner.element(axis), point.element(axis));
    }
}

Extents& Extents::operator*=(double factor)
{
    minCorner *= factor;
    maxCorner *= factor;
    return *this;
}

} // namespace quintor
