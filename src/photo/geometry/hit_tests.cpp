#include "photo/geometry/hit_tests.h"

#include "photo/geometry/pixel_rounding.h"

#include <algorithm>
#include <cmath>

namespace quintor {

namespace {

constexpr double pointTolerance = 6.0;
constexpr double lineTolerance = 8.0;
constexpr int boundsMargin = 6;
constexpr int clickTolerance = 4;

/// On which side of the edge from `a` to `b` a point lies: 1 or -1. On the edge's own line it is -1 between the ends.
int Orientation(QPointF point, QPointF a, QPointF b)
{
    const QPointF toA = a - point;
    const QPointF toB = b - point;
    const double cross = toA.x() * toB.y() - toA.y() * toB.x();
    if (cross != 0.0)
        return cross > 0.0 ? 1 : -1;
    if (toA.x() * toB.x() < 0.0 || toA.y() * toB.y() < 0.0)
        return -1;
    return QPointF::dotProduct(toA, toA) < QPointF::dotProduct(toB, toB) ? 1 : 0;
}

} // namespace

bool HitsPoint(QPointF pointer, QPointF point)
{
    // A mark returns from photo coordinates a few bits off the pixel that was clicked, which must not move the limit.
    constexpr double reach = pointTolerance - 1e-6;
    return std::abs(pointer.x() - point.x()) < reach && std::abs(pointer.y() - point.y()) < reach;
}

bool HitsLine(QPointF pointer, QPointF from, QPointF to)
{
    if (!FeatureBounds(std::array{from, to}).contains(IntegerPart(pointer)))
        return false;
    const double length = std::hypot(to.x() - from.x(), to.y() - from.y());
    if (length < 1.0)
        return false;
    const QPointF direction = (to - from) / length;
    const QPointF offset = pointer - from;
    const double along = QPointF::dotProduct(offset, direction);
    const double across = offset.y() * direction.x() - offset.x() * direction.y();
    return along >= 0.0 && along <= length && std::abs(across) <= lineTolerance;
}

bool HitsTriangle(QPointF pointer, const std::array<QPointF, 3>& corners)
{
    if (!FeatureBounds(corners).contains(IntegerPart(pointer)))
        return false;
    int negativeEdges = 0;
    for (std::size_t i = 0; i < corners.size(); ++i)
        negativeEdges += Orientation(pointer, corners[i], corners[(i + 1) % corners.size()]) < 0 ? 1 : 0;
    return negativeEdges == 0 || negativeEdges == 3;
}

QRect FeatureBounds(std::span<const QPointF> corners)
{
    const auto [left, right] = std::ranges::minmax(corners, {}, &QPointF::x);
    const auto [top, bottom] = std::ranges::minmax(corners, {}, &QPointF::y);
    // Around the pixels that the corners are drawn on.
    const QPoint margin(boundsMargin, boundsMargin);
    return {Rounded(QPointF(left.x(), top.y())) - margin, Rounded(QPointF(right.x(), bottom.y())) + margin};
}

bool IsDragBeyondClick(QPointF press, QPointF pointer)
{
    const QPoint distance = IntegerPart(pointer) - IntegerPart(press);
    return std::abs(distance.x()) > clickTolerance || std::abs(distance.y()) > clickTolerance;
}

} // namespace quintor
