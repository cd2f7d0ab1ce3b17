// Make the truth, add noise, misplace the stations, solve, align, compare.

#include "compute/audit/audit.h"
#include "compute/bundle/bundle.h"
#include "compute/project_variances.h"
#include "model/cameras/camera.h"
#include "model/cameras/camera_station.h"
#include "model/project/project.h"
#include "numerics/vector.h"
#include "support/environment.h"
#include "support/processing/agreeable_host.h"
#include "support/scenes/similarity_fit.h"
#include "support/scenes/synthetic_scene.h"
#include "support/scripted_sinks.h"

#include <gtest/gtest.h>

#include <cmath>

namespace quintor {
namespace {

constexpr CameraUnit millimetres = CameraUnit::Millimetres;

/// What one pixel covers on the object, as a fraction of its size: 0.012 mm at 35 mm, from 1.7 sizes away.
constexpr double onePixel = 0.012 / 35.0 * 1.7;

// Sets only the three error fields of its copy, so the caller's choice of photographs, points,
// control points and camera is kept.
SceneOptions Rough(SceneOptions options)
{
    options.noise = 0.5;
    options.positionError = 0.1;
    options.angleError = 6.0;
    return options;
}

struct Solution {
    std::shared_ptr<Project> project;
    // Taken from the last pass, since an earlier pass may still contain marks that the audit goes
    // on to judge.
    double totalError;
};

// The solved project is the one that the host holds at the end, not the argument. A run that does
// not solve throws, so that no test compares the numbers of an unfinished solution.
Solution Solve(Project& project)
{
    const ScriptedMessages messages;
    AgreeableHost host;
    BundleControl control(host);
    if (control.ProcessProject(project) != ProcessingOutcome::Solved)
        throw std::runtime_error("not solved");
    return {host.solved, control.GetPasses().back().totalError};
}

/// A model placed by control points has to be right as it stands.
double RelativeError(const Project& solved, const SyntheticScene& scene)
{
    // Without control points the solution is free to shift, turn and scale as a whole, so the
    // truth is fitted to it before the distances are taken. Dividing by the size of the object
    // makes the result comparable with onePixel.
    const auto points = PointPositions(solved);
    return (solved.IsControlBased() ? RmsDistance(points, scene.truePoints)
                                    : RmsDistanceAfterFit(points, scene.truePoints)) /
           scene.input.size.length();
}

TEST(Accuracy, IsTheSameAtEverySizeWithAndWithoutControlPoints)
{
    // From rough stations the audit finds few good points, and there is one pass; from close ones there are two.
    const SceneOptions close{.noise = 0.5, .positionError = 0.02, .angleError = 1.0};
    // Taken by value, because the size is changed in the inner loop after the reference has been
    // solved.
    for (SceneOptions options : {Rough({}), Rough({.controlPoints = 4}), close}) {
        const int controlPoints = options.controlPoints;
        const SyntheticScene reference = MakeScene(options);
        const Solution expected = Solve(*reference.project);
        const double expectedError = RelativeError(*expected.project, reference);
        EXPECT_EQ(expected.project->IsControlBased(), controlPoints > 0);
        // onePixel is about 5.8e-4, so the points may be off by some 4.7e-4 of the object's size.
        EXPECT_LT(expectedError, 0.8 * onePixel);
        EXPECT_NEAR(expected.totalError, 0.43, 0.06);

        // The sizes span five powers of ten. Only the scale differs from the reference, so the
        // total error and the relative error have to agree almost to the last digits; a tolerance
        // with a fixed length in it would show up here.
        for (const double size : {0.05, 0.9, 500.0, 5000.0}) {
            SCOPED_TRACE(testing::Message() << size << " m, " << controlPoints << " control points");
            options.size = size;
            const SyntheticScene scene = MakeScene(options);
            const Solution solution = Solve(*scene.project);
            EXPECT_NEAR(solution.totalError, expected.totalError, 1e-6);
            EXPECT_NEAR(RelativeError(*solution.project, scene), expectedError, 1e-9);

            // The deviation of one coordinate, divided by the object's size: stated deviations
            // must grow in step with the object.
            const auto deviation = [](const Project& project) {
                return project.GetObjectPointCollection()[7]->GetPosition().z().GetStdDev() / project.GetObjectSize();
            };
            EXPECT_NEAR(deviation(*solution.project), deviation(*expected.project), 1e-9);
        }
    }
}

TEST(Accuracy, HoldsForEveryKindOfSceneAndCamera)
{
    const SceneCamera wideAngle{.distortion = {3e-4, -2e-7, 2e-5, -3e-5}};
    const std::pair<const char*, SceneOptions> scenes[] = {
        {"planar", {.object = SceneObject::Facade}},
        {"ten points, one pass", {.object = SceneObject::House}},
        {"two photographs", {.photos = 2}},
        {"distortion", {.camera = wideAngle}},
        {"fiducials", {.camera = {.distortion = wideAngle.distortion, .fiducials = true}}},
        {"fiducials and control points", {.controlPoints = 5, .camera = {.fiducials = true}}},
        {"looking along the X axis",
         {.viewpoints = {{1, 0, 0}, {-1, 0.001, 0}, {1, -1, 0.4}, {0, -1, 0}, {-1, -1, 0.5}}}},
    };
    // A copy, since the seed is advanced in it. The last scene is the only one that sets
    // viewpoints, which is how the looser limit below recognises it.
    for (auto [name, options] : scenes) {
        for (options.errorSeed = 1; options.errorSeed <= 3; ++options.errorSeed) {
            SCOPED_TRACE(testing::Message() << name << ", seed " << options.errorSeed);
            const SyntheticScene scene = MakeScene(Rough(options));
            const Solution solution = Solve(*scene.project);
            // With two photographs a point has only two rays and little to average out the noise,
            // so the limit is two pixels instead of 0.8.
            EXPECT_LT(RelativeError(*solution.project, scene), onePixel * (options.photos == 2 ? 2.0 : 0.8));
            // Along the X axis a slight turn changes omega and kappa a lot, which their priors resent.
            EXPECT_LT(solution.totalError, options.viewpoints.empty() ? 0.7 : 1.5);
        }
    }
}

TEST(Accuracy, HoldsForAWideRingOfRoughStationsThatSeeEachPointOnThirty)
{
    // The stations are misplaced by more than their neighbours stand apart: the approximations of the points must not
    // be carried off by the pairs of nearly parallel rays that pass close by chance.
    const SyntheticScene scene = MakeScene(WideRingOfRoughStations());
    const Solution solution = Solve(*scene.project);
    EXPECT_LT(RelativeError(*solution.project, scene), 0.8 * onePixel);
    // The stations get a fit of their own, so this checks the shape of the ring independently of
    // the points.
    EXPECT_LT(RmsDistanceAfterFit(StationPositions(*solution.project), StationPositions(scene.trueStations)) /
                  scene.input.size.length(),
              onePixel);
    EXPECT_LT(solution.totalError, 0.6);
}

TEST(Accuracy, SurvivesNationalGridCoordinates)
{
    SyntheticScene scene = MakeScene(Rough({}));
    const double nearOrigin = Solve(*scene.project).totalError;
    // Only the input is moved, while the true points stay near the origin; the fit in
    // RelativeError takes up the offset. At 900,000 neighbouring doubles are about 1e-10 apart, so
    // calculations on such coordinates lose digits that they keep near the origin.
    for (ScenePhoto& photo : scene.input.photos)
        photo.station.position += Point3DDouble(600'000, -900'000, 400);
    const Solution far = Solve(*BuildProject(scene.input));
    EXPECT_NEAR(far.totalError, nearOrigin, 1e-5);
    EXPECT_LT(RelativeError(*far.project, scene), 0.8 * onePixel);
}

TEST(Accuracy, CameraCalibrationFindsTheTrueCamera)
{
    SyntheticScene scene = MakeScene(Rough({.photos = 8, .points = 60, .camera = {.distortion = {2e-4, 0, 0, 0}}}));
    // The calibration starts from a wrong camera: the focal length is 1 mm too long, and the
    // principal point is off by 0.4 and 0.3 mm.
    scene.input.camera = {.focalLength = 36.0, .principalPoint = {18.4, 11.7}};
    const auto project = BuildProject(scene.input);
    // The bundle is run directly here, without BundleControl, so the statuses and variances have
    // to be prepared by hand before it is constructed.
    ResetStatuses(*project);
    ProjectVariances(VarianceMode::CameraCalibration).AssignVariances(*project);

    Bundle bundle(*project, {.calibration = Calibration::Camera, .tolerance = 0.01});
    ASSERT_TRUE(bundle.Run());
    EXPECT_LT(RelativeError(*bundle.GetResult(), scene), 0.8 * onePixel);

    // Both conditions are needed: the second alone would accept a vague result with a huge
    // deviation. For the focal length they allow an error below 0.8 mm, which the starting value,
    // 1 mm off, would not meet.
    const auto expectFound = [](const RandomVariable& found, double truth, double precision) {
        EXPECT_LT(found.GetStdDev(), precision);
        EXPECT_NEAR(found.Value(), truth, 2.0 * found.GetStdDev());
    };
    const Camera& camera = *bundle.GetResult()->GetDefaultCamera();
    expectFound(camera.GetFocalLength(millimetres), 35.0, 0.4);
    expectFound(camera.GetPrincipalPoint(millimetres).x(), 18.0, 0.4);
    expectFound(camera.GetPrincipalPoint(millimetres).y(), 12.0, 0.4);
    expectFound(camera.GetLensDistortion(millimetres).element(1), 2e-4, 5e-5);
    // The height is not released in this run, so it must still have its starting value.
    EXPECT_DOUBLE_EQ(camera.GetFormatSize(millimetres).y().Value(), 24.0);
}

TEST(Accuracy, CalibrationFixedFlagsHoldTheFormatHeightAndTheDecentringWhereTheyStart)
{
    // The height is held by default, since with the focal length it sets the scale twice; a loose prior frees it.
    const ScopedSettings settings("[Process]\nFormatYDev=0.2\n");
    const SceneCamera truth{.distortion = {2e-4, 0, 4e-5, -3e-5}};
    SyntheticScene scene =
        MakeScene({.photos = 8, .points = 60, .noise = 0.5, .positionError = 0.02, .angleError = 1.0, .camera = truth});
    // Every value starts away from the truth, the format height by 0.1 mm, so a parameter that is
    // left free has somewhere to go.
    scene.input.camera = {.focalLength = 36.0, .principalPoint = {18.4, 11.7}, .formatSize = {36.0, 24.1}};

    // The format height, P1 and P2.
    const std::array trueValues{truth.formatSize.y(), truth.distortion[2], truth.distortion[3]};
    // element counts from 1 and the array of the scene from 0, so elements 3 and 4 match
    // distortion[2] and distortion[3] above.
    const auto valuesOf = [](const Camera& camera) {
        const VectorRandom distortion = camera.GetLensDistortion(millimetres);
        return std::array{camera.GetFormatSize(millimetres).y(), distortion.element(3), distortion.element(4)};
    };
    for (const bool fixed : {true, false}) {
        SCOPED_TRACE(fixed ? "fixed" : "free");
        // Built anew for each case, so the second run does not start from anything the first one
        // left.
        const auto project = BuildProject(scene.input);
        ResetStatuses(*project);
        ProjectVariances(VarianceMode::CameraCalibration).AssignVariances(*project);
        Bundle bundle(*project, {.calibration = Calibration::Camera, .tolerance = 0.01});
        if (fixed)
            bundle.SetCalibrationFixedFlags(true);
        ASSERT_TRUE(bundle.Run());

        const Camera& found = *bundle.GetResult()->GetDefaultCamera();
        // Holds in both cases: it shows that the flags fix only the three values below and that
        // the rest of the camera is still adjusted.
        EXPECT_GT(std::abs(found.GetFocalLength(millimetres).Value() - 36.0), 0.5);
        for (std::size_t i = 0; i < trueValues.size(); ++i) {
            SCOPED_TRACE(i);
            const RandomVariable before = valuesOf(*project->GetDefaultCamera())[i];
            const RandomVariable after = valuesOf(found)[i];
            // The input must not be marked as fixed; the flag may appear only in the result.
            EXPECT_FALSE(before.Fixed());
            EXPECT_EQ(after.Fixed(), fixed);
            if (fixed) {
                // Exact equality is intended, since a value that is held must not be touched by
                // even a tiny correction.
                EXPECT_EQ(after.Value(), before.Value());
            } else {
                // At least half of the way, and nearer to the truth.
                EXPECT_GT(std::abs(after.Value() - before.Value()), std::abs(trueValues[i] - before.Value()) / 2.0);
                // The condition above does not look at the direction. A height going from 24.1 to
                // 24.25 would pass it, having moved by more than 0.05, but it ends farther from
                // 24.0 and fails here.
                EXPECT_LT(std::abs(after.Value() - trueValues[i]), std::abs(before.Value() - trueValues[i]));
            }
        }
    }
}

TEST(Accuracy, SelfCalibrationMovesThePrincipalPointAndMergesTheCameras)
{
    const ScopedSettings settings("[Process]\nPrincipalXDev=0.05\nK1Dev=-1\nK2Dev=-1\nP1Dev=-1\nP2Dev=-1\n");
    SyntheticScene scene = MakeScene({.positionError = 0.05, .angleError = 3.0});
    // Off by 0.5 and 0.4 mm, about 0.64 mm in all, of which less than 0.15 may remain.
    scene.input.camera.principalPoint = {18.5, 11.6};
    const Solution solution = Solve(*BuildProject(scene.input));

    ASSERT_EQ(solution.project->GetCameras().size(), 1u);
    const auto camera = solution.project->GetDefaultCamera();
    EXPECT_LT(Distance(camera->GetPrincipalPoint(millimetres).values(), {18.0, 12.0}), 0.15);
    for (const auto& photo : solution.project->GetPhotoCollection()) {
        // Compares the pointers, not the values: photographs and stations must share the one
        // camera object, or a later change to it would reach only some of them.
        EXPECT_EQ(photo->GetCamera(), camera);
        EXPECT_EQ(photo->GetCameraStation()->GetCamera(), camera);
    }
}

/// The scatter of the solved points about the fitted truth, over their stated deviations, axis by axis.
Point3DDouble ScatterOverDeviations(SceneOptions options, unsigned repeats)
{
    options.noise = 1.0;
    options.positionError = 0.01;
    options.angleError = 0.5;
    Point3DDouble scatter;
    Point3DDouble stated;
    // The sums run over all seeds and points before anything is divided, so a single point with a
    // very small variance cannot dominate the result.
    for (options.errorSeed = 1; options.errorSeed <= repeats; ++options.errorSeed) {
        const SyntheticScene scene = MakeScene(options);
        const auto solved = Solve(*scene.project).project;
        // The solution has its own position, rotation and scale, so the truth is carried into its
        // frame before the misses are measured.
        const Similarity toModel = FitSimilarity(scene.truePoints, PointPositions(*solved));
        for (int i = 0; i < options.points; ++i) {
            const Point3DRandom position = solved->GetObjectPointCollection()[i]->GetPosition();
            const Point3DDouble miss = position.values() - toModel(scene.truePoints[i]);
            // Multiplied axis by axis, this gives the squared miss along x, y and z, to be set
            // against the three variances.
            scatter += miss.scaledBy(miss);
            stated += Point3DDouble(position.x().Variance(), position.y().Variance(), position.z().Variance());
        }
    }
    // A ratio of 1 means that the stated deviations match the real scatter; 1.1 means that the
    // points scatter a tenth more than they claim.
    return {std::sqrt(scatter.x() / stated.x()), std::sqrt(scatter.y() / stated.y()),
            std::sqrt(scatter.z() / stated.z())};
}

TEST(Accuracy, TheDeviationsAreHonest)
{
    // Forty runs of 20 points give 800 misses on each axis. If these were independent, chance
    // would move the ratio by about 1 / sqrt(1600), or 2.5 percent, well inside the tolerance; far
    // fewer runs would make the test depend on the seeds.
    for (const double ratio : ScatterOverDeviations({.photos = 4, .points = 20}, 40))
        EXPECT_NEAR(ratio, 1.0, 0.1);
}

TEST(Accuracy, TheDeviationsAreHonestAfterSelfCalibration)
{
    // Here 12 runs of 50 points give 600 misses on each axis, still enough for the same tolerance.
    for (const double ratio : ScatterOverDeviations({.photos = 5, .points = 50}, 12))
        EXPECT_NEAR(ratio, 1.0, 0.1);
}

} // namespace
} // namespace quintor
