#pragma once

#include <vector>

namespace quintor {

/// How one pass of the adjustment went.
struct PassSummary {
    bool converged = false;
    int iterations = 0;
    /// The weighted root mean square of all residuals after the last iteration. Without unit.
    double totalError = 0.0;
    /// What the a-priori deviations, not the marks, placed, which fails the pass: the numbers of the photographs whose
    /// stations they placed, and the ids of the points other than control points. Only the last pass looks.
    std::vector<int> stationsHeld;
    std::vector<int> pointsHeld;
    /// The largest share of a move of the priors that any station or point followed beyond a similarity of the whole:
    /// near 0 where the marks place everything, near 1 where only the priors do. Only the last pass looks.
    double largestPriorShare = 0.0;
};

} // namespace quintor
