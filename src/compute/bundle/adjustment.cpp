/*
 * Solves the network by repeated least-squares steps and then derives the variances of the
 * solution. Each step reduces the object points out of the normal equations one by one, solves the
 * smaller system left for the photographs and cameras, and uses that solution to correct the
 * points before the remaining unknowns. Values change in place in the network, while the summary
 * records progress as it happens. The factor of the latest step is the state that links the two
 * phases: the iterations leave it behind, and the statistics consume it.
 */
#include "compute/bundle/adjustment.h"

#include "compute/bundle/mark_model.h"
#include "compute/bundle/point_equations.h"
#include "compute/bundle/reference_priors.h"
#include "core/check.h"
#include "core/for_each_step.h"
#include "core/messages.h"
#include "core/progress.h"
#include "core/texts/processing_texts.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace quintor {
namespace {

// Cuts off rather than rounds, so 1.2346 becomes 1234. The range is tested before the cast,
// because converting a double that does not fit an int is undefined.
int ToThousandths(double error)
{
    const double thousandths = RequireFinite(error) * 1000.0;
    if (thousandths > std::numeric_limits<int>::max())
        throw MathException(MathException::Code::Overflow);
    return static_cast<int>(thousandths);
}

double Square(double value)
{
    return value * value;
}

} // namespace

// A rise counts as settled too if it is small enough. With a tolerance of 0.1, going from 1.500 to
// 1.495 converges, and so does going from 1.50 to 1.55; going from 1.50 to 1.45 does not, since a
// fall of 0.05 exceeds 0.01 and promises further gain.
bool HasConverged(double previousError, double error, double tolerance)
{
    const double fall = previousError - error;
    return std::abs(fall) < tolerance && fall <= tolerance / 10.0;
}

double ComputeTotalError(Network& network)
{
    Progress progress(texts::stageCalculateErrors, 1, 3);
    double sum = 0.0;
    double redundancy = 0.0;

    // Built afresh at each call, since the models must reflect the values just corrected; marks
    // find theirs by the photograph's index.
    const std::vector<MarkModel> models = MarkModelsOf(network);
    for (const NetworkPoint& point : network.points) {
        for (const NetworkMark& mark : point.marks) {
            const Point2DDouble misclosure = models[mark.photo].MarkMisclosure(mark, point.position);
            sum += misclosure.scaledBy(misclosure).dot(models[mark.photo].MarkWeights(mark));
            redundancy += 2.0; // Every unknown is matched by its prior.
        }
    }
    progress.Step(1);

    // Point coordinates are not among the reduced unknowns, so their priors are added here and the
    // others below, none of them twice.
    for (const NetworkPoint& point : network.points)
        for (const Unknown& coordinate : point.position)
            sum += network.PointWeight(coordinate) * Square(coordinate.Residual());
    progress.Step(2);

    for (const Unknown* unknown : network.ReducedUnknowns())
        sum += unknown->Weight() * Square(unknown->Residual());
    progress.Step(3);

    // With 50 marks the divisor is 100, so a weighted sum of 64 gives 0.8.
    return std::sqrt(sum / redundancy);
}

// At least one step is taken, whatever the maximum. As the error before it counts as 0, a first
// error of 0.05 already converges under a tolerance of 0.1.
bool Adjustment::Iterate(int maxIterations, double tolerance, const IterationHook& hook)
{
    Progress attempts(texts::stageAttempt, 1, maxIterations);
    do {
        const double previousError = summary.totalError;
        // Counted before the step, so that a step that throws is reported under its own number.
        ++summary.iterations;
        summary.totalError = SolutionStep();

        // Needed even without a hook, for it ends the pass on an error that is not finite, which
        // could never pass the convergence test.
        const int errorTimes1000 = ToThousandths(summary.totalError);
        if (hook && !hook(summary.iterations, errorTimes1000))
            throw MathException(MathException::Code::Unknown);
        summary.converged = HasConverged(previousError, summary.totalError, tolerance);
        attempts.Step(summary.iterations);
    } while (!summary.converged && summary.iterations < maxIterations);
    return summary.converged;
}

double Adjustment::SolutionStep()
{
    Progress progress(texts::stageSolutionStep, 1, 9);
    // Frees the previous factor before the new matrix is built, so that the two never occupy
    // memory together.
    normalFactor.reset();
    progress.Step(1);
    ReducedSystem system = ReducePoints();
    progress.Step(2);
    AddParameterPriors(system);
    progress.Step(3);
    Factorise(std::move(system.normalMatrix));
    progress.Step(4);
    const std::vector<double> solution = normalFactor->Solve(std::move(system.rightHandSide));
    progress.Step(5);
    CorrectObjectPoints(solution); // First, while the photographs still have the values of the equations.
    progress.Step(6);
    CorrectPhotosAndCameras(solution);
    progress.Step(8);
    const double totalError = ComputeTotalError(network);
    progress.Step(9);
    return totalError;
}

ReducedSystem Adjustment::ReducePoints() const
{
    ReducedSystem system(network.ReducedSize());
    PointEquations equations(network);
    ForEachStep(texts::stageBuildEquations, network.points, [&](const NetworkPoint& point) {
        equations.Build(point);
        equations.AddTo(system);
    });
    return system;
}

// The residual is prior minus value, and solutions are later subtracted. For a value of 5, a prior
// of 3 and a weight of 4, the diagonal gains 4 and the right-hand side 8; alone, these give a
// solution of 2, which brings the value back to 3.
void Adjustment::AddParameterPriors(ReducedSystem& system) const
{
    for (int i = 0; i < std::ssize(unknowns); ++i) {
        system.normalMatrix.element(i + 1, i + 1) += unknowns[i]->Weight();
        system.rightHandSide[i] -= unknowns[i]->Weight() * unknowns[i]->Residual();
    }
}

void Adjustment::Factorise(ReducedNormals normalMatrix)
{
    try {
        normalFactor.emplace(std::move(normalMatrix), network.ConstraintCount());
    } catch (const SingularMatrixException& singular) {
        // The failing row names the unknown that is left undetermined; the exception then goes on
        // to end the pass.
        DebugTrace("The normal equations do not determine the " + network.DescribeUnknown(singular.GetRow()));
        throw;
    }
}

void Adjustment::CorrectObjectPoints(const std::vector<double>& solution)
{
    // Building a point's equations again is cheap beside their reduction, and keeps memory free of the points.
    PointEquations equations(network);
    ForEachStep(texts::stagePointCorrections, network.points, [&](NetworkPoint& point) {
        equations.Build(point);
        const Point3DDouble correction = equations.Correction(solution);
        for (int axis = 0; axis < 3; ++axis)
            point.position[axis].value -= correction.element(axis + 1);
    });
}

void Adjustment::CorrectPhotosAndCameras(const std::vector<double>& solution)
{
    for (std::size_t i = 0; i < unknowns.size(); ++i)
        unknowns[i]->value -= solution[i];

    // A camera that looks along the X axis turns about one line by omega and by kappa, and a step may add whole turns
    // to both. Their residuals do not count them; the values lose them too, so that they stay near their priors.
    for (NetworkPhoto& photo : network.photos)
        for (Unknown& angle : photo.angles)
            angle.value = angle.prior - angle.Residual();
}

bool Adjustment::ComputeStatistics()
{
    QUINTOR_CHECK(normalFactor.has_value());
    // The test of what the priors place is taken while the unknowns hold the variances of their priors, and made
    // once the inverse has given back its memory: its own factor is as large.
    Network reference = WithReferencePriors(network);
    {
        Progress progress(texts::stageCalcStats, 1, 3);
        const SymmetricInverse q = std::move(*normalFactor).Inverse(); // In the factor's place, which it spends.
        normalFactor.reset();
        progress.Step(1);

        // Rounding can push a tiny variance below zero, which is raised to 0; a figure that is not
        // finite is refused first.
        for (int i = 0; i < std::ssize(unknowns); ++i)
            unknowns[i]->variance = std::max(RequireFinite(q.element(i + 1, i + 1)), 0.0);
        progress.Step(2);
        ComputePointVariances(q);
        progress.Step(3);
    }
    ReportPriorResponse(RespondToReferencePriors(std::move(reference)));
    return summary.stationsHeld.empty() && summary.pointsHeld.empty();
}

PriorResponse Adjustment::RespondToPriors() const
{
    // The factor is not used here. Its presence shows that ComputeStatistics has not yet replaced
    // the variances of the priors.
    QUINTOR_CHECK(normalFactor.has_value());
    return quintor::RespondToPriors(network);
}

void Adjustment::ReportPriorResponse(const PriorResponse& response)
{
    summary.stationsHeld = response.stations;
    summary.pointsHeld = response.points;
    summary.largestPriorShare = response.largestShare;
    // Only what there is: an empty list has no first number to name.
    std::vector<std::string> placed;
    if (!response.stations.empty())
        placed.push_back(fmt::format("{} stations, the first that of photograph {}", response.stations.size(),
                                     response.stations.front()));
    if (!response.points.empty())
        placed.push_back(fmt::format("{} points, the first point {}", response.points.size(), response.points.front()));
    if (!placed.empty())
        DebugTrace(fmt::format("The priors, not the marks, place {}; the largest share of their moves that the "
                               "solution followed is {:.3f}",
                               fmt::join(placed, " and "), response.largestShare));
}

// Unlike the reduced unknowns, a point loses all three variances when one is negative: 2e-6, -1e-9
// and 3e-6 are stored as three zeros, since the same rounding puts the other two in doubt.
void Adjustment::ComputePointVariances(const SymmetricInverse& q)
{
    PointEquations equations(network);
    ForEachStep(texts::stagePointStats, network.points, [&](NetworkPoint& point) {
        equations.Build(point);
        const Point3DDouble variances = equations.Variances(q);
        const bool lostInRounding = std::ranges::min(variances) < 0.0;
        for (int axis = 0; axis < 3; ++axis)
            point.position[axis].variance = lostInRounding ? 0.0 : RequireFinite(variances.element(axis + 1));
    });
}

} // namespace quintor
