#pragma once

#include "compute/bundle/network.h"
#include "compute/bundle/pass_summary.h"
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
    /// False when the priors held a station, or a point that is not a control point, where it was. With W the weight
    /// of an unknown's prior and N what the marks tell of it, its solution has the variance 1 / (W + N), and W times
    /// that variance is the prior's share in what is known of the unknown. At 0.999 or more the marks told less than a
    /// thousandth of what the prior did: they could not move the unknown, and a solution that looks converged merely
    /// repeats the approximations. That happens when the deviations shrink to nothing, as for an object of no size.
    /// Realistic deviations stay far from it: a share reaches about a half where the marks tell two unknowns apart no
    /// better than the priors do, as omega and kappa of a camera that looks along the X axis, and comes near 1 only
    /// for an unknown of which the marks say nothing. The control points are left out, since holding them is what
    /// their priors are for, and so are the fixed unknowns and the cameras, which the settings may hold on purpose.
    /// The variances are written all the same, and the summary says which stations and points the priors held.
    bool ComputeStatistics();

private:
    double SolutionStep();
    ReducedSystem ReducePoints() const;
    void AddParameterPriors(ReducedSystem& system) const;
    void Factorise(SymMatrixDouble normalMatrix);
    void CorrectObjectPoints(const std::vector<double>& solution);
    void CorrectPhotosAndCameras(const std::vector<double>& solution);
    /// Lists in the summary the points that a prior held; see ComputeStatistics.
    void ComputePointVariances(const SymMatrixDouble& q);

    Network& network;
    const std::vector<Unknown*> unknowns;
    std::optional<SymmetricFactor> normalFactor; ///< Of the last iteration.
    PassSummary& summary;
};

} // namespace quintor
