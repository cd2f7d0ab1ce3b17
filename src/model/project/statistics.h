#pragma once

// What the statistics of a Project answer.

#include "numerics/points.h"

namespace quintor {

/// Whole numbers, truncated unless said otherwise. All three are -1 when there is nothing to report.
struct Statistic {
    int minimum = -1;
    int maximum = -1;
    int average = -1;

    bool operator==(const Statistic&) const = default;
};

/// A statistic that also lowers the status of what it finds wanting.
struct Classification {
    Statistic statistic;
    int weakCount = 0;
};

/// The percentages are of the points that are marked on a photograph with a station.
struct FewRayCounts {
    int oneRayCount = 0;
    int oneRayPercent = 0;
    int twoRayCount = 0;
    int twoRayPercent = 0;
    int newlyWeakCount = 0;
};

struct StatusCounts {
    int good = 0;
    int weak = 0;
    int unused = 0;
};

struct ProjectStatusCounts {
    StatusCounts points; ///< Unused points count only when they are marked on a photograph with a station.
    StatusCounts photos;
};

/// How big the object is. Lengths in metres; a size is the diagonal of a box.
struct ObjectSize {
    double size = 0.0;     ///< What the audit and the adjustment go by; 0 when nothing tells.
    Point3DDouble shape;   ///< The width, depth and height of the box of the layout's shape; zero without one.
    double ofPoints = 0.0; ///< Of the box of the points that can be located; 0 without two of them.
    /// The shape and the points disagree by more than a factor of ten, so the points give the size: a shape typed in
    /// the wrong unit would otherwise shrink or swell every a-priori deviation and every tightness by that factor.
    bool shapeSetAside = false;
};

struct LocatableCounts {
    int fixed = 0;     ///< Processed points.
    int locatable = 0; ///< The others that can be located.
};

} // namespace quintor
