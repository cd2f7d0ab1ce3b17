#pragma once

#include "raster/math/render_matrix.h"

namespace quintor {

/// A window position in whole pixels, y downwards.
struct Pixel {
    int x = 0;
    int y = 0;

    bool operator==(const Pixel&) const = default;
};

/// The edges belong to the box.
struct PixelBox {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    bool IsEmpty() const { return right <= left || bottom <= top; }
};

PixelBox Intersection(const PixelBox& first, const PixelBox& second);

struct Lighting {
    /// The position of the light, or the direction in which it lies.
    RenderPoint light;
    bool directional = false;
    /// 0 to 127.
    int ambient = 0;
    /// 15 shades with the 16 table colours, any other value with greys; see ColourCapacityOfDepth.
    int colourCapacity = 16;
};

/// The range of a perspective zoom in 16.16. The floor lets a small window show a whole model through a virtual window
/// that is larger than the screen.
inline constexpr std::int32_t smallestZoom = ratioOne / 128;
inline constexpr std::int32_t largestZoom = 16 * ratioOne;

/// The camera of one frame. Everything that follows from it is derived by ViewProjection.
struct RenderView {
    RenderPoint eye;
    /// About the vertical, about x and about the viewing axis. A positive tilt looks down.
    FixedAngle pan = 0;
    FixedAngle tilt = 0;
    FixedAngle roll = 0;
    /// Positive for perspective: the focal length in half window widths, 16.16. Negative for an orthographic view: its
    /// magnitude is half the visible width in renderer units.
    std::int32_t zoom = 4 * ratioOne;
    /// False for the view of a real camera, whose lens may lie outside the zoom range.
    bool limitZoom = true;
    Lighting lighting;
    /// The virtual window, which may be far larger than what is shown of it.
    PixelBox window;
    /// The projection centre, from the middle of the window.
    Pixel offset;
    /// The nearest and the farthest drawn depth.
    Coordinate hither = 100;
    Coordinate yon = 1000000;
    /// Pixel width by pixel height, 16.16.
    std::int32_t aspect = ratioOne;
    bool hideHighlighted = false;
    bool hideUnhighlighted = false;
    bool mirrorHorizontally = false;
    bool mirrorVertically = false;

    bool IsOrthographic() const { return zoom < 0; }
    Pixel GetProjectionCentre() const;
};

/// Clears the offset and the mirroring.
void InitView(RenderView& view);
/// The rotation from world to camera axes, with the eye as its translation.
RenderMatrix ComputeViewMatrix(const RenderView& view);
/// Takes eye and angles from such a matrix.
void SetViewMatrix(RenderView& view, const RenderMatrix& matrix);

} // namespace quintor
