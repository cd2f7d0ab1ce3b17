/*
 * Builds matchers that reduce the found value to a single distance from a copy of the expected
 * one, so a mismatch reports how far off it was.
 */
#pragma once

#include "numerics/matrix3.h"
#include "numerics/points.h"

#include <gmock/gmock.h>

namespace quintor {

/// Matches a point no farther than `tolerance` from the expected one.
inline auto IsNear(const Point3DDouble& expected, double tolerance = 1e-12)
{
    const auto distance = [expected](const Point3DDouble& found) { return Distance(found, expected); };
    return testing::ResultOf("distance from " + testing::PrintToString(expected), distance, testing::Le(tolerance));
}

// Adds up the lengths of the three rows of the difference: an error of 1e-13 in one element of
// each row counts as 3e-13.
inline auto IsNear(const Matrix3& expected, double tolerance = 1e-12)
{
    const auto distance = [expected](const Matrix3& found) {
        const Matrix3 difference = found - expected;
        return difference.row(1).length() + difference.row(2).length() + difference.row(3).length();
    };
    return testing::ResultOf("distance from the expected matrix", distance, testing::Le(tolerance));
}

} // namespace quintor
