#pragma once

#include <QPoint>
#include <QPointF>

#include <algorithm>

namespace quintor {

/// Toward zero. Positions far outside any window stop at a billion, so that sums of two cannot overflow.
inline int IntegerPart(double value)
{
    constexpr double limit = 1e9;
    return value > -limit ? static_cast<int>(std::min(value, limit)) : static_cast<int>(-limit);
}

/// The integer part, plus one when more than a half is left over: 10.5 gives 10, 10.51 gives 11 and -0.7 gives 0.
inline int Rounded(double value)
{
    const int whole = IntegerPart(value);
    return value - whole > 0.5 ? whole + 1 : whole;
}

inline QPoint IntegerPart(QPointF point)
{
    return {IntegerPart(point.x()), IntegerPart(point.y())};
}

inline QPoint Rounded(QPointF point)
{
    return {Rounded(point.x()), Rounded(point.y())};
}

} // namespace quintor
