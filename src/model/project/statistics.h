#pragma once

// What the statistics of a Project answer.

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

struct LocatableCounts {
    int fixed = 0;     ///< Processed points.
    int locatable = 0; ///< The others that can be located.
};

} // namespace quintor
