/*
 * Paints the panes of a planning window and keeps each pane's own view point in step with the
 * widget's size. The pane owns its view point but only borrows the render store, and scenes are
 * drawn by handing a painter to the view point. The base constructor leaves the view point empty;
 * a derived pane installs one through SetViewPoint, and the angle and placement setters may be
 * called only after that. Those setters and the zoom methods do not schedule a repaint, so the
 * caller does, while the turning steps of the perspective pane do it themselves. The station pane
 * has its own painting and resizing, because its picture rarely fills the pane.
 */
#include "planning/views/camera_layout_view.h"

#include "planning/store/layout_render_store.h"
#include "planning/views/layout_view_point.h"
#include "render/controls/view_point_control.h"
#include "render/view_points/camera_stn_view_point.h"
#include "uikit/guard.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <utility>

namespace quintor {

CameraLayoutView::CameraLayoutView(LayoutRenderStore* store, QWidget* parent) : QWidget(parent), renderStore(store)
{
    // Qt then does not clear the widget before a paint, so every paint handler has to cover the
    // whole rectangle itself; the white fill at the start of each does that.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(40, 40);
}

// Defined here because the header only forward-declares RenderViewPoint, and unique_ptr needs the
// complete type to delete it.
CameraLayoutView::~CameraLayoutView() = default;

void CameraLayoutView::SetTitle(const QString& text)
{
    title = text;
    // The title is painted, not held by a label, so assistive tools can read it only from here.
    setAccessibleName(text);
    update();
}

void CameraLayoutView::SetRenderStore(LayoutRenderStore* store)
{
    renderStore = store;
    // A layout view point takes the store through its own setter. The cast of an empty pointer
    // gives null, so a pane without a view point falls through both branches.
    if (auto* layoutViewPoint = dynamic_cast<LayoutViewPoint*>(viewPoint.get()))
        layoutViewPoint->SetLayoutStore(store);
    else if (viewPoint)
        viewPoint->SetRenderStore(store);
    update();
}

// Takes ownership and destroys the previous view point, so references to that one end here. The
// argument must not be null: it is sized at once.
void CameraLayoutView::SetViewPoint(std::unique_ptr<RenderViewPoint> newViewPoint)
{
    viewPoint = std::move(newViewPoint);
    viewPoint->SetWindowSize(width(), height());
}

void CameraLayoutView::SetViewAnglesAndDistance(double distance, double rotation, double tilt)
{
    viewPoint->SetTilt(tilt);
    viewPoint->SetRotation(rotation);
    viewPoint->SetDistance(distance);
}

void CameraLayoutView::PlaceViewPoint(const Point3DDouble& position, const Point3DDouble& direction)
{
    viewPoint->SetPosition(position);
    viewPoint->LookAlong(direction);
}

void CameraLayoutView::SetViewPlacement(const Point3DDouble& position, double rotation, double tilt)
{
    viewPoint->SetTilt(tilt);
    viewPoint->SetRotation(rotation);
    viewPoint->SetPosition(position);
}

void CameraLayoutView::SetWindowSize(int width, int height)
{
    if (viewPoint)
        viewPoint->SetWindowRect({0, 0, width, height});
}

// Measures by changing the view point and then putting its zoom back, so the method is const for
// the pane only.
double CameraLayoutView::GetFitZoom() const
{
    if (!viewPoint)
        return 1.0;
    // The view point may not have heard of the pane's latest size yet.
    viewPoint->SetWindowRect({0, 0, width(), height()});
    // Kept because the fit is measured at a trial zoom; line order matters, as FramingZoom reads
    // the zoom that ComputeFitZoom leaves behind.
    const double zoom = viewPoint->GetZoom();
    double fit = viewPoint->ComputeFitZoom(width(), height());
    // Only an orthographic view has offsets proportional to the zoom, which FramingZoom relies on.
    // Other views keep the computed fit.
    if (viewPoint->IsOrthographic() && renderStore)
        fit = FramingZoom(fit);
    viewPoint->SetZoom(zoom);
    return fit;
}

// Divides each point's offset from the centre by the trial zoom and finds the zoom that brings it
// to 90% of the half side. With a trial zoom of 2, a point 300 pixels off centre has a reach of
// 150; in a pane 400 wide that allows 0.9 * 400 / 2 / 150 = 1.2.
double CameraLayoutView::FramingZoom(double limit) const
{
    // The drawing is measured within bounds that a station far from the shape lies beyond. The points that must show
    // are projected instead; in an orthographic view their distance from the centre grows with the zoom.
    constexpr double filled = 0.9;
    const double trialZoom = viewPoint->GetZoom();
    double framing = limit;
    for (const Point3DDouble& point : renderStore->GetFramedPoints()) {
        const Point2DDouble pixel = viewPoint->ProjectToWindow(point, true);
        for (const auto& [offset, side] : {std::pair{pixel.x(), width()}, std::pair{pixel.y(), height()}}) {
            const double reach = std::abs(offset) / trialZoom;
            // A point on the centre line has no reach and would divide by zero; one without a
            // finite projection says nothing about the zoom. Neither narrows the result.
            if (std::isfinite(reach) && reach > 0.0)
                framing = std::min(framing, filled * side / 2.0 / reach);
        }
    }
    return framing;
}

void CameraLayoutView::SetZoom(double zoom)
{
    if (viewPoint)
        viewPoint->SetZoom(zoom);
}

double CameraLayoutView::GetZoom() const
{
    return viewPoint ? viewPoint->GetZoom() : 1.0;
}

void CameraLayoutView::ZoomIn()
{
    if (viewPoint)
        viewPoint->ZoomIn();
}

void CameraLayoutView::ZoomOut()
{
    if (viewPoint)
        viewPoint->ZoomOut();
}

void CameraLayoutView::DeselectAll()
{
    if (renderStore)
        renderStore->ClearSelection();
}

CameraLayoutView* CameraLayoutView::ContainsScreenPoint(const QPoint& screenPoint)
{
    // A hidden pane keeps its geometry, so without the visibility test it could claim a point that
    // another pane shows.
    return isVisible() && rect().contains(mapFromGlobal(screenPoint)) ? this : nullptr;
}

void CameraLayoutView::SetZoomMode(ZoomMode mode)
{
    zoomMode = mode;
    setCursor(LoadCursor(CursorOf(mode)));
}

// Paints from back to front, so that the title and the frame stay on top of the scene. Without a
// store or view point the pane is still white and titled.
void CameraLayoutView::DrawNow(QPainter& painter)
{
    // The scene's colours are chosen for white, whatever the desktop's theme.
    painter.fillRect(rect(), Qt::white);
    if (viewPoint && renderStore)
        viewPoint->Draw(painter);
    DrawTitle(painter);
    DrawFrame(painter);
}

void CameraLayoutView::DrawFrame(QPainter& painter) const
{
    painter.save();
    painter.setPen(QPen(palette().mid().color(), 0));
    painter.setBrush(Qt::NoBrush);
    // A one-pixel outline reaches one pixel past the rectangle's size at the right and bottom. For
    // a pane 100 wide the width 99 puts the right edge on column 99, the last visible one.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    painter.restore();
}

void CameraLayoutView::DrawTitle(QPainter& painter) const
{
    if (title.isEmpty())
        return;
    const QFontMetrics metrics = fontMetrics();
    const int margin = metrics.height() / 4;
    // With a font height of 16 the margin is 4, so a title 50 wide gets a box of 58 by 20.
    const QRect box(0, 0, metrics.horizontalAdvance(title) + 2 * margin, metrics.height() + margin);
    painter.save();
    painter.fillRect(box, palette().window());
    painter.setPen(palette().windowText().color());
    painter.drawText(box, Qt::AlignCenter, title);
    painter.restore();
}

void CameraLayoutView::paintEvent(QPaintEvent* /*event*/)
{
    GuardedPaint([this] {
        QPainter painter(this);
        DrawNow(painter);
    });
}

void CameraLayoutView::resizeEvent(QResizeEvent* /*event*/)
{
    Guarded([this] { SetWindowSize(width(), height()); });
}

void CameraLayoutView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    Guarded([this] {
        if (ZoomOnClick(*this, zoomMode))
            update();
    });
}

ControlView::ControlView(LayoutRenderStore* store, const Point3DDouble& target, QWidget* parent)
    : CameraLayoutView(store, parent), viewControl(new ViewPointControl(this))
{
    auto layoutViewPoint = std::make_unique<LayoutViewPoint>(store, width(), height());
    layoutViewPoint->SetOrthographic(false);
    layoutViewPoint->DisableDepthClipping();
    layoutViewPoint->SetTarget(target);
    // Installed before the handlers are set, since they use the view point without testing it.
    SetViewPoint(std::move(layoutViewPoint));
    viewControl->SetTiltUpHandler([this] { TiltUp(); });
    viewControl->SetTiltDownHandler([this] { TiltDown(); });
    viewControl->SetRotatePlusHandler([this] { RotatePlus(); });
    viewControl->SetRotateMinusHandler([this] { RotateMinus(); });
    viewControl->SetDragHandler([this](int dx, int dy) { Drag(dx, dy); });
}

LayoutViewPoint& ControlView::GetLayoutViewPoint() const
{
    // The cast holds because the constructor installs a LayoutViewPoint; installing another kind
    // would break it.
    return static_cast<LayoutViewPoint&>(*viewPoint);
}

void ControlView::TiltUp()
{
    viewPoint->TiltBy(10.0);
    update();
}

void ControlView::TiltDown()
{
    viewPoint->TiltBy(-10.0);
    update();
}

void ControlView::RotatePlus()
{
    viewPoint->RotateBy(10.0);
    update();
}

void ControlView::RotateMinus()
{
    viewPoint->RotateBy(-10.0);
    update();
}

void ControlView::Drag(int dx, int dy)
{
    viewPoint->DragRotate(dx, dy);
    update();
}

ViewFinder::ViewFinder(LayoutRenderStore* store, QWidget* parent) : CameraLayoutView(store, parent) {}

CameraStnViewPoint* ViewFinder::StationViewPoint() const
{
    return static_cast<CameraStnViewPoint*>(viewPoint.get());
}

// The first call builds the view point, and later calls reuse it with the new station. A missing
// view point counts as a change, so the first call repaints even for a null station.
void ViewFinder::SetStation(const std::shared_ptr<CameraStation>& newStation)
{
    const bool changed = station.lock() != newStation || !viewPoint;
    // Held weakly, so the pane does not keep a removed station alive; each use locks it again.
    station = newStation;
    if (viewPoint)
        StationViewPoint()->SetCameraStation(newStation, width(), height());
    else
        SetViewPoint(std::make_unique<CameraStnViewPoint>(newStation, renderStore, width(), height()));
    if (changed) {
        Refit();
        update();
    }
}

void ViewFinder::Refit()
{
    if (viewPoint && station.lock())
        StationViewPoint()->FitToWindow(width(), height());
}

void ViewFinder::paintEvent(QPaintEvent* /*event*/)
{
    GuardedPaint([this] {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        if (viewPoint && renderStore && station.lock()) {
            // Done at every paint, because the station may have moved since the last one.
            StationViewPoint()->PlaceAtStation();
            // The picture keeps the photograph's shape: grey is the strip that is left over.
            const QSize picture = viewPoint->GetWindowSize();
            // A picture as wide as the pane leaves its strip below, any other at the right. In a
            // pane of 400 by 300, a picture of 300 by 300 leaves a strip 100 wide starting at x =
            // 300.
            const QRect strip = picture.width() >= width()
                                    ? QRect(0, picture.height(), picture.width(), height() - picture.height())
                                    : QRect(picture.width(), 0, width() - picture.width(), picture.height());
            painter.fillRect(strip, Qt::lightGray);
            // Keeps the scene off the grey strip. The clip is lifted afterwards because the title
            // and frame belong to the whole pane.
            painter.setClipRect(QRect({0, 0}, picture));
            viewPoint->Draw(painter);
            painter.setClipping(false);
        }
        DrawTitle(painter);
        DrawFrame(painter);
    });
}

void ViewFinder::resizeEvent(QResizeEvent* /*event*/)
{
    // Replaces the base handling, which would give the view point the whole pane and lose the
    // photograph's shape.
    Guarded([this] { Refit(); });
}

} // namespace quintor
