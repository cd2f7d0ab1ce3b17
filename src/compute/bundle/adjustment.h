#pragma once

#include "compute/bundle/network.h"
#include "compute/bundle/pass_summary.h"
#include "compute/bundle/prior_response.h"
#include "compute/bundle/symmetric_factor.h"

#include <functional>
#include <optional>
#include <vector>

namespace quintor {

struct ReducedSystem;

/// Hears of each iteration, counted from 1, with its total error in whole thousandths. False stops the pass.
using IterationHook = std::function<bool(int iteration, int errorTimes1000)>;

/// The total error has settled when it changes by less than the tolerance and falls by at most a tenth of it.
/// Before the first iteration it counts as 0.
bool HasConverged(double previousError, double error, double tolerance);

/// The weighted root mean square of the residuals of all marks and priors, over twice the number of marks. Near 1 or
/// below when the a-priori deviations are realistic; not finite without marks.
double ComputeTotalError(Network& network);

/// The least-squares solution of a network by undamped Gauss-Newton steps. It works in place: after a failure the
/// network holds nothing of use. The user's stop passes through as a UserTerminatedException.
class Adjustment {
public:
    /// The summary follows the iterations, so that it also tells how far a failed pass came.
    Adjustment(Network& network, PassSummary& summary)
        : network(network), unknowns(network.ReducedUnknowns()), summary(summary)
    {}

    /// False when the iterations run out. Throws MathException for a singular system, for a total error that is not
    /// finite or beyond the hook's range, and when the hook, which may be empty, refuses.
    bool Iterate(int maxIterations, double tolerance, const IterationHook& hook);

    /// After Iterate: gives every unknown the variance of its solution. These follow from the a-priori deviations and
    /// the geometry alone, and are not scaled by the total error.
    ///
    /// False when the priors, not the marks, place a station or a point that is not a control point: where the
    /// solution follows a move of the priors beyond one similarity of the whole (compute/bundle/prior_response.h). The
    /// variances are written all the same, and the summary says which stations and points the priors placed.
    bool ComputeStatistics();

    /// After Iterate, before ComputeStatistics, which spends the last iteration's factor on the variances: what the
    /// priors place, rather than the marks.
    PriorResponse RespondToPriors() const;

private:
    double SolutionStep();
    ReducedSystem ReducePoints() const;
    void AddParameterPriors(ReducedSystem& system) const;
    void Factorise(ReducedNormals normalMatrix);
    void CorrectObjectPoints(const std::vector<double>& solution);
    void CorrectPhotosAndCameras(const std::vector<double>& solution);
    void ReportPriorResponse(const PriorResponse& response);
    void ComputePointVariances(const SymmetricInverse& q);

    Network& network;
    const std::vector<Unknown*> unknowns;
    std::optional<SymmetricFactor> normalFactor; ///< Of the last iteration, until the statistics.
    PassSummary& summary;
};

} // namespace quintor
