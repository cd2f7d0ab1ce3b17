#pragma once

#include <vector>

namespace quintor {

/// How one pass of the adjustment went.
struct PassSummary {
    bool converged = false;
    int iterations = 0;
    /// The weighted root mean square of all residuals after the last iteration. Without unit.
    double totalError = 0.0;
    /// What the a-priori deviations alone placed, which fails the pass: the numbers of the photographs whose stations
    /// they held, and the ids of the points other than control points. Only the last pass looks.
    std::vector<int> stationsHeld;
    std::vector<int> pointsHeld;
};

} // namespace quintor
