/*
 * Moves and scales a view point's square window so that its drawing sits well in the client area.
 * Resizing, fitting and zooming end in PlaceDrawing, which measures the drawing, updates the
 * scroll state and then either centres the drawing or scrolls it. The scroll state is an offset
 * from the middle, so that it can be carried over when the number of positions changes.
 */
#include "render/viewer/view_navigator.h"

#include "render/view_points/render_view_point.h"

#include <algorithm>

namespace quintor {
namespace {

constexpr int positionsPerClientArea = 8;
/// Fit leaves so many pixels on each side, so that the outermost point markers are whole.
constexpr int fitMargin = 8;

int VirtualSideFor(int length)
{
    return 3 * length / 2;
}

} // namespace

ViewNavigator::ViewNavigator(RenderViewPoint& viewPoint, int screenWidth) : viewPoint(viewPoint)
{
    const int side = VirtualSideFor(std::max(screenWidth, 640));
    viewPoint.SetWindowRect({0, 0, side, side});
}

void ViewNavigator::Resize(QSize clientSize)
{
    client = clientSize;
    CoverClientArea();
    PlaceDrawing();
}

void ViewNavigator::CoverClientArea()
{
    const int side = viewPoint.GetWindowSize().width();
    // A client area whose longer side is 2000 needs a side of 3000. Coming from 2880, the zoom is
    // multiplied by 0.96, so that the drawing keeps its size in pixels.
    const int needed = VirtualSideFor(std::max(client.width(), client.height()));
    if (needed <= side)
        return;
    // A zoom is relative to the window's width.
    viewPoint.SetZoom(viewPoint.GetZoom() * side / needed);
    viewPoint.SetWindowSize(needed, needed);
}

void ViewNavigator::FitView()
{
    viewPoint.SetTrialZoom();
    CentreDrawing(viewPoint.GetDrawingRect());
    const double shorterSide = std::max(std::min(client.width(), client.height()), 1);
    // A shorter side of 400 pixels gives 1 - 16 / 400 = 0.96; below 32 pixels the limit of one
    // half takes over.
    const double share = std::max(1.0 - 2 * fitMargin / shorterSide, 0.5);
    viewPoint.SetZoom(viewPoint.ComputeFitZoom(client.width(), client.height()) * share);
    scrollOffset = {};
    PlaceDrawing();
}

void ViewNavigator::ZoomIn()
{
    viewPoint.ZoomIn();
    PlaceDrawing();
}

void ViewNavigator::ZoomOut()
{
    viewPoint.ZoomOut();
    PlaceDrawing();
}

void ViewNavigator::ScrollTo(QPoint values)
{
    if (positions == 0)
        return;
    // With 23 positions the centre value is 12, so each offset stays within -11 to 11.
    scrollOffset = {std::clamp(values.x(), 1, positions) - CentreValue(),
                    std::clamp(values.y(), 1, positions) - CentreValue()};
    ApplyScrollPositions();
}

void ViewNavigator::PlaceDrawing()
{
    const QRect drawing = viewPoint.GetDrawingRect();
    UpdateScrollBars(drawing);
    if (positions > 0)
        ScrollTo(GetScrollValues());
    else
        CentreDrawing(drawing);
}

void ViewNavigator::CentreDrawing(const QRect& drawing)
{
    // With nothing to measure, the target goes to the middle: that is where a model will appear.
    if (drawing == QRect(0, 0, 0, 0))
        ApplyScrollPositions();
    else
        viewPoint.SetWindowOrigin((client.width() - drawing.width()) / 2 - drawing.x(),
                                  (client.height() - drawing.height()) / 2 - drawing.y());
}

void ViewNavigator::UpdateScrollBars(const QRect& drawing)
{
    const int previous = positions;
    if (client.isEmpty() || std::max(drawing.width(), drawing.height()) <= std::min(client.width(), client.height())) {
        positions = 0;
        scrollOffset = {};
        return;
    }
    const int side = viewPoint.GetWindowSize().width();
    const int longerSide = std::max(client.width(), client.height());
    // A side of 2880 over a longer side of 1000 gives 23 positions of 81 pixels. Resize has made
    // the side larger than the client area, so the divisor below is not zero.
    positions = side * positionsPerClientArea / longerSide;
    scrollStep = (side - longerSide) / positions;
    // Keeps the same relative place: when 20 positions become 10, an offset of 6 becomes 3.
    if (previous > 0)
        scrollOffset *= static_cast<double>(positions) / previous;
}

void ViewNavigator::ApplyScrollPositions()
{
    const int halfSide = viewPoint.GetWindowSize().width() / 2;
    viewPoint.SetWindowOrigin(client.width() / 2 - scrollStep * scrollOffset.x() - halfSide,
                              client.height() / 2 - scrollStep * scrollOffset.y() - halfSide);
}

} // namespace quintor
