#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

namespace quintor {

class RenderViewPoint;

/// Places a view point's square virtual window in a smaller client area: a drawing that fits is centred, and a larger
/// one is scrolled in coarse steps. This is the geometry of a model viewer without its widgets.
class ViewNavigator {
public:
    /// The virtual window is half as large again as the screen's width, or later as a larger client area.
    ViewNavigator(RenderViewPoint& viewPoint, int screenWidth);

    /// Keeps the size of the drawing.
    void Resize(QSize clientSize);
    /// Zooms and centres, so that the whole drawing fills the client area.
    void FitView();
    void ZoomIn();
    void ZoomOut();

    /// Of either scroll bar: 0 while the drawing fits.
    int GetScrollPositions() const { return positions; }
    /// Each from 1 to the number of positions.
    QPoint GetScrollValues() const { return scrollOffset + QPoint(CentreValue(), CentreValue()); }
    void ScrollTo(QPoint values);

private:
    void CoverClientArea();
    void PlaceDrawing();
    void CentreDrawing(const QRect& drawing);
    void UpdateScrollBars(const QRect& drawing);
    void ApplyScrollPositions();
    int CentreValue() const { return (positions - 1) / 2 + 1; }

    RenderViewPoint& viewPoint;
    QSize client{0, 0};
    int positions = 0;
    /// Pixels for each position.
    int scrollStep = 0;
    /// Positions from the middle.
    QPoint scrollOffset;
};

} // namespace quintor
