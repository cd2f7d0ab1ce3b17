/*
 * Turns a target, three angles, a distance and a zoom into the view that the renderer draws,
 * measures and picks with. The angles are kept in degrees, and UpdateView copies them as
 * fixed-point angles into the stored view before it notifies the dependents. Drawing, measuring
 * and picking ask GetView for a copy with a freshly computed eye, for which a derived class
 * supplies the offset from the target. The setters of zoom, clipping, aspect and window write to
 * the stored view without notifying.
 */
#include "render/view_points/render_view_point.h"

#include "core/check.h"
#include "core/preferences.h"
#include "raster/output/measuring.h"
#include "raster/output/picking.h"
#include "raster/pipeline/shading.h"
#include "raster/pipeline/view_projection.h"
#include "render/scene/render_store.h"
#include "render/view_points/painter_canvas.h"

#include <QPainter>

#include <algorithm>

namespace quintor {
namespace {

/// The focal length, in half window widths, at zoom 1.
constexpr double focalLengthPerZoom = 6.0;
/// Half the visible width of an orthographic view, in renderer units. Below the lower limit a step of the zoom would
/// be lost in rounding.
constexpr double narrowestView = 64.0;
constexpr double widestView = 1 << 30;
constexpr Coordinate nearestHither = 100;

// Takes off one turn at most, which is enough for a step below 360 from an angle within 0 to 360.
// Exactly 360 stays 360.
double WrapAbove(double degrees)
{
    return degrees > 360.0 ? degrees - 360.0 : degrees;
}

double WrapBelow(double degrees)
{
    return degrees < 0.0 ? degrees + 360.0 : degrees;
}

// 350 stepped by 20 becomes 10, and 10 stepped by -20 becomes 350.
double Stepped(double degrees, double step)
{
    return step > 0.0 ? WrapAbove(degrees + step) : WrapBelow(degrees + step);
}

Point3DDouble ToDoubles(const FixedVector& vector)
{
    return Point3DDouble(vector.x, vector.y, vector.z) / fixedOne;
}

/// A drawing's larger side and its centre, in fractions of window pixels.
struct FineExtents {
    double size;
    QPointF centre;
};

/// At the trial zoom a drawing spans few pixels, so it is measured through a magnified window.
FineExtents MeasureFinely(RenderView view, const RenderMeshList& meshes)
{
    constexpr int magnifiedSide = 1 << 20;
    const int factor = std::max(magnifiedSide / std::max({view.window.right, view.window.bottom, 1}), 1);
    // Rounding the side down to an even number makes the magnified middle an exact multiple: a
    // window 801 wide with factor 1309 has its middle at 400 * 1309.
    view.window = {0, 0, view.window.right / 2 * 2 * factor, view.window.bottom / 2 * 2 * factor};
    view.offset = {Saturated(std::int64_t{view.offset.x} * factor), Saturated(std::int64_t{view.offset.y} * factor)};
    const PixelBox allAround{-magnifiedSide, -magnifiedSide, 2 * magnifiedSide, 2 * magnifiedSide};
    const DrawingExtents extents = MeasureExtents(view, meshes, allAround);
    return {static_cast<double>(std::max(extents.width, extents.height)) / factor,
            QPointF(extents.centre.x, extents.centre.y) / factor};
}

} // namespace

RenderViewPoint::RenderViewPoint(const RenderStore* store, int width, int height) : renderStore(store)
{
    SetWindowSize(width, height);
    SetupLighting();
}

void RenderViewPoint::SetRenderStore(const RenderStore* store)
{
    renderStore = store;
}

SceneMapping RenderViewPoint::GetMapping() const
{
    return renderStore ? renderStore->GetRenderList().GetMapping() : SceneMapping{};
}

const RenderMeshList& RenderViewPoint::GetMeshList() const
{
    static const RenderMeshList nothing;
    return renderStore ? renderStore->GetRenderList().GetMeshList() : nothing;
}

RenderView RenderViewPoint::GetView() const
{
    RenderView current = view;
    const Point3DDouble aim = GetMapping().ToRenderer(target);
    // ToRenderPoint truncates the target and pulls it into reach. What it drops goes into toEye,
    // so that the two still add up to the exact eye: an aim of 10.7 and an eye offset of -100 give
    // 10 and -99.3, together -89.3.
    const RenderPoint reachable = ToRenderPoint(aim);
    // An eye too far for the renderer comes nearer along its line of sight, so that it still sees the target.
    const Point3DDouble toEye = aim - Point3DDouble(reachable.x, reachable.y, reachable.z) + GetEyeOffset();
    current.eye = TowardsWithinRange(reachable, toEye.x(), toEye.y(), toEye.z());
    return current;
}

void RenderViewPoint::SetDefaultView()
{
    // Of the old view the window alone survives. The lighting lies in the view too, so it has to
    // be set up again.
    const PixelBox window = std::exchange(view, RenderView{}).window;
    view.window = window;
    SetupLighting();
    rotation = tilt = roll = 0.0;
    distance = defaultDistance;
    UpdateView();
}

void RenderViewPoint::SetupLighting()
{
    view.lighting = {.light = {2000, 30000, -10000},
                     .directional = true,
                     .ambient = gPreferences.ReadInt("AmbientLight", 85, "Colors")};
}

void RenderViewPoint::UpdateView()
{
    view.pan = ToFixedAngle(rotation);
    view.tilt = ToFixedAngle(tilt);
    view.roll = ToFixedAngle(roll);
    NotifyDependents();
}

void RenderViewPoint::SetRotation(double degrees)
{
    rotation = degrees;
    UpdateView();
}

void RenderViewPoint::SetTilt(double degrees)
{
    tilt = degrees;
    UpdateView();
}

void RenderViewPoint::SetTarget(const Point3DDouble& point)
{
    target = point;
    UpdateView();
}

Point3DDouble RenderViewPoint::GetDirection() const
{
    return RotateToWorld({0.0, 0.0, -1.0});
}

void RenderViewPoint::RotateBy(double degrees)
{
    SetRotation(Stepped(rotation, degrees));
}

void RenderViewPoint::TiltBy(double degrees)
{
    SetTilt(Stepped(tilt, degrees));
}

void RenderViewPoint::DragRotate(int dx, int dy)
{
    // Half a degree for each pixel, and a single notification for both angles.
    rotation = WrapAbove(WrapBelow(rotation + dx / 2.0));
    tilt = WrapAbove(WrapBelow(tilt + dy / 2.0));
    UpdateView();
}

void RenderViewPoint::SetOrthographic(bool on)
{
    if (on != IsOrthographic())
        ApplyZoom(GetZoom(), on);
}

void RenderViewPoint::SetZoom(double zoom)
{
    ApplyZoom(zoom, IsOrthographic());
}

// view.zoom holds two kinds of value. Negative, it is half the visible width of an orthographic
// view, which shrinks as the zoom grows; positive, it is the focal length of a perspective view. A
// zoom of zero or less gives the widest orthographic view, which avoids a division by zero.
void RenderViewPoint::ApplyZoom(double zoom, bool orthographic)
{
    view.limitZoom = true;
    if (orthographic)
        view.zoom = -Truncated(zoom > 0.0 ? std::clamp(ratioOne / zoom, narrowestView, widestView) : widestView);
    else
        view.zoom = std::clamp(Truncated(zoom * focalLengthPerZoom * ratioOne), smallestZoom, largestZoom);
}

void RenderViewPoint::SetLensZoom(double focalLength)
{
    view.limitZoom = false;
    // At least 1, because zero or less does not stand for a perspective view.
    view.zoom = std::max(Truncated(focalLength * ratioOne), 1);
}

double RenderViewPoint::GetZoom() const
{
    return IsOrthographic() ? -static_cast<double>(ratioOne) / view.zoom : view.zoom / (focalLengthPerZoom * ratioOne);
}

void RenderViewPoint::SetTrialZoom()
{
    SetZoom(IsOrthographic() ? 0.1 : 0.01);
}

// Measures the drawing at the trial zoom and scales that up. The view is left at the trial zoom,
// so the result takes effect through SetZoom. A drawing of 4 pixels at 0.01, centred in 800 by
// 600, takes a share of 4 / 600 and gives a zoom of 1.5.
double RenderViewPoint::ComputeFitZoom(int width, int height)
{
    constexpr double moderateZoom = 0.25;
    SetTrialZoom();
    const FineExtents drawing = MeasureFinely(GetView(), GetMeshList());
    if (drawing.size == 0.0 || width <= 0 || height <= 0)
        return moderateZoom;
    const QPointF offCentre = QPoint(width / 2, height / 2) - origin - drawing.centre;
    // The distance counts twice, as the area reaches equally far to both sides of its middle: a
    // drawing 4 pixels wide and 3 off centre needs 10.
    const double share = std::max((drawing.size + 2.0 * std::abs(offCentre.x())) / width,
                                  (drawing.size + 2.0 * std::abs(offCentre.y())) / height);
    return GetZoom() / share;
}

void RenderViewPoint::SetClipDistances(Coordinate hither, Coordinate yon)
{
    view.hither = hither;
    view.yon = yon;
}

void RenderViewPoint::FitClipDistances(const BoundingSphere& sphere)
{
    const std::int64_t depth = ViewProjection(GetView(), view.window).DepthOf(sphere.centre) / subUnits;
    const std::int64_t radius = sphere.radius;
    // The near limit leaves a margin of a fifth of the radius: depth 5000 and radius 1000 give
    // 3800 to 6000. At depth 1000 it would be -200 and is raised to 100.
    SetClipDistances(std::max(Saturated(depth - radius / 5 * 6), nearestHither), Saturated(depth + radius));
}

void RenderViewPoint::SetAspect(double pixelWidth, double pixelHeight)
{
    if (pixelWidth > 0.0 && pixelHeight > 0.0)
        view.aspect = Truncated(pixelWidth / pixelHeight * ratioOne + 0.5);
}

void RenderViewPoint::SetWindowRect(const QRect& rectangle)
{
    origin = rectangle.topLeft();
    SetWindowSize(rectangle.width(), rectangle.height());
}

void RenderViewPoint::SetWindowSize(int width, int height)
{
    view.window = {0, 0, std::max(width, 0), std::max(height, 0)};
}

void RenderViewPoint::SetWindowOffset(int dx, int dy)
{
    const auto insideEdge = [](int offset, int side) {
        // In a window 800 wide, -400 would be the very edge and becomes -399. An offset of 0
        // stays, even when the side is 0 or 1.
        return offset != 0 && offset == -side / 2 ? offset + 1 : offset;
    };
    view.offset = {insideEdge(dx, view.window.right), insideEdge(dy, view.window.bottom)};
}

void RenderViewPoint::SelectFixedColour(const QColor& colour)
{
    // A colour that is not in the table leaves the earlier choice.
    for (int entry = 0; entry < std::ssize(colourTable); ++entry) {
        if (TableColour(entry) == colour) {
            fixedColour = entry;
            return;
        }
    }
}

void RenderViewPoint::Draw(QPainter& painter)
{
    RenderView current = GetView();
    // Set on the copy, so that the colour depth of one device does not stay in the view.
    current.lighting.colourCapacity = ColourCapacityOfDepth(painter.device()->depth());
    PainterCanvas canvas(painter, origin);
    RenderIntoCanvas(current, GetMeshList(), canvas, style, canvas.GetVisibleBox());
}

QRect RenderViewPoint::GetDrawingRect() const
{
    const DrawingExtents extents = MeasureExtents(GetView(), GetMeshList());
    return {extents.centre.x - extents.width / 2, extents.centre.y - extents.height / 2, extents.width, extents.height};
}

std::optional<RenderObject> RenderViewPoint::PickAt(int x, int y) const
{
    const std::optional<PickedPolygon> picked = quintor::PickAt(GetView(), GetMeshList(), {x, y});
    if (!picked)
        return std::nullopt;
    // A new handle on the mesh, which compares equal to the store's own object for it.
    return RenderObject(picked->mesh->GetOwnerSegment()->GetMesh());
}

double RenderViewPoint::PixelsToRendererUnits(double pixels) const
{
    QUINTOR_CHECK(view.zoom < 0);
    // With view.zoom -800 in a window 400 wide, one pixel is 1600 / 400 = 4 units.
    return -pixels * view.zoom * 2.0 / std::max(view.window.right, 1);
}

double RenderViewPoint::RendererUnitsToPixels(double units) const
{
    return units / PixelsToRendererUnits(1.0);
}

double RenderViewPoint::PixelsToModelUnits(double pixels) const
{
    return PixelsToRendererUnits(pixels) / GetMapping().scale;
}

Point2DDouble RenderViewPoint::ProjectToWindow(const Point3DDouble& point, bool relativeToTarget) const
{
    // With relativeToTarget the target itself gives (0, 0); the window's middle and offset are not
    // added. The second coordinate is negated because y runs down in the window.
    const Point3DDouble vector = SceneMapping::SwappedYZ(ScaleToRenderer(relativeToTarget ? point - target : point));
    const RenderMatrix matrix = ComputeViewMatrix(view);
    return {RendererUnitsToPixels(ToDoubles(matrix.Row(0)).dot(vector)),
            -RendererUnitsToPixels(ToDoubles(matrix.Row(1)).dot(vector))};
}

Point3DDouble RenderViewPoint::WindowToWorld(double x, double y, double depth, bool relativeToTarget) const
{
    const Point3DDouble vector = SceneMapping::SwappedYZ(RotateToWorld({x, -y, depth})) * PixelsToModelUnits(1.0);
    return relativeToTarget ? vector + target : vector;
}

Point3DDouble RenderViewPoint::RotateToWorld(const Point3DDouble& point) const
{
    const RenderMatrix matrix = ComputeViewMatrix(view);
    // Summing the rows, weighted by the coordinates, undoes the view's rotation. The result is in
    // renderer axes, which WindowToWorld swaps afterwards.
    return ToDoubles(matrix.Row(0)) * point.x() + ToDoubles(matrix.Row(1)) * point.y() +
           ToDoubles(matrix.Row(2)) * point.z();
}

} // namespace quintor
