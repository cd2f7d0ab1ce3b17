#pragma once

#include "render/scene/render_store.h"
#include "render/scene/shape_render_objects.h"

namespace quintor {

/// The scene of one shape, with a render object for each named point, line and polygon.
class ShapeRenderStore : public RenderStore {
public:
    explicit ShapeRenderStore(std::shared_ptr<const ThreeDShape> shape);

    /// These four act at the next Rebuild.
    void SetShape(std::shared_ptr<const ThreeDShape> newShape) { shape = std::move(newShape); }
    void SetShowPoints(bool show) { showPoints = show; }
    void SetShowLines(bool show) { showLines = show; }
    void SetShowFeatures(bool show) { showFeatures = show; }
    void Rebuild() final;

    /// A point that is not shown is ignored.
    void SetPointState(const GeomPoint& point, PointState state, bool set);
    void SetPointsState(std::span<const std::shared_ptr<GeomPoint>> points, PointState state, bool set);

private:
    std::shared_ptr<const ThreeDShape> shape;
    bool showFeatures = true;
    bool showLines = true;
    bool showPoints = true;
    std::vector<GeomPointRO> markers;
};

} // namespace quintor
