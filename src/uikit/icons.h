#pragma once

#include <QCursor>
#include <QIcon>
#include <QString>

namespace quintor {

/// The drawing resources/icons/<name>.svg, rendered afresh for every size and screen scale.
QIcon LoadIcon(const QString& name);

/// The mouse cursors. All but the arrow are drawings in resources/cursors.
enum class Cursor {
    Arrow,
    Plus,     ///< zoom in
    Minus,    ///< zoom out
    ZoomArea, ///< drag a box to zoom into
    Pan,
    None, ///< the current mode does not apply to this window
    Point,
    Line,
    PointRef,
    Measure,
    Sel, ///< pick the points of a surface
    Fiducial,
    Control,
    Move,
    CStn, ///< place a camera station
};

/// Sharp at the screen's scale. Each drawing is 32 units square and marks the pixel of its hot spot with an
/// invisible unit square whose id is "hotspot".
QCursor LoadCursor(Cursor cursor);

} // namespace quintor
