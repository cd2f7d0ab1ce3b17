#pragma once

#include "raster/pipeline/render_view.h"

namespace quintor {

class RenderMesh;

/// Camera coordinates and screen positions carry two fraction bits inside the pipeline.
inline constexpr std::int64_t subUnits = 4;

/// x to the right, y up, z the depth along the viewing axis; renderer units times `subUnits`.
using CameraPoint = WideVector;

/// Pixels times `subUnits`.
struct ScreenPoint {
    std::int64_t x = 0;
    std::int64_t y = 0;
};

enum class Visibility {
    PotentiallyVisible = 0,
    TooNear = 1,
    TooFar = 2,
    Left = 3,
    Right = 4,
    Below = 5,
    Above = 6,
    Invisible = 7,
    HiddenAsHighlighted = 8,
    HiddenAsUnhighlighted = 9,
};

/// What a frame derives from its view. In perspective
///
///     screen x = centre x + zoom * half width * x / z,    screen y = centre y - zoom * aspect * half width * y / z;
///
/// an orthographic view puts 1 for the zoom and half the visible width for z.
class ViewProjection {
public:
    /// Meshes are culled against `clip`, which need not be the window: the window alone fixes centre and scale.
    ViewProjection(const RenderView& source, const PixelBox& clip);

    const RenderView& GetView() const { return view; }
    /// In perspective it is positive, so that no projected point lies in the plane of the eye.
    std::int64_t GetHitherDepth() const { return hither * subUnits; }
    std::int64_t GetYonDepth() const { return view.yon * subUnits; }

    CameraPoint ToCamera(const RenderPoint& world) const;
    std::int64_t DepthOf(const RenderPoint& world) const;
    /// The point must not be nearer than the hither depth. The result is a whole pixel.
    ScreenPoint ToScreen(const CameraPoint& point) const;
    /// The point at that depth which is seen at the pixel.
    CameraPoint FromScreen(Pixel pixel, std::int64_t depth) const;
    /// How many pixels a length across the view spans at that depth, and the reverse.
    std::int64_t LengthToPixels(Coordinate length, std::int64_t depth) const;
    std::int64_t PixelsToLength(int pixels, std::int64_t depth) const;

    /// Whether a surface with this normal through this point shows its visible side.
    bool FacesEye(const FixedVector& normal, const RenderPoint& point) const;
    /// Judges by the flags and the bounding sphere, and errs only on the visible side.
    Visibility MeshVisibility(const RenderMesh& mesh) const;

private:
    /// A side of the viewing volume. A point that lies `aside` towards it is outside by
    /// sine * aside - cosine * depth - offset.
    struct SidePlane {
        Fixed cosine = 0;
        Fixed sine = fixedOne;
        std::int64_t offset = 0;

        std::int64_t DistanceOutside(std::int64_t aside, std::int64_t depth) const;
    };

    SidePlane MakeSidePlane(std::int64_t pixelsFromCentre, std::int64_t scale) const;
    std::int64_t Divisor(std::int64_t depth) const;

    RenderView view;
    RenderMatrix matrix;
    std::int64_t hither;
    Pixel centre;
    /// Pixels in 16.16; negative when mirrored.
    std::int64_t horizontalScale;
    std::int64_t verticalScale;
    SidePlane left;
    SidePlane right;
    SidePlane top;
    SidePlane bottom;
};

} // namespace quintor
