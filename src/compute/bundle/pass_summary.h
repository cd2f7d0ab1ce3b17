#pragma once

namespace quintor {

/// How one pass of the adjustment went.
struct PassSummary {
    bool converged = false;
    int iterations = 0;
    /// The weighted root mean square of all residuals after the last iteration. Without unit.
    double totalError = 0.0;
};

} // namespace quintor
