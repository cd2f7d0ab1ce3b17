#pragma once

#include "raster/pipeline/render_view.h"
#include "raster/scene/colour_word.h"

#include <span>

namespace quintor {

class RenderMesh;
class RenderMeshList;

/// A marker, line or surface as it is to be drawn: projected, clipped and shaded.
struct ScreenPolygon {
    /// Valid during the call that delivers them.
    std::span<const Pixel> points;
    ColourWord colour = 0;
    ColourWord unshadedColour = 0;
    /// Its place in the painter's order: renderer units times 4.
    std::int64_t depth = 0;
    RenderMesh* mesh = nullptr;
    /// In the mesh's current representation.
    int index = 0;
    /// A side of a highlighted surface, a line of two points, which the sink draws as the surface's outline. The
    /// surface itself comes without one.
    bool outlineSide = false;
};

/// Receives a frame, farthest polygon first.
class PolygonSink {
public:
    virtual ~PolygonSink() = default;

    virtual void BeginFrame() {}
    virtual void DrawRendererPolygon(const ScreenPolygon& polygon) = 0;
    virtual void EndFrame() {}
};

/// Renders one frame by the painter's algorithm, of any number of polygons. Surfaces seen from behind are left out.
/// A line whose ends are the ends of a side of a drawn surface is drawn after that surface, so that the surface does
/// not cover half of it; what is drawn after the surface still hides it. A highlighted surface is followed by its
/// sides, as lines under the same rule, so that its outline is whole where it borders other surfaces. Polygons of
/// equal depth otherwise keep the order of the list and of their mesh. An empty list does not reach the sink at all.
/// Drawing selects and places each visible mesh's representation; nothing else outlives the call.
void DrawMeshList(const RenderView& view, const RenderMeshList& meshes, PolygonSink& sink);
/// The same for `clip` in place of the view's window, at the same scale and in the same coordinates.
void DrawMeshList(const RenderView& view, const RenderMeshList& meshes, PolygonSink& sink, const PixelBox& clip);

} // namespace quintor
