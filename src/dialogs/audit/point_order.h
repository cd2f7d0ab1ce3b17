#pragma once

#include "dialogs/photo_windows.h"

namespace quintor {

/// The order in which the point audit visits points.
struct PointOrder {
    enum class Key { Id = 0, PhotoCount = 1, Tightness = 2, Angle = 3 };

    Key key = Key::Id;
    bool largestFirst = false;

    bool operator==(const PointOrder&) const = default;
};

/// Those of the points that are marked on a photograph, in that order; equal ones keep their places in either
/// direction. A point whose tightness or angle cannot be computed counts as the smallest. The user can quit it.
ObjectPoints SortAuditPoints(const ObjectPoints& points, PointOrder order);

} // namespace quintor
