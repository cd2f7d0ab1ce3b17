#pragma once

#include "raster/pipeline/renderer.h"

#include <array>

namespace quintor {

/// The renderer's 16 colours, as numbers of the program's standard colours.
inline constexpr std::array<int, 16> colourTable{0, 15, 9, 9, 10, 11, 12, 13, 14, 15, 10, 11, 12, 13, 14, 16};

struct Fill {
    enum class Kind { Solid, Grey, CrossHatched };

    Kind kind = Kind::Solid;
    /// A level from 0 to 255 for Kind::Grey, otherwise an entry of the colour table.
    int value = 0;

    bool operator==(const Fill&) const = default;
};

/// What the renderer needs of a drawing surface. Positions are window pixels.
class Canvas {
public:
    virtual ~Canvas() = default;

    /// One pixel wide, in an entry of the colour table.
    virtual void DrawLine(Pixel from, Pixel to, int tableEntry) = 0;
    /// Without a border.
    virtual void FillPolygon(std::span<const Pixel> points, Fill fill) = 0;
};

enum class MarkerStyle { Cross = 0, Square = 1 };

struct DrawStyle {
    /// Surfaces are only outlined, in their unshaded colour.
    bool wireframe = false;
    MarkerStyle markerStyle = MarkerStyle::Cross;
};

/// Paints the part of the view's window that lies in `visible`; the rest costs no more than its culling.
void RenderIntoCanvas(const RenderView& view, const RenderMeshList& meshes, Canvas& canvas, const DrawStyle& style,
                      const PixelBox& visible);

} // namespace quintor
