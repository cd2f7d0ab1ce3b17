#pragma once

#include "core/text.h"
#include "dialogs/photo_windows.h"
#include "numerics/points.h"

#include <optional>
#include <string>
#include <vector>

namespace quintor {

class Project;

/// What can be read off a few points, in the user's coordinate system and the project's unit.
struct Measurement {
    template <class Value>
    struct Reading {
        Value value;
        bool processed; ///< False when any point involved is only approximated.
    };

    /// One for each point; empty where the point cannot be located or transformed.
    std::vector<std::optional<Reading<Point3DDouble>>> positions;
    std::optional<Reading<double>> distance; ///< Of exactly two located points.
    std::optional<Reading<double>> area;     ///< Of the triangle of exactly three.
};

Measurement MeasurePoints(const Project& project, const ObjectPoints& points);

Text ScaleStatus(const Project& project);

} // namespace quintor
