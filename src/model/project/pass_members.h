#pragma once

// Which photographs and points take part in a pass of the adjustment, and what places its model. The audit decides by
// these what the marks can place, and the driver and the adjustment decide by them what they take, so that the blocks
// that the audit keeps are the ones that each pass places.

#include "model/audit_status.h"
#include "model/project/statistics.h"

namespace quintor {

/// A pass takes the good photographs and points, and the weak ones too unless they sit out the first of two passes.
/// The driver makes good the weak ones before a pass that takes them, so that the adjustment itself takes only the
/// good.
enum class PassMembers { Good, GoodAndWeak };

constexpr bool TakesPart(AuditStatus status, PassMembers members)
{
    return status == AuditStatus::Good || (status == AuditStatus::Weak && members == PassMembers::GoodAndWeak);
}

/// What a pass cannot place gets the best status that it does not take: the weak wait for the last pass, which takes
/// them; what even the last pass cannot place is not used.
constexpr AuditStatus StatusLeftOutOf(PassMembers members)
{
    return members == PassMembers::Good ? AuditStatus::Weak : AuditStatus::Unused;
}

/// Three control points fix the seven unknowns of a similarity, which a network without them leaves to its stations'
/// priors: with fewer the network is free.
constexpr int controlPointsToPlaceModel = 3;

/// With fewer good points a first pass over them alone would be no safer than one over all, and one pass takes all.
constexpr int pointsForTwoPasses = 15;

/// The weak points sit out the first pass unless the good points are too few, or are less than 40 % of all.
constexpr bool WeakPointsSitOutFirstPass(const StatusCounts& points)
{
    return points.good > pointsForTwoPasses && 2 * points.weak <= 3 * points.good;
}

} // namespace quintor
