/*
 * Checks the bundle adjustment from the outside: its steps and variances against a dense solution
 * of the same normal equations, then its convergence rule, its failures, and the shares by which
 * it tells what only the priors hold in place. Most tests take a Network from NetworkOf, spoil or
 * rescale it, and hand it to an Adjustment, which works on that network in place and reports to a
 * PassSummary. Whatever a test wants to compare with must therefore be copied or computed before
 * the next call to Iterate.
 */
#include "compute/bundle/adjustment.h"

#include "compute/audit/audit.h"
#include "compute/bundle/mark_model.h"
#include "compute/bundle/project_network.h"
#include "compute/project_variances.h"
#include "core/angles.h"
#include "model/cameras/orientation.h"
#include "model/project/project.h"
#include "numerics/matrix.h"
#include "support/scenes/synthetic_scene.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <cmath>
#include <numbers>

namespace quintor {
namespace {

// The project is local and gone on return, so the tests work on the returned Network alone.
// Statuses, variances and approximations come first, because the network is drawn from what the
// project holds by then.
Network NetworkOf(const SceneOptions& options, Calibration calibration, bool freeNetwork)
{
    const auto project = MakeScene(options).project;
    ResetStatuses(*project);
    ProjectVariances().AssignVariances(*project);
    project->ComputeApproximations();
    return ProjectNetwork(*project, calibration, freeNetwork).GetNetwork();
}

/// The textbook normal equations of all unknowns at once, without elimination: those of the reduced system, then the
/// points, then the multipliers.
class FullSystem {
public:
    // Linearises at the values the network has now. The matrix and the right side stay frozen
    // there, while At() goes on reading the live network, so the order of constructing this and
    // calling Iterate decides what a comparison means.
    explicit FullSystem(Network& network) : unknowns(network.ReducedUnknowns())
    {
        const int firstPoint = Count();
        for (NetworkPoint& point : network.points)
            for (Unknown& coordinate : point.position)
                unknowns.push_back(&coordinate);
        const int order = Count() + network.ConstraintCount();
        normals = MatrixDouble(order, order);
        rightHandSide.resize(order);

        // Each prior counts as a direct observation of its unknown, with the coefficient 1. A
        // residual of 0.02 at weight 100 adds 100 to the diagonal and -2 to the right side. Point
        // coordinates take their weight from the network instead of from the unknown itself.
        for (int i = 0; i < Count(); ++i) {
            const double weight = i < firstPoint ? unknowns[i]->Weight() : network.PointWeight(*unknowns[i]);
            Observe({{i, 1.0}}, -unknowns[i]->Residual(), weight);
        }
        for (int i = 0; i < std::ssize(network.points); ++i)
            AddPoint(network, network.points[i], firstPoint + 3 * i);
        Invert();
    }

    int Count() const { return static_cast<int>(unknowns.size()); }
    const Unknown& At(int i) const { return *unknowns[i]; }
    double Variance(int i) const { return normals.element(i + 1, i + 1); }

    // One row of the inverse times the right side. The multipliers can be left out of the sum, as
    // Observe is never given their rows and their right side stays zero. The caller subtracts the
    // result from the value.
    double Correction(int i) const
    {
        double sum = 0.0;
        for (int j = 0; j < Count(); ++j)
            sum += normals.element(i + 1, j + 1) * rightHandSide[j];
        return sum;
    }

private:
    // Adds the weighted product of the row with itself, so the matrix stays symmetric. The row {0:
    // 2, 3: 1} with weight 10 and misclosure 0.5 adds 40, 20, 20 and 10 where rows and columns 0
    // and 3 cross, and 10 and 5 to the right side.
    void Observe(const std::vector<std::pair<int, double>>& row, double misclosure, double weight)
    {
        for (const auto& [i, a] : row) {
            rightHandSide[i] += a * weight * misclosure;
            for (const auto& [j, b] : row)
                normals.element(i + 1, j + 1) += a * weight * b;
        }
    }

    void AddPoint(const Network& network, const NetworkPoint& point, int first)
    {
        for (const NetworkMark& mark : point.marks) {
            const MarkModel model = MarkModelsOf(network)[mark.photo];
            const MarkEquations equations = model.MarkPartials(mark, point.position, network.calibration);
            for (int axis = 1; axis <= 2; ++axis) {
                std::vector<std::pair<int, double>> row;
                const auto take = [&](int index, int count, const Point2DDouble* columns) {
                    for (int i = 0; i < count; ++i)
                        row.emplace_back(index + i, columns[i].element(axis));
                };
                take(mark.photo * network.PhotoUnknowns(), network.PhotoUnknowns(), equations.byPhoto.data());
                // The partials for the calibration follow the six of the orientation in byPhoto. A
                // shared camera has its own block behind all photographs; where
                // CalibrationUnknowns() is zero this adds nothing.
                take(network.PhotoUnknownTotal(), network.CalibrationUnknowns(), &equations.byPhoto[6]);
                take(first, 3, equations.byPoint.data());
                Observe(row, equations.misclosure.element(axis), model.MarkWeights(mark).element(axis));
            }
        }
        const Point3DDouble p = ValuesOf(point.position);
        const Point3DDouble x(1, 0, 0), y(0, 1, 0), z(0, 0, 1);
        // The seven motions that leave the images as they are: three shifts, three turns and a
        // change of scale. For p = (2, 3, 4) the turn about x moves the point by (0, -4, 3).
        // ConstraintCount() must not exceed the seven entries here.
        const std::array motions{x, y, z, x.cross(p), y.cross(p), z.cross(p), p};
        // Written on both sides of the diagonal for symmetry. With these rows the corrections of
        // the points, taken together, hold no shift, turn or scale.
        for (int k = 0; k < network.ConstraintCount(); ++k)
            for (int axis = 1; axis <= 3; ++axis)
                normals.element(Count() + k + 1, first + axis) = normals.element(first + axis, Count() + k + 1) =
                    motions[k].element(axis);
    }

    /// With the diagonal scaled to 1 meanwhile, since the general inversion judges pivots by their absolute size.
    void Invert()
    {
        // The multipliers have zeros on the diagonal and so no size of their own to scale by; they
        // get a fixed factor.
        std::vector<double> scale(normals.rows(), 1e3);
        for (int i = 0; i < Count(); ++i)
            scale[i] = 1.0 / std::sqrt(normals.element(i + 1, i + 1));
        // Scaling with the same factors before and after gives back the inverse of the unscaled
        // matrix: an element of 4 has the factor 0.5, becomes 1, inverts to 1, and is scaled to
        // 0.25.
        const auto applyScale = [&] {
            for (int i = 0; i < normals.rows(); ++i)
                for (int j = 0; j < normals.rows(); ++j)
                    normals.element(i + 1, j + 1) *= scale[i] * scale[j];
        };
        applyScale();
        EXPECT_TRUE(normals.invert());
        applyScale();
    }

    // Pointers into the caller's network, not owned: it must outlive this object, and its vector
    // of points must not be resized meanwhile.
    std::vector<Unknown*> unknowns;
    MatrixDouble normals;
    std::vector<double> rightHandSide;
};

TEST(Adjustment, StepsAndVariancesAreThoseOfTheFullNormalEquations)
{
    for (const Calibration calibration : {Calibration::None, Calibration::Self, Calibration::Camera}) {
        for (const bool freeNetwork : {true, false}) {
            SCOPED_TRACE(testing::Message() << "calibration " << int(calibration) << ", free " << freeNetwork);
            Network network = NetworkOf({.photos = 4,
                                         .points = 12,
                                         .marksPerPoint = 3,
                                         .controlPoints = 3,
                                         .noise = 1.0,
                                         .positionError = 0.01,
                                         .angleError = 1.0},
                                        calibration, freeNetwork);
            PassSummary summary;
            Adjustment adjustment(network, summary);
            adjustment.Iterate(1, 0.0, {}); // Away from the priors, so that their residuals count too.

            // Must stand between the two calls to Iterate: it needs the state from which the next
            // step starts, and the expected values are worked out before that step overwrites
            // them.
            const FullSystem step(network);
            std::vector<double> expected(step.Count());
            for (int i = 0; i < step.Count(); ++i)
                expected[i] = step.At(i).value - step.Correction(i);
            adjustment.Iterate(2, 0.0, {});
            // The tolerance goes by each unknown's own deviation, so that angles and lengths are
            // judged alike: a deviation of 0.002 allows 2e-8.
            for (int i = 0; i < step.Count(); ++i)
                ASSERT_NEAR(step.At(i).value, expected[i], 1e-5 * std::sqrt(step.Variance(i))) << "unknown " << i;

            ASSERT_TRUE(adjustment.Iterate(20, 1e-9, {}));
            // Set up before ComputeStatistics, which leaves its results in the variance members,
            // where a network otherwise carries the variances of its priors.
            const FullSystem solved(network);
            adjustment.ComputeStatistics();
            for (int i = 0; i < solved.Count(); ++i)
                ASSERT_NEAR(solved.At(i).variance / solved.Variance(i), 1.0, 1e-4) << "unknown " << i;
        }
    }
}

TEST(Adjustment, ConvergesWhenTheErrorBarelyFallsOrRisesALittle)
{
    // Previous error, present error and limit. Against a limit of 1.0 a rise of 0.9 or 0.5 still
    // counts as converged and one of exactly 1.0 does not; a fall of 0.05 does, one of 0.5 does
    // not, so falls are held to a narrower bound than rises.
    EXPECT_TRUE(HasConverged(0.0, 0.9, 1.0));
    EXPECT_TRUE(HasConverged(3.0, 2.95, 1.0));
    EXPECT_TRUE(HasConverged(2.0, 2.5, 1.0));
    EXPECT_FALSE(HasConverged(0.0, 1.0, 1.0));
    EXPECT_FALSE(HasConverged(2.0, 1.5, 1.0));
}

TEST(Adjustment, FailsWhereThereIsNoAnswerOrTheHookRefuses)
{
    const std::pair<const char*, std::function<void(Network&)>> faults[] = {
        {"a point with one ray", [](Network& n) { n.points[3].marks.resize(1); }},
        {"points on one line",
         [](Network& n) {
             // Assigns whole unknowns, not just their values, and leaves every point on the line x
             // = y = z.
             for (NetworkPoint& point : n.points)
                 point.position[1] = point.position[2] = point.position[0];
         }},
        {"no marks",
         [](Network& n) {
             n.freeNetwork = false;
             for (NetworkPoint& point : n.points)
                 point.marks.clear();
         }},
        {"a point on a station", [](Network& n) { n.points[0].position = n.photos[0].position; }},
        {"an error beyond the hook's range", [](Network& n) { n.photos[0].camera[interior::K2].value = 1e3; }},
    };
    const Network sound = NetworkOf({.points = 10}, Calibration::None, true);
    for (const auto& [name, spoil] : faults) {
        Network network = sound;
        spoil(network);
        PassSummary summary;
        EXPECT_THROW(Adjustment(network, summary).Iterate(1, 1.0, {}), MathException) << name;
    }

    Network network = sound;
    PassSummary summary;
    // By returning false the hook ends the iteration with an exception, and the summary, which
    // outlives the temporary Adjustment, must not claim success.
    EXPECT_THROW(Adjustment(network, summary).Iterate(15, 1.0, [](int, int) { return false; }), MathException);
    EXPECT_FALSE(summary.converged);
}

// A point whose approximation lies nearly level with a camera, beside it, has derivatives there that dwarf all else
// in its equations; its share of the reduced matrix is the small difference of two huge ones, and must stay positive
// semi-definite lest the sound network be called singular.
TEST(Adjustment, TakesAPointLevelWithACameraWithoutCallingTheEquationsSingular)
{
    const Network sound = NetworkOf({.photos = 8, .points = 60, .noise = 0.5}, Calibration::None, true);
    // With the point 2 m to the side, these depths put it 20, 67 and 200 times its depth off the
    // axis, the last about 89.7 degrees from it.
    for (const double depth : {1e-1, 3e-2, 1e-2}) {
        Network network = sound;
        const NetworkPhoto& photo = network.photos[0];
        const Matrix3 rotation = RotationFromAngles(ValuesOf(photo.angles));
        // The first row of the rotation is the camera's x axis in object space and the third its z
        // axis, which points backwards; hence the minus for a point in front.
        const Point3DDouble beside = ValuesOf(photo.position) + rotation.row(1) * 2.0 - rotation.row(3) * depth;
        for (int axis = 0; axis < 3; ++axis)
            network.points[0].position[axis].value = beside.element(axis + 1);
        PassSummary summary;
        EXPECT_NO_THROW(Adjustment(network, summary).Iterate(1, 1.0, {})) << "at " << depth << " m in front";
    }
}

TEST(Adjustment, CountsNoWholeTurnsAgainstThePriorsOfTheAngles)
{
    const Network sound = NetworkOf({.points = 10, .noise = 0.5, .angleError = 2.0}, Calibration::None, true);
    Network turned = sound;
    // Whole turns leave the rotation as it is, so the marks fit equally well, and only the
    // residuals against the priors could raise the total error.
    turned.photos[0].angles[0].value += 2.0 * std::numbers::pi;
    turned.photos[1].angles[2].value -= 4.0 * std::numbers::pi;

    PassSummary expected;
    PassSummary found;
    Network reference = sound;
    Adjustment(reference, expected).Iterate(1, 0.0, {});
    Adjustment(turned, found).Iterate(1, 0.0, {});
    EXPECT_NEAR(found.totalError, expected.totalError, 1e-9);
    for (const NetworkPhoto& photo : turned.photos)
        for (const Unknown& angle : photo.angles)
            EXPECT_LE(std::abs(angle.Residual()), std::numbers::pi);
}

/// Solved, and what the priors place.
PriorResponse SolvedResponse(Network& network)
{
    PassSummary summary;
    Adjustment adjustment(network, summary);
    // A function with a return value cannot use ASSERT_TRUE, so a network that fails to converge
    // is reported and still evaluated.
    EXPECT_TRUE(adjustment.Iterate(20, 0.01, {}));
    return adjustment.RespondToPriors();
}

TEST(PriorResponse, SoundNetworksFollowTheirPriorsByAFewThousandthsAtMost)
{
    const SceneOptions rough{.points = 40, .noise = 0.5, .positionError = 0.1, .angleError = 6.0};
    // At phi of 90 degrees the priors split the turn between omega and kappa, which turns nothing.
    std::vector<Point3DDouble> alongX{{-1, 0, 0}};
    // Five more viewpoints on an arc from -60 to 60 degrees, the first of them (-0.87, -0.5, 0.2).
    for (int i = 1; i < 6; ++i)
        alongX.emplace_back(std::sin((i * 30.0 - 90.0) * DegToRad), -std::cos((i * 30.0 - 90.0) * DegToRad), 0.2);
    const struct {
        const char* name;
        SceneOptions options;
        Calibration calibration;
        bool freeNetwork;
    } cases[] = {
        {"a free network", rough, Calibration::None, true},
        {"control points", {.points = 40, .controlPoints = 4, .noise = 0.5}, Calibration::None, false},
        {"a weak ring", {.photos = 8, .points = 40, .marksPerPoint = 3, .noise = 0.5}, Calibration::None, true},
        {"a facade", {.object = SceneObject::Facade, .points = 60, .noise = 0.5}, Calibration::None, true},
        {"a camera along the X axis", {.points = 40, .noise = 0.5, .viewpoints = alongX}, Calibration::None, true},
        {"self-calibration", {.points = 60, .noise = 0.5}, Calibration::Self, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Network network = NetworkOf(c.options, c.calibration, c.freeNetwork);
        const PriorResponse response = SolvedResponse(network);
        EXPECT_LT(response.largestShare, sizeableShare / 5.0);
        EXPECT_TRUE(response.stations.empty());
        EXPECT_TRUE(response.points.empty());
    }
}

TEST(PriorResponse, LeavesFixedUnknownsAlone)
{
    // Nothing pulls on them, so that they would follow any move of their priors.
    Network network = NetworkOf({.points = 20, .noise = 0.5}, Calibration::None, true);
    // One photograph keeps its position free and the other its angles, so both have fixed and free
    // unknowns side by side.
    for (UnknownTriple* triple : {&network.photos[1].angles, &network.photos[2].position})
        for (Unknown& unknown : *triple)
            unknown.fixed = true;
    const PriorResponse response = SolvedResponse(network);
    EXPECT_THAT(response.stations, testing::IsEmpty());
    EXPECT_THAT(response.points, testing::IsEmpty());
    EXPECT_LT(response.largestShare, sizeableShare / 5.0);
}

TEST(PriorResponse, NamesAStationOrPointThatOnlyItsPriorsPlace)
{
    // Two points give four equations for the six unknowns of a station.
    Network photoOfTwoPoints = NetworkOf({.points = 20, .noise = 0.5}, Calibration::None, true);
    for (int i = 2; i < std::ssize(photoOfTwoPoints.points); ++i)
        std::erase_if(photoOfTwoPoints.points[i].marks, [](const NetworkMark& mark) { return mark.photo == 2; });
    PriorResponse response = SolvedResponse(photoOfTwoPoints);
    EXPECT_THAT(response.stations, testing::ElementsAre(photoOfTwoPoints.photos[2].number));
    EXPECT_THAT(response.points, testing::IsEmpty());
    EXPECT_GT(response.largestShare, 2.0 * placingShare);
    // The statistics fail the pass, and the trace names only what there is: no point.
    {
        PassSummary summary;
        Adjustment adjustment(photoOfTwoPoints, summary);
        ASSERT_TRUE(adjustment.Iterate(20, 0.01, {}));
        // Capturing begins after the iteration, so that the text holds the output of
        // ComputeStatistics alone; the search for the word point below would otherwise cover other
        // messages too.
        testing::internal::CaptureStderr();
        EXPECT_FALSE(adjustment.ComputeStatistics());
        const std::string trace = testing::internal::GetCapturedStderr();
        EXPECT_THAT(trace, testing::HasSubstr(fmt::format("place 1 stations, the first that of photograph {};",
                                                          photoOfTwoPoints.photos[2].number)));
        EXPECT_THAT(trace, testing::Not(testing::HasSubstr("point")));
    }

    // A ray fixes two of a point's coordinates; where the models are placed by control points, its prior the third.
    Network pointOfOneRay = NetworkOf({.points = 20, .controlPoints = 3, .noise = 0.5}, Calibration::None, false);
    pointOfOneRay.points[5].marks.resize(1);
    response = SolvedResponse(pointOfOneRay);
    EXPECT_THAT(response.stations, testing::IsEmpty());
    EXPECT_THAT(response.points, testing::ElementsAre(pointOfOneRay.points[5].id));
    EXPECT_GT(response.largestShare, 2.0 * placingShare);
}

TEST(PriorResponse, JudgesAlikeWhateverDeviationsThePriorsHave)
{
    // A loose station, on two points, and a sound network, with the deviations of the stations and points from a
    // thousandth of the defaults to a hundred times them: 7 mm to 700 m for the stations of this 10 m object.
    const Network sound = NetworkOf({.points = 20, .controlPoints = 3, .noise = 0.5}, Calibration::None, false);
    Network loose = sound;
    for (int i = 2; i < std::ssize(loose.points); ++i)
        std::erase_if(loose.points[i].marks, [](const NetworkMark& mark) { return mark.photo == 2; });
    // Takes the network by value and leaves the original untouched. Variances grow with the square
    // of the deviation: a scale of 0.1 multiplies them by 0.01.
    const auto scaled = [](Network network, double scale) {
        const auto scale3 = [&](UnknownTriple& triple) {
            for (Unknown& unknown : triple)
                unknown.variance *= scale * scale;
        };
        for (NetworkPhoto& photo : network.photos) {
            scale3(photo.angles);
            scale3(photo.position);
        }
        for (NetworkPoint& point : network.points)
            if (!point.control)
                scale3(point.position);
        return network;
    };
    for (const double scale : {1e-3, 1e-1, 1e1, 1e2}) {
        SCOPED_TRACE(scale);
        Network network = scaled(sound, scale);
        PriorResponse response = SolvedResponse(network);
        EXPECT_LT(response.largestShare, sizeableShare / 10.0);
        EXPECT_THAT(response.stations, testing::IsEmpty());

        // Starts anew from the loose network; the values solved above are dropped.
        network = scaled(loose, scale);
        response = SolvedResponse(network);
        EXPECT_THAT(response.stations, testing::ElementsAre(network.photos[2].number));
        EXPECT_GT(response.largestShare, 2.0 * placingShare);
    }
}

TEST(Network, LabelsItsUnknownsForTheTrace)
{
    // The second block is that of photograph 12, since those between sit out.
    Network network{.calibration = Calibration::Self,
                    .freeNetwork = true,
                    .photos = {NetworkPhoto{.number = 3}, NetworkPhoto{.number = 12}}};
    // The label counts the photographs by their place, the description gives their number. Sixteen
    // unknowns belong to each photograph here, so 22 is 16 + 6, the first after the six of the
    // orientation.
    EXPECT_EQ(network.UnknownLabel(22), "  2f ");
    EXPECT_EQ(network.DescribeUnknown(22), "focal length of photograph 12");
    EXPECT_EQ(network.UnknownLabel(30), "  2P2");
    EXPECT_EQ(network.DescribeUnknown(30), "P2 of photograph 12");
    EXPECT_EQ(network.DescribeUnknown(2), "phi of photograph 3");
    // Photographs now have six unknowns each, and the shared camera begins at 12. Its eleventh and
    // last is 22, and the multipliers begin at 23.
    network.calibration = Calibration::Camera;
    EXPECT_EQ(network.UnknownLabel(22), "   as");
    EXPECT_EQ(network.DescribeUnknown(22), "pixel aspect of the camera");
    EXPECT_EQ(network.UnknownLabel(23), "lambda1");
    EXPECT_EQ(network.DescribeUnknown(23), "multiplier 1");
}

TEST(PriorResponse, AStationOnAFewPointsCloseTogetherIsWeakNotPlacedByItsPriors)
{
    // Each point on three photographs; the third keeps the four points nearest to its first one. The marks fix its
    // station weakly, but they fix it, and against priors of fixed weight that reads far below either threshold.
    Network network = NetworkOf({.photos = 8,
                                 .points = 120,
                                 .marksPerPoint = 3,
                                 .noise = 0.5,
                                 .positionError = 0.05,
                                 .angleError = 3.0,
                                 .errorSeed = 43},
                                Calibration::None, true);
    const auto onThird = [](const NetworkMark& mark) { return mark.photo == 2; };
    std::vector<std::pair<double, int>> byDistance;
    std::optional<Point2DDouble> first;
    for (int i = 0; i < std::ssize(network.points); ++i) {
        for (const NetworkMark& mark : network.points[i].marks) {
            if (!onThird(mark))
                continue;
            const Point2DDouble at(mark.image.x().Value(), mark.image.y().Value());
            // The first mark found on the third photograph is the reference for all; its own
            // distance is 0, so it sorts to the front and is among the four kept.
            first = first.value_or(at);
            byDistance.emplace_back((at - *first).length(), i);
        }
    }
    std::ranges::sort(byDistance);
    // From the fifth nearest on, the points lose their mark on this photograph but keep their
    // other two rays. With four entries or fewer nothing is removed.
    for (std::size_t k = 4; k < byDistance.size(); ++k)
        std::erase_if(network.points[byDistance[k].second].marks, onThird);

    const PriorResponse response = SolvedResponse(network);
    EXPECT_LT(response.largestShare, sizeableShare / 10.0);
    EXPECT_THAT(response.stations, testing::IsEmpty());
    EXPECT_THAT(response.points, testing::IsEmpty());
}

} // namespace
} // namespace quintor
