/*
 * Works out and draws the marker of an aim point: Draw calls PlaceOnScreen, which turns
 * centre-based coordinates into view pixels and hands them to SetMarkerShape for the polyline.
 */
#include "planning/store/center_point.h"

#include <QPainter>

#include <cmath>

namespace quintor {

void CenterPoint::SetMarkerShape(int x, int y, int x2, int y2)
{
    // The stroke returns to (x, y) after each arm, so one polyline draws it all: for (10, 20) it
    // runs 6 to 14 across, then 24 to 16 down the column.
    constexpr int arm = 4;
    marker = {QPoint(x - arm, y), QPoint(x + arm, y), QPoint(x, y),  QPoint(x, y + arm),
              QPoint(x, y - arm), QPoint(x, y),       QPoint(x2, y2)};
}

void CenterPoint::PlaceOnScreen(QSize view, const Point2DDouble& projectedTarget, const Point2DDouble& station)
{
    const int halfWidth = view.width() / 2;
    const int halfHeight = view.height() / 2;
    screenPosition = {projectedTarget.x() + halfWidth, projectedTarget.y() + halfHeight};
    // Casting a NaN or an infinity to int is undefined, so these become 0.
    const auto whole = [](double value) { return std::isfinite(value) ? static_cast<int>(std::trunc(value)) : 0; };
    SetMarkerShape(whole(screenPosition.x()), whole(screenPosition.y()), whole(station.x()) + halfWidth,
                   whole(station.y()) + halfHeight);
}

void CenterPoint::Draw(QPainter& painter, QSize view, const Point2DDouble& projectedTarget,
                       const Point2DDouble& station)
{
    PlaceOnScreen(view, projectedTarget, station);
    painter.save();
    painter.setPen(QPen(Qt::black, 0));
    painter.drawPolyline(marker.data(), static_cast<int>(marker.size()));
    painter.restore();
}

} // namespace quintor
