#pragma once

#include "photo/geometry/pixel_rounding.h"

#include <QRect>

namespace quintor {

/// The box that the user drags out to zoom or to select, in whole window pixels.
class BoxLasso {
public:
    BoxLasso(QPointF anchor, QPointF corner) : anchor(IntegerPart(anchor)), corner(IntegerPart(corner)) {}

    void MoveTo(QPointF point) { corner = IntegerPart(point); }

    /// With its corners in order, whichever way the drag went. Both corners lie inside, as the outline runs through
    /// them: a drag along a line gives a box one pixel wide or high.
    QRect GetRect() const
    {
        const auto [left, right] = std::minmax({anchor.x(), corner.x()});
        const auto [top, bottom] = std::minmax({anchor.y(), corner.y()});
        return {QPoint(left, top), QPoint(right, bottom)};
    }

private:
    QPoint anchor;
    QPoint corner;
};

} // namespace quintor
