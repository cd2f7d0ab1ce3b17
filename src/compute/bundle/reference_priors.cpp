/*
 * Replaces the variances in a copy of a network with weak ones derived from its own extent, sums a
 * network's points into a reduced normal matrix, and solves with such a matrix after evening out
 * its diagonal. The extent is measured once, before any variance changes, and the values
 * themselves stay as they were. The scales found while the matrix is prepared for factoring are
 * kept, because each later solution needs them again.
 */
#include "compute/bundle/reference_priors.h"

#include "compute/bundle/point_equations.h"
#include "core/angles.h"
#include "core/for_each_step.h"
#include "core/texts/processing_texts.h"

#include <algorithm>
#include <cmath>

namespace quintor {
namespace {

/// The default deviations, of the stations and points as fractions of the object's size.
constexpr double stationDeviation = 0.7;
constexpr double angleDeviation = 8.0 * DegToRad;
constexpr double pointDeviation = 0.3;

/// The diagonal of the box round the points, or round the stations and points where the points have none.
double SizeOf(const Network& network)
{
    const auto diagonal = [](const std::vector<const UnknownTriple*>& positions) {
        if (positions.empty())
            return 0.0;
        Point3DDouble low = ValuesOf(*positions.front());
        Point3DDouble high = low;
        for (const UnknownTriple* position : positions) {
            const Point3DDouble x = ValuesOf(*position);
            for (int axis = 1; axis <= 3; ++axis) {
                low.element(axis) = std::min(low.element(axis), x.element(axis));
                high.element(axis) = std::max(high.element(axis), x.element(axis));
            }
        }
        return (high - low).length();
    };
    std::vector<const UnknownTriple*> positions;
    for (const NetworkPoint& point : network.points)
        positions.push_back(&point.position);
    if (const double size = diagonal(positions); size > 0.0)
        return size;
    // The points stay in the list, so a single point, whose own box has no extent, still widens
    // the box round the stations.
    for (const NetworkPhoto& photo : network.photos)
        positions.push_back(&photo.position);
    const double size = diagonal(positions);
    // A size of zero would give variances of zero, so 1 stands in.
    return size > 0.0 ? size : 1.0;
}

// Dividing by the scale of 1e-3 makes the variance 1000 times larger: a size of 10 gives a station
// deviation of 7 and a variance of 49 / 0.001 = 49000. Fixed unknowns keep theirs.
void GiveDeviation(UnknownTriple& triple, double deviation)
{
    for (Unknown& unknown : triple)
        if (!unknown.fixed)
            unknown.variance = deviation * deviation / referenceWeightScale;
}

} // namespace

ReducedNormals NormalMatrixOf(Network& network)
{
    ReducedSystem system(network.ReducedSize());
    PointEquations equations(network);
    ForEachStep(texts::stageBuildEquations, network.points, [&](const NetworkPoint& point) {
        equations.Build(point);
        equations.AddTo(system);
    });
    const std::vector<Unknown*> unknowns = network.ReducedUnknowns();
    for (int i = 0; i < std::ssize(unknowns); ++i)
        system.normalMatrix.element(i + 1, i + 1) += unknowns[i]->Weight();
    // A member of a local object is not moved by a plain return, which would copy the whole
    // matrix.
    return std::move(system.normalMatrix);
}

Network WithReferencePriors(const Network& network)
{
    Network reference = network;
    const double size = SizeOf(network);
    for (NetworkPhoto& photo : reference.photos) {
        GiveDeviation(photo.angles, angleDeviation);
        GiveDeviation(photo.position, stationDeviation * size);
    }
    for (NetworkPoint& point : reference.points)
        if (!point.control)
            GiveDeviation(point.position, pointDeviation * size);
    return reference;
}

// `scales` is declared before `factor`, so it already exists when Scaled fills it here; the order
// of the two members must stay.
ScaledFactor::ScaledFactor(ReducedNormals normals, int multiplierRows)
    : factor(Scaled(std::move(normals)), multiplierRows)
{}

ReducedNormals ScaledFactor::Scaled(ReducedNormals normals)
{
    const int order = normals.rows();
    scales.resize(order);
    for (int i = 1; i <= order; ++i) {
        // The multipliers' own block is negative; one without any entry stays as it is, to be found singular.
        const double diagonal = std::abs(normals.element(i, i));
        scales[i - 1] = diagonal > 0.0 && std::isfinite(diagonal) ? 1.0 / std::sqrt(diagonal) : 1.0;
    }
    // Needs all scales first, since row i also uses those of later columns. Only the upper half is
    // visited, as both halves share storage and would be scaled twice. Diagonals 4 and 9 with 3
    // between them become 1, 1 and 3 / (2 * 3) = 0.5.
    for (int i = 1; i <= order; ++i) {
        const double scale = scales[i - 1];
        normals.VisitRow(i, i, order - i + 1, [&](double* at, int done, int size) {
            for (int k = 0; k < size; ++k)
                at[-k] *= scale * scales[i - 1 + done + k];
        });
    }
    return normals;
}

// For the single equation 4 x = 8 the scale is 0.5: the right-hand side becomes 4, the scaled
// solution 4, and x = 2.
std::vector<double> ScaledFactor::Solve(std::vector<double> rightHandSide) const
{
    for (std::size_t i = 0; i < rightHandSide.size(); ++i)
        rightHandSide[i] *= scales[i];
    std::vector<double> solution = factor.Solve(std::move(rightHandSide));
    for (std::size_t i = 0; i < solution.size(); ++i)
        solution[i] *= scales[i];
    return solution;
}

} // namespace quintor
