/*
 * Builds the axes from two edges by cross products, and gives up as soon as one of them cannot be
 * normalized.
 */
#include "model/transforms/triangle_frame.h"

namespace quintor {

std::optional<Matrix3> TriangleFrame(const Point3DDouble& origin, const Point3DDouble& onAxis,
                                     const Point3DDouble& inPlane)
{
    Point3DDouble along = onAxis - origin;
    Point3DDouble aside = inPlane - origin;
    if (!along.normalize() || !aside.normalize())
        return std::nullopt;
    Point3DDouble normal = along.cross(aside);
    if (!normal.normalize() || !normal.isFinite())
        return std::nullopt;
    // Both factors are perpendicular unit vectors, so their product already has unit length.
    return Matrix3(along, normal.cross(along), normal);
}

} // namespace quintor
