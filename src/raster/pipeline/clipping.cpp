/*
 * Cuts chains of points off at a depth or at the sides of a box, in place. Both go through ClipAt,
 * which applies one limit on one axis and keeps points that lie on it. A box takes four passes,
 * each working on what the one before has left.
 */
#include "raster/pipeline/clipping.h"

#include <algorithm>

namespace quintor {
namespace {

enum class Keep { AtLeast, AtMost };

std::int64_t Between(std::int64_t from, std::int64_t to, std::int64_t part, std::int64_t whole)
{
    return from + MultiplyDivide(to - from, part, whole);
}

CameraPoint Between(const CameraPoint& from, const CameraPoint& to, std::int64_t part, std::int64_t whole)
{
    return {Between(from.x, to.x, part, whole), Between(from.y, to.y, part, whole), Between(from.z, to.z, part, whole)};
}

ScreenPoint Between(const ScreenPoint& from, const ScreenPoint& to, std::int64_t part, std::int64_t whole)
{
    return {Between(from.x, to.x, part, whole), Between(from.y, to.y, part, whole)};
}

/// One stage of Sutherland and Hodgman's method.
template <typename Point>
void ClipAt(std::vector<Point>& points, Chain chain, std::int64_t Point::*axis, Keep keep, std::int64_t limit,
            std::vector<Point>& scratch)
{
    const auto inside = [=](const Point& point) {
        return keep == Keep::AtLeast ? point.*axis >= limit : point.*axis <= limit;
    };
    // This also catches an empty chain, for which the crossing loop has nothing to do.
    if (std::ranges::all_of(points, inside))
        return;

    // Always from the lower end, so that two polygons that share an edge cut it at the same point.
    const auto crossing = [=](const Point& first, const Point& second) {
        // Division truncates towards the starting end, so the direction matters: halfway between x
        // = 0 and x = 3 is 1 when counted from 0, but 2 when counted from 3. The ends lie on
        // different sides of the limit, so the divisor is never zero.
        const auto [low, high] = first.*axis < second.*axis ? std::pair(first, second) : std::pair(second, first);
        return Between(low, high, limit - low.*axis, high.*axis - low.*axis);
    };
    scratch.clear();
    for (std::size_t index = 0; index < points.size(); ++index) {
        const Point& point = points[index];
        if (inside(point))
            scratch.push_back(point);
        // The last point of an open chain starts no edge; its wrapped neighbour is then ignored.
        const bool hasEdge = index + 1 < points.size() || chain == Chain::Closed;
        const Point& next = points[(index + 1) % points.size()];
        if (hasEdge && inside(point) != inside(next))
            scratch.push_back(crossing(point, next));
    }
    // The old points stay behind in scratch, whose storage serves the next pass.
    points.swap(scratch);
}

} // namespace

void ClipToHither(std::vector<CameraPoint>& points, Chain chain, std::int64_t hitherDepth,
                  std::vector<CameraPoint>& scratch)
{
    ClipAt(points, chain, &CameraPoint::z, Keep::AtLeast, hitherDepth, scratch);
}

void ClipToBox(std::vector<ScreenPoint>& points, Chain chain, const PixelBox& box, std::vector<ScreenPoint>& scratch)
{
    // The sides of the box are whole pixels and are scaled to the sub-units of the points.
    ClipAt(points, chain, &ScreenPoint::y, Keep::AtLeast, box.top * subUnits, scratch);
    ClipAt(points, chain, &ScreenPoint::x, Keep::AtMost, box.right * subUnits, scratch);
    ClipAt(points, chain, &ScreenPoint::y, Keep::AtMost, box.bottom * subUnits, scratch);
    ClipAt(points, chain, &ScreenPoint::x, Keep::AtLeast, box.left * subUnits, scratch);
}

} // namespace quintor
