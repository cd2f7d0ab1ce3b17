/*
 * Finds the surface under a window point by drawing the view into a sink that keeps the nearest
 * polygon around that point.
 */
#include "raster/output/picking.h"

#include <algorithm>

namespace quintor {
namespace {

/// Whether edges cross the point's row both to its left and to its right. The outline itself counts as inside.
bool Encloses(std::span<const Pixel> outline, Pixel point)
{
    bool onLeft = false;
    bool onRight = false;
    Pixel from = outline.back();
    for (const Pixel to : outline) {
        // Level edges would divide by zero; their ends are still covered by the sloping edges next
        // to them. The edge from (0, 0) to (10, 4) crosses row 2 at x = 5.
        if (from.y != to.y && std::min(from.y, to.y) <= point.y && point.y <= std::max(from.y, to.y)) {
            const std::int64_t crossing =
                from.x + MultiplyDivide(std::int64_t{to.x} - from.x, std::int64_t{point.y} - from.y,
                                        std::int64_t{to.y} - from.y);
            onLeft = onLeft || crossing <= point.x;
            onRight = onRight || crossing >= point.x;
        }
        from = to;
    }
    return onLeft && onRight;
}

struct PickSink : PolygonSink {
    explicit PickSink(Pixel target) : point(target) {}

    void DrawRendererPolygon(const ScreenPolygon& polygon) override
    {
        // An equal depth passes, which lets the later polygon win. The size test has to come
        // first, since Encloses reads the last point of the outline.
        if (polygon.points.size() < 3 || polygon.depth > bestDepth || !Encloses(polygon.points, point))
            return;
        bestDepth = polygon.depth;
        picked = {polygon.mesh, polygon.index, {polygon.points.begin(), polygon.points.end()}};
    }

    Pixel point;
    std::int64_t bestDepth = INT64_MAX;
    std::optional<PickedPolygon> picked;
};

} // namespace

std::optional<PickedPolygon> PickAt(const RenderView& view, const RenderMeshList& meshes, Pixel point)
{
    PickSink sink(point);
    DrawMeshList(view, meshes, sink);
    return std::move(sink.picked);
}

} // namespace quintor
