/*
 * Runs the renderer once, on construction, over the meshes of a view point's store, which must not
 * be null, and sorts what comes in by its number of points: one makes a marker, two a line, any
 * other number a surface.
 */
#pragma once

#include "raster/pipeline/renderer.h"
#include "render/scene/render_store.h"
#include "render/view_points/render_view_point.h"

#include <QPolygon>

#include <vector>

namespace quintor {

/// What a view point's renderer puts out, with the window's origin added.
struct Drawing : PolygonSink {
    explicit Drawing(const RenderViewPoint& viewPoint) : origin(viewPoint.GetWindowRect().topLeft())
    {
        DrawMeshList(viewPoint.GetView(), viewPoint.GetRenderStore()->GetRenderList().GetMeshList(), *this);
    }

    void DrawRendererPolygon(const ScreenPolygon& polygon) override
    {
        QPolygon points;
        for (const Pixel point : polygon.points)
            points.append(origin + QPoint(point.x, point.y));
        if (points.size() == 1)
            markers.append(points.front());
        else
            (points.size() == 2 ? lines : surfaces).push_back(points);
        depths.push_back(polygon.depth);
    }

    QPoint origin;
    QPolygon markers;
    std::vector<QPolygon> lines;
    std::vector<QPolygon> surfaces;
    // One entry for each polygon of whatever kind, in the order of drawing.
    std::vector<std::int64_t> depths;
};

} // namespace quintor
