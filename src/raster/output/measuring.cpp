/*
 * Measures a drawing without painting it: the renderer draws into a sink that only widens a box
 * around the points it receives. Lines and single points count as well as surfaces.
 */
#include "raster/output/measuring.h"

#include <algorithm>
#include <numeric>

namespace quintor {
namespace {

struct ExtentSink : PolygonSink {
    void DrawRendererPolygon(const ScreenPolygon& polygon) override
    {
        for (const Pixel point : polygon.points) {
            box = {std::min(box.left, point.x), std::min(box.top, point.y), std::max(box.right, point.x),
                   std::max(box.bottom, point.y)};
        }
    }

    PixelBox box{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
};

} // namespace

DrawingExtents MeasureExtents(const RenderView& view, const RenderMeshList& meshes)
{
    return MeasureExtents(view, meshes, view.window);
}

DrawingExtents MeasureExtents(const RenderView& view, const RenderMeshList& meshes, const PixelBox& clip)
{
    ExtentSink sink;
    DrawMeshList(view, meshes, sink, clip);
    const PixelBox& box = sink.box;
    // The box starts inside out and stays so when no point arrives. Extents are differences, not
    // pixel counts: columns 10 to 13 give width 3 and centre 11, and a lone point gives 0.
    if (box.right < box.left)
        return {};
    return {Saturated(std::int64_t{box.right} - box.left),
            Saturated(std::int64_t{box.bottom} - box.top),
            {std::midpoint(box.left, box.right), std::midpoint(box.top, box.bottom)}};
}

} // namespace quintor
