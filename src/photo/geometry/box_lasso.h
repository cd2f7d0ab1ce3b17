#pragma once

#include "photo/geometry/pixel_rounding.h"

#include <QRect>

namespace quintor {

/// The box that the user drags out to zoom or to select, in whole window pixels.
class BoxLasso {
public:
    BoxLasso(QPointF anchor, QPointF corner) : anchor(IntegerPart(anchor)), corner(IntegerPart(corner)) {}

    void MoveTo(QPointF point) { corner = IntegerPart(point); }

    /// With its corners in order, whichever way the drag went. As wide and high as the drag was long.
    QRect GetRect() const
    {
        const auto [left, right] = std::minmax({anchor.x(), corner.x()});
        const auto [top, bottom] = std::minmax({anchor.y(), corner.y()});
        return {left, top, right - left, bottom - top};
    }

private:
    QPoint anchor;
    QPoint corner;
};

} // namespace quintor
