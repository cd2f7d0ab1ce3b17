#pragma once

// Whether the pointer is on something that is drawn over a photograph. Window coordinates, in logical pixels.

#include <QPointF>
#include <QRect>

#include <array>
#include <span>

namespace quintor {

/// Less than 6 pixels away in both x and y.
bool HitsPoint(QPointF pointer, QPointF point);

/// Inside the line's bounds, between its ends and at most 8 pixels to its side. A line under a pixel long is never hit.
bool HitsLine(QPointF pointer, QPointF from, QPointF to);

bool HitsTriangle(QPointF pointer, const std::array<QPointF, 3>& corners);

/// The box around the pixels that the corners of a line or a triangle are drawn on, the nearest ones, grown by 6
/// pixels.
QRect FeatureBounds(std::span<const QPointF> corners);

/// Whether the pointer has gone more than 4 whole pixels from a press in x or in y, so that the press is no mere click.
bool IsDragBeyondClick(QPointF press, QPointF pointer);

} // namespace quintor
