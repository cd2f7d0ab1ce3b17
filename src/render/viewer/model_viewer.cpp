/*
 * Shows a store through a view point and keeps view point, navigator and scroll bars in step. The
 * control panel changes the view point, whose observer then asks for a repaint. Zooming, fitting
 * and resizing go to the navigator first, and FollowNavigator copies the result to the scroll
 * bars; a scroll by the user takes the opposite way, through scrollContentsBy. A flag keeps the
 * two directions from feeding each other.
 */
#include "render/viewer/model_viewer.h"

#include "core/preferences.h"
#include "core/scoped_value.h"
#include "render/controls/view_point_control.h"
#include "render/scene/render_store.h"
#include "uikit/guard.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>

namespace quintor {

// Members are set up in the order of the class: the view point is given a bare pointer to the
// store, and the navigator works on the view point, so that order must stay.
ModelViewer::ModelViewer(std::unique_ptr<RenderStore> store, double defaultDistance, bool withOptions, QWidget* parent)
    : QAbstractScrollArea(parent), renderStore(std::move(store)), viewPoint(renderStore.get(), 0, 0),
      navigator(viewPoint, screen()->size().width()), viewPointObserver([this] { viewport()->update(); })
{
    viewPoint.SetTilt(25.0);
    viewPoint.SetRotation(-10.0);
    viewPoint.SetDistance(gPreferences.ReadDouble("PerRadius", defaultDistance));
    viewPoint.DisableDepthClipping();
    viewPointObserver.RegisterWith(viewPoint);

    // Qt then no longer clears the area before a paint event, so paintEvent must fill all that it
    // is asked to paint.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    CreateViewPointControl(withOptions);
}

ModelViewer::~ModelViewer() = default;

void ModelViewer::CreateViewPointControl(bool withOptions)
{
    auto* control = new ExpandedViewPointControl(viewport(), withOptions);
    control->SetDragHandler([this](int dx, int dy) { viewPoint.DragRotate(dx, dy); });
    control->SetRotatePlusHandler([this] { viewPoint.RotateBy(1.0); });
    control->SetRotateMinusHandler([this] { viewPoint.RotateBy(-1.0); });
    control->SetTiltUpHandler([this] { viewPoint.TiltBy(1.0); });
    control->SetTiltDownHandler([this] { viewPoint.TiltBy(-1.0); });
    control->SetOptionsHandler([this] { ShowOptions(); });
}

void ModelViewer::SetZoomMode(ZoomMode mode)
{
    zoomMode = mode;
    viewport()->setCursor(LoadCursor(CursorOf(mode)));
}

void ModelViewer::ZoomIn()
{
    navigator.ZoomIn();
    FollowNavigator();
}

void ModelViewer::ZoomOut()
{
    navigator.ZoomOut();
    FollowNavigator();
}

void ModelViewer::FitView()
{
    // The scroll bars are about to go, but give up their room only later.
    navigator.Resize(maximumViewportSize());
    navigator.FitView();
    FollowNavigator();
}

void ModelViewer::FollowNavigator()
{
    // Changing a bar's range or value can make Qt call scrollContentsBy, which would send
    // half-updated positions back to the navigator.
    const ScopedValue updating(updatingScrollBars, true);
    const int positions = navigator.GetScrollPositions();
    const auto follow = [positions](QScrollBar* bar, int value) {
        // With 0 positions the range is 0 to 0 and with 1 it is 1 to 1, so the bar has no travel
        // and Qt hides it by default; 5 positions give 1 to 5.
        bar->setRange(std::min(positions, 1), positions);
        bar->setPageStep(2);
        bar->setValue(value);
    };
    follow(horizontalScrollBar(), navigator.GetScrollValues().x());
    follow(verticalScrollBar(), navigator.GetScrollValues().y());
    viewport()->update();
}

QWidget* ModelViewer::HitWindow(const QPoint& screenPoint) const
{
    return viewport()->rect().contains(viewport()->mapFromGlobal(screenPoint)) ? viewport() : nullptr;
}

void ModelViewer::paintEvent(QPaintEvent* event)
{
    // From here on resizeEvent no longer frames the model anew. This is set before the drawing, so
    // it holds even if that fails.
    painted = true;
    GuardedPaint([&] {
        QPainter painter(viewport());
        painter.setClipRect(event->rect());
        // The scene's colours are chosen for white, whatever the desktop's theme.
        painter.fillRect(event->rect(), Qt::white);
        viewPoint.Draw(painter);
    });
}

void ModelViewer::resizeEvent(QResizeEvent* /*event*/)
{
    Guarded([this] {
        navigator.Resize(viewport()->size());
        if (!painted)
            ShowFirstView();
        FollowNavigator();
    });
}

void ModelViewer::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    Guarded([this] { ZoomOnClick(*this, zoomMode); });
}

void ModelViewer::scrollContentsBy(int /*dx*/, int /*dy*/)
{
    if (updatingScrollBars)
        return;
    // The bars already hold the new values, so FollowNavigator is not needed here.
    navigator.ScrollTo({horizontalScrollBar()->value(), verticalScrollBar()->value()});
    viewport()->update();
}

} // namespace quintor
