#pragma once

// The network of a pass with priors of fixed weight, against which the test of what the priors place
// (prior_response.h) is made, and the factor of its normal equations.
//
// The stations and the points but the control points get the deviations that a project of the network's size has by
// default, with weights `referenceWeightScale` times theirs; the cameras and the control points keep their own, since
// the settings may hold the former on purpose and the latter are meant to hold the model. So the test sees the same
// weights whatever deviations the user set, 1 mm or 1 m.
//
// Such light priors make the matrix ill-conditioned: its condition grows as the reciprocal of the scale, and a row's
// diagonal is mostly what the marks tell. So it is scaled to a unit diagonal before it is factored, D N D with D the
// reciprocal roots of the diagonal, and solved as D (D N D)⁻¹ D.

#include "compute/bundle/network.h"
#include "compute/bundle/symmetric_factor.h"

#include <vector>

namespace quintor {

/// Of the weights of the reference priors against those of the default deviations.
inline constexpr double referenceWeightScale = 1e-3;

/// The network, at its current values, with the reference priors.
Network WithReferencePriors(const Network& network);

/// The reduced normal matrix of the network at its current values, with the priors, as the adjustment builds it; the
/// network is not changed. Throws MathException for a point that its marks and prior do not determine.
ReducedNormals NormalMatrixOf(Network& network);

/// The factor of a reduced normal matrix, scaled as above.
class ScaledFactor {
public:
    /// Throws SingularMatrixException.
    ScaledFactor(ReducedNormals normals, int multiplierRows);

    std::vector<double> Solve(std::vector<double> rightHandSide) const;

private:
    /// Gives the normal matrix a unit diagonal, and `scales` the factors that did it.
    ReducedNormals Scaled(ReducedNormals normals);

    std::vector<double> scales;
    SymmetricFactor factor;
};

} // namespace quintor
