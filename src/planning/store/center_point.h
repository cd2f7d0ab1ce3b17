#pragma once

#include "core/selectable_object.h"
#include "numerics/points.h"

#include <QPoint>
#include <QSize>

#include <array>

class QPainter;

namespace quintor {

/// The aim point of the selected camera station in a layout view: a small cross at the window position of the
/// station's target, with a line towards the station. The user drags it to re-aim the station. Model points in metres;
/// projected points are window pixels from the centre of the view, as the view point's projection gives them.
class CenterPoint : public SelectableObject {
public:
    CenterPoint() = default;
    CenterPoint(const Point3DDouble& target, const Point3DDouble& stationPosition)
        : target(target), stationPosition(stationPosition)
    {}

    const Point3DDouble& GetTarget() const { return target; }
    void SetTarget(const Point3DDouble& point) { target = point; }
    const Point3DDouble& GetPosition() const { return stationPosition; }
    void SetPosition(const Point3DDouble& point) { stationPosition = point; }

    bool IsSelected() const override { return selected; }
    void SetSelected(bool select) { selected = select; }

    /// Where the marker's centre was last placed, in the view's pixels from its corner.
    const Point2DDouble& GetScreenPosition() const { return screenPosition; }
    /// The seven points of the figure: a stroke of 4 pixels each side of (x, y) across, one along, then the line
    /// from (x, y) to (x2, y2).
    const std::array<QPoint, 7>& GetMarker() const { return marker; }
    void SetMarkerShape(int x, int y, int x2, int y2);
    /// Places the marker in a view of this size for the projected target and station.
    void PlaceOnScreen(QSize view, const Point2DDouble& target, const Point2DDouble& station);
    /// Places the marker and draws it in black.
    void Draw(QPainter& painter, QSize view, const Point2DDouble& target, const Point2DDouble& station);

private:
    Point2DDouble screenPosition;
    bool selected = false;
    Point3DDouble stationPosition;
    std::array<QPoint, 7> marker{};
    Point3DDouble target;
};

} // namespace quintor
