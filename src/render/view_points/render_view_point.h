#pragma once

#include "core/notification.h"
#include "raster/output/painting.h"
#include "render/scene/render_object.h"

#include <QColor>
#include <QRect>

#include <optional>

class QPainter;

namespace quintor {

class RenderList;
class RenderStore;

/// The camera through which a window sees a render store. Targets and positions are model points, angles are degrees.
/// The eye is derived from them whenever it is needed, so it follows a store that is rebuilt at another scale.
/// Dependents are told when the eye or an angle changes.
///
/// It draws into a virtual window of its own, the window rectangle, which may be far larger than the real one and lie
/// anywhere in it. "Window pixels" below count from the corner of that rectangle.
///
/// The zoom is positive and larger for a larger picture; at 1 the window's width spans a third of the distance in
/// perspective, and 131072 renderer units in an orthographic view.
class RenderViewPoint : public Observable {
public:
    /// The store is not owned. Without one nothing is drawn, and the scale is 1.
    RenderViewPoint(const RenderStore* store, int width, int height);

    virtual void SetRenderStore(const RenderStore* store);
    const RenderStore* GetRenderStore() const { return renderStore; }
    /// The renderer's view as it is now.
    RenderView GetView() const;

    /// Eye, angles, zoom, light, depth range and offset as they start; window and target stay.
    virtual void SetDefaultView();
    virtual void SetPosition(const Point3DDouble& position) = 0;
    /// A positive rotation turns the viewing direction from +y towards +x, a positive tilt downwards.
    void SetRotation(double degrees);
    void SetTilt(double degrees);
    /// These three do nothing for a kind of view point to which they do not apply.
    virtual void SetRoll(double /*degrees*/) {}
    virtual void LookAlong(const Point3DDouble& /*direction*/) {}
    virtual void SetDistance(double /*rendererUnits*/) {}
    void SetTarget(const Point3DDouble& point);

    double GetRotation() const { return rotation; }
    double GetTilt() const { return tilt; }
    double GetDistance() const { return distance; }
    const Point3DDouble& GetTarget() const { return target; }
    /// The unit vector opposite to the viewing direction, in renderer axes.
    Point3DDouble GetDirection() const;

    /// The steps of the arrow buttons. An angle that passes 360 upwards or 0 downwards wraps around.
    void RotateBy(double degrees);
    void TiltBy(double degrees);
    /// Half a degree for each pixel.
    void DragRotate(int dx, int dy);

    /// Keeps the zoom's value, which the other projection reads differently: fit or set it afterwards.
    void SetOrthographic(bool on);
    bool IsOrthographic() const { return view.IsOrthographic(); }
    /// Limited to what the renderer can draw.
    void SetZoom(double zoom);
    double GetZoom() const;
    void ZoomIn() { SetZoom(GetZoom() * 4.0 / 3.0); }
    void ZoomOut() { SetZoom(GetZoom() * 3.0 / 4.0); }
    /// A zoom at which any scene lies well inside the window, for measuring it.
    void SetTrialZoom();
    /// The zoom at which the drawing, as far off centre as it lies, fills a real window of this size; a moderate one
    /// for a drawing or a window without size. Leaves the trial zoom set.
    double ComputeFitZoom(int width, int height);

    void SetClipDistances(Coordinate hither, Coordinate yon);
    /// Draws all that lies before the eye, and in an orthographic view also what lies behind it.
    void DisableDepthClipping() { SetClipDistances(-INT32_MAX, INT32_MAX); }
    /// A depth range that holds the sphere, wherever it lies in the picture.
    void FitClipDistances(const BoundingSphere& sphere);
    void SetAspect(double pixelWidth, double pixelHeight);

    void SetWindowRect(const QRect& rectangle);
    QRect GetWindowRect() const { return {origin, GetWindowSize()}; }
    void SetWindowOrigin(int x, int y) { origin = {x, y}; }
    void SetWindowSize(int width, int height);
    QSize GetWindowSize() const { return {view.window.right, view.window.bottom}; }
    /// Of the projection centre, from the middle of the window.
    void SetWindowOffset(int dx, int dy);
    QPoint GetWindowOffset() const { return {view.offset.x, view.offset.y}; }

    /// The drawing style belongs to this view point and holds until it is changed.
    void SetWireframe(bool on) { style.wireframe = on; }
    void SetPointMarkerStyle(MarkerStyle markerStyle) { style.markerStyle = markerStyle; }
    /// Notes the first entry of the colour table that has this colour, if any.
    void SelectFixedColour(const QColor& colour);
    int GetFixedColour() const { return fixedColour; }

    /// Draws what the painter can reach of the window rectangle, over what is there.
    virtual void Draw(QPainter& painter);
    /// The box around all that lies in the virtual window, in window pixels.
    QRect GetDrawingRect() const;
    /// The object whose surface is nearest under the window pixel.
    std::optional<RenderObject> PickAt(int x, int y) const;
    /// Selects what lies under the window pixel and answers whether there was something.
    virtual bool SelectAt(int /*x*/, int /*y*/) { return false; }

    /// The conversions below are for orthographic views only.
    double PixelsToRendererUnits(double pixels) const;
    double RendererUnitsToPixels(double units) const;
    double PixelsToModelUnits(double pixels) const;
    /// Pixels from the projection centre, y downwards. Without `relativeToTarget` the point is taken as a vector.
    Point2DDouble ProjectToWindow(const Point3DDouble& point, bool relativeToTarget) const;
    /// The reverse, for a point `depth` pixels behind the target.
    Point3DDouble WindowToWorld(double x, double y, double depth, bool relativeToTarget) const;

    Point3DDouble ScaleToRenderer(const Point3DDouble& point) const { return point * GetMapping().scale; }
    /// From camera axes to renderer axes.
    Point3DDouble RotateToWorld(const Point3DDouble& point) const;

protected:
    static constexpr double defaultDistance = 40000.0;

    /// Where the eye is, from the target, in renderer axes and units.
    virtual Point3DDouble GetEyeOffset() const = 0;
    /// Hands the angles to the renderer's view and tells the dependents.
    void UpdateView();
    /// For a real camera: the focal length in half window widths, whatever its size.
    void SetLensZoom(double focalLength);

    double rotation = 0.0;
    double tilt = 0.0;
    double roll = 0.0;
    double distance = defaultDistance;

private:
    void ApplyZoom(double zoom, bool orthographic);
    void SetupLighting();
    SceneMapping GetMapping() const;
    const RenderMeshList& GetMeshList() const;

    const RenderStore* renderStore;
    Point3DDouble target;
    QPoint origin;
    /// All but the eye.
    RenderView view;
    DrawStyle style;
    int fixedColour = 0;
};

} // namespace quintor
