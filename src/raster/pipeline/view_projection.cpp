/*
 * Maps points from the world through camera axes to the screen and back, and tests bounding
 * spheres against the viewing volume. The constructor reduces the view to a matrix, a projection
 * centre, two scales and four side planes, which the other methods only read. Camera coordinates
 * and depths carry quarter units, while the side planes and the sphere test work in whole renderer
 * units. Perspective and orthographic views share the same formulas and differ mainly in what
 * Divisor returns.
 */
#include "raster/pipeline/view_projection.h"

#include "raster/scene/render_mesh.h"

#include <algorithm>
#include <cmath>

namespace quintor {
namespace {

// Two bits less than the matrix elements' fraction, so that camera coordinates keep quarters of a
// unit.
constexpr int cameraShift = fixedBits - 2;

struct PlaneSlope {
    Fixed cosine;
    Fixed sine;
};

/// For a slope in sixteenths. Rounding a slope down, or stopping at the table's end, only widens the viewing volume.
PlaneSlope SidePlaneSlope(std::int64_t sixteenths)
{
    static const auto table = [] {
        std::array<PlaneSlope, 800> slopes{};
        for (std::size_t i = 0; i < slopes.size(); ++i) {
            const double slope = static_cast<double>(i) / 16.0;
            const double cosine = fixedOne / std::sqrt(1.0 + slope * slope);
            slopes[i] = {Truncated(cosine), Truncated(cosine * slope)};
        }
        return slopes;
    }();
    // `sixteenths` must not be negative, as the cast would make it huge and pick the steepest
    // plane. The last entry is a slope of 799 / 16, just under 50.
    return table[std::min(static_cast<std::size_t>(sixteenths), table.size() - 1)];
}

std::int64_t EffectiveZoom(const RenderView& view)
{
    // The magnitude of an orthographic zoom enters through Divisor instead, so here it must count
    // as one.
    if (view.IsOrthographic())
        return ratioOne;
    return view.limitZoom ? std::clamp(view.zoom, smallestZoom, largestZoom) : std::max(view.zoom, 1);
}

} // namespace

// Members are initialised in the order of their declaration, so the view, the centre and both
// scales must be declared before the side planes that are computed from them. Scales are kept at 1
// or more because FromScreen and PixelsToLength divide by them.
ViewProjection::ViewProjection(const RenderView& source, const PixelBox& clip)
    : view(source), matrix(ComputeViewMatrix(source)),
      hither(source.IsOrthographic() ? source.hither : std::max(source.hither, 1)),
      centre(source.GetProjectionCentre()),
      horizontalScale(EffectiveZoom(source) *
                      std::max<std::int64_t>((std::int64_t{source.window.right} - source.window.left) / 2, 1)),
      verticalScale(std::max<std::int64_t>(MultiplyDivide(horizontalScale, source.aspect, ratioOne), 1)),
      left(MakeSidePlane(std::int64_t{centre.x} - clip.left, horizontalScale)),
      right(MakeSidePlane(std::int64_t{clip.right} - centre.x, horizontalScale)),
      top(MakeSidePlane(std::int64_t{centre.y} - clip.top, verticalScale)),
      bottom(MakeSidePlane(std::int64_t{clip.bottom} - centre.y, verticalScale))
{
    // Done last, as MakeSidePlane needs positive scales. A negative scale puts what lies to the
    // camera's right on the left of the screen, so each plane has to take over the opposite edge's
    // distance.
    if (view.mirrorHorizontally) {
        horizontalScale = -horizontalScale;
        std::swap(left, right);
    }
    if (view.mirrorVertically) {
        verticalScale = -verticalScale;
        std::swap(top, bottom);
    }
}

// In perspective the slope is depth per distance aside, and the shift by 12 turns 16.16 into
// sixteenths. With zoom 4.0, half a window of 320 pixels and an edge 320 pixels from the centre, 4
// * 320 / 321 becomes 63 sixteenths, slightly less than 4 and so slightly wider.
ViewProjection::SidePlane ViewProjection::MakeSidePlane(std::int64_t pixelsFromCentre, std::int64_t scale) const
{
    // Projected points are rounded down to whole pixels, so one more pixel can still reach the edge.
    const std::int64_t pixels = pixelsFromCentre + 1;
    // Parallel rays need no slope: the plane limits the distance aside alone, at `offset` units.
    // Zoom -500 with half a window of 320 pixels puts 321 pixels at about 501 units.
    if (view.IsOrthographic())
        return {0, fixedOne, MultiplyDivide(pixels * ratioOne, -std::int64_t{view.zoom}, scale)};
    // An edge at or beyond the projection centre is treated as lying just before it.
    const PlaneSlope slope = SidePlaneSlope((scale / std::max<std::int64_t>(pixels, 1)) >> 12);
    return {slope.cosine, slope.sine, 0};
}

std::int64_t ViewProjection::SidePlane::DistanceOutside(std::int64_t aside, std::int64_t depth) const
{
    // Cosine and sine form a unit normal, so the result is a true distance that can be compared
    // with a radius. It is positive outside.
    return RoundShift(sine * aside - cosine * depth, fixedBits) - offset;
}

CameraPoint ViewProjection::ToCamera(const RenderPoint& world) const
{
    const WideVector ray = Difference(world, view.eye);
    const auto along = [&](int axis) { return RoundShift(RawDot(matrix.Row(axis), ray), cameraShift); };
    return {along(0), along(1), along(2)};
}

std::int64_t ViewProjection::DepthOf(const RenderPoint& world) const
{
    return RoundShift(RawDot(matrix.Row(2), Difference(world, view.eye)), cameraShift);
}

std::int64_t ViewProjection::Divisor(std::int64_t depth) const
{
    // Perspective divides by the depth, held at 1 or more so that a point at or behind the eye
    // neither divides by zero nor changes sides. An orthographic view divides by its half width in
    // quarter units, whatever the depth.
    return (view.IsOrthographic() ? -subUnits * view.zoom : std::max<std::int64_t>(depth, 1)) * ratioOne;
}

ScreenPoint ViewProjection::ToScreen(const CameraPoint& point) const
{
    // Masking rounds down for negative values too, so that pixels left of or above zero are as
    // wide as the others: -1 becomes -4, which is pixel -1.
    constexpr std::int64_t wholePixels = ~(subUnits - 1);
    const std::int64_t divisor = Divisor(point.z);
    return {(centre.x * subUnits + MultiplyDivide(point.x * subUnits, horizontalScale, divisor)) & wholePixels,
            (centre.y * subUnits - MultiplyDivide(point.y * subUnits, verticalScale, divisor)) & wholePixels};
}

CameraPoint ViewProjection::FromScreen(Pixel pixel, std::int64_t depth) const
{
    // The inverse of ToScreen up to rounding. The scales keep their sign here, which undoes the
    // mirroring, whereas lengths take the magnitude.
    return {MultiplyDivide(std::int64_t{pixel.x} - centre.x, Divisor(depth), horizontalScale),
            MultiplyDivide(std::int64_t{centre.y} - pixel.y, Divisor(depth), verticalScale), depth};
}

std::int64_t ViewProjection::LengthToPixels(Coordinate length, std::int64_t depth) const
{
    return MultiplyDivide(length * subUnits, std::abs(horizontalScale), Divisor(depth));
}

std::int64_t ViewProjection::PixelsToLength(int pixels, std::int64_t depth) const
{
    return MultiplyDivide(pixels, Divisor(depth), std::abs(horizontalScale)) / subUnits;
}

bool ViewProjection::FacesEye(const FixedVector& normal, const RenderPoint& point) const
{
    // Negative when the normal points against the line of sight. A surface seen exactly edge-on
    // gives 0 and does not count as facing the eye.
    return RawDot(normal, view.IsOrthographic() ? Widened(matrix.Row(2)) : Difference(point, view.eye)) < 0;
}

Visibility ViewProjection::MeshVisibility(const RenderMesh& mesh) const
{
    if (mesh.stateFlags.invisible)
        return Visibility::Invisible;
    if (mesh.stateFlags.highlighted && view.hideHighlighted)
        return Visibility::HiddenAsHighlighted;
    if (!mesh.stateFlags.highlighted && view.hideUnhighlighted)
        return Visibility::HiddenAsUnhighlighted;

    // The radius, the centre and the planes are each rounded to a unit.
    constexpr std::int64_t slack = 3;
    const BoundingSphere& sphere = mesh.GetMeshBoundingSphere();
    const std::int64_t radius = sphere.radius + slack;
    const CameraPoint fine = ToCamera(sphere.centre);
    // Back to whole units, in which the radius, `hither`, `yon` and the plane offsets are given.
    const WideVector at{fine.x / subUnits, fine.y / subUnits, fine.z / subUnits};
    if (at.z + radius < hither)
        return Visibility::TooNear;
    if (at.z - radius > view.yon)
        return Visibility::TooFar;
    // Each plane measures outwards from the centre, hence the negated x on the left and y below. A
    // sphere is rejected only when it lies wholly beyond a single plane, so one near a corner may
    // pass without being visible.
    if (left.DistanceOutside(-at.x, at.z) > radius)
        return Visibility::Left;
    if (right.DistanceOutside(at.x, at.z) > radius)
        return Visibility::Right;
    if (bottom.DistanceOutside(-at.y, at.z) > radius)
        return Visibility::Below;
    if (top.DistanceOutside(at.y, at.z) > radius)
        return Visibility::Above;
    return Visibility::PotentiallyVisible;
}

} // namespace quintor
