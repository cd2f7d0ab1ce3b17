#pragma once

#include "raster/pipeline/renderer.h"

namespace quintor {

/// The box around a drawing, in window pixels. All zero when nothing is drawn.
struct DrawingExtents {
    int width = 0;
    int height = 0;
    Pixel centre;

    bool operator==(const DrawingExtents&) const = default;
};

/// Measures what lies in the view's whole window, or in `clip`.
DrawingExtents MeasureExtents(const RenderView& view, const RenderMeshList& meshes);
DrawingExtents MeasureExtents(const RenderView& view, const RenderMeshList& meshes, const PixelBox& clip);

} // namespace quintor
