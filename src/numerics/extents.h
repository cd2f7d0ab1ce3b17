#pragma once

#include "numerics/points.h"

namespace quintor {

/// An axis-aligned box, grown point by point. An empty box has both corners at the origin.
class Extents {
public:
    Extents() = default;
    explicit Extents(const Point3DDouble& point) { AddPoint(point); }

    void Reset() { *this = Extents(); }
    void AddPoint(const Point3DDouble& point);
    void AddPoint(const Point3DRandom& point) { AddPoint(point.values()); }

    bool IsEmpty() const { return empty; }
    const Point3DDouble& GetMinCorner() const { return minCorner; }
    const Point3DDouble& GetMaxCorner() const { return maxCorner; }
    Point3DDouble GetSize() const { return maxCorner - minCorner; }
    Point3DDouble GetCentre() const { return (minCorner + maxCorner) * 0.5; }
    double GetDiagonal() const { return GetSize().length(); }

    /// Scales the box about the origin by a positive factor.
    Extents& operator*=(double factor);

private:
    bool empty = true;
    Point3DDouble minCorner;
    Point3DDouble maxCorner;
};

} // namespace quintor
