#pragma once

#include "model/project/statistics.h"
#include "numerics/units.h"

#include <vector>

namespace quintor {

/// Whether a figure is acceptable for processing: no, maybe, yes.
enum class Rating { Bad = 0, Weak = 1, Good = 2 };

struct RatedCount {
    int count = 0;
    Rating rating = Rating::Bad;
};

/// A figure over all photographs or all points, in whole numbers; all are -1 when there was nothing to measure.
struct RatedRange {
    int minimum = -1;
    int maximum = -1;
    int average = -1;
    Rating rating = Rating::Bad;
};

/// Some of the points that are marked on oriented photographs.
struct RatedShare {
    int count = 0;
    int percent = 0;
    Rating rating = Rating::Bad;
};

/// How well a project's photographs and marks are suited to processing.
struct AuditReport {
    RatedCount totalPoints; ///< Those marked on an oriented photograph.
    RatedCount totalPhotos;

    RatedRange pointsPerPhoto;
    RatedRange fiducialsPerPhoto; ///< Percent of the camera's fiducials that are marked.
    RatedRange photoCoverage;     ///< Percent of the photograph's area.

    RatedRange raysPerPoint;
    RatedRange angleAverage; ///< Degrees between a point's rays.
    RatedRange tightness;    ///< How far a point's rays miss each other, in percent of the object's size.
    RatedShare onePhotoPoints;
    RatedShare twoPhotoPoints;

    /// What the tightness is measured against, and the a-priori deviations are scaled by.
    ObjectSize objectSize;
    Units units; ///< The project's, in which lengths are shown.

    /// The numbers of the photographs left out as a block that shares too few points with the rest.
    std::vector<int> photosApart;

    /// The statuses that the audit has given.
    StatusCounts points;
    StatusCounts photos;

    int MultiPhotoPoints() const { return totalPoints.count - onePhotoPoints.count; }
};

} // namespace quintor
