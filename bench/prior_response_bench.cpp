// The test of what only the a-priori deviations place (compute/bundle/prior_response.h): its cost beside the whole
// adjustment on 500 photographs and 20,000 points, with self-calibration as a user would run it and without, and the
// separation of sound and hinged projects. In the latter each scene is processed once, as the application would, and
// the counters give the largest share of a move of the priors that any station or point followed beyond a similarity,
// and how many stations and points were named.

#include "compute/audit/audit.h"
#include "compute/bundle/adjustment.h"
#include "compute/bundle/project_network.h"
#include "compute/project_variances.h"
#include "core/angles.h"
#include "model/project/project.h"
#include "support/processing/agreeable_host.h"
#include "support/scenes/scene_splits.h"
#include "support/scenes/synthetic_scene.h"
#include "support/scripted_sinks.h"

#include <benchmark/benchmark.h>

#include <functional>

namespace quintor {
namespace {

/// As the driver gives it to a pass.
Network NetworkOf(const SceneOptions& options, Calibration calibration)
{
    const auto project = MakeScene(options).project;
    ResetStatuses(*project);
    ProjectVariances(calibration == Calibration::Self ? VarianceMode::SelfCalibration : VarianceMode::Processing)
        .AssignVariances(*project);
    project->ComputeApproximations();
    return ProjectNetwork(*project, calibration, true).GetNetwork();
}

/// 50 directions round the object, each at 10 heights; a point is on 30 neighbouring photographs: three directions, 15
/// degrees apart, at every height.
SceneOptions Large()
{
    std::vector<Point3DDouble> viewpoints;
    for (int direction = 0; direction < 50; ++direction)
        for (int height = 0; height < 10; ++height) {
            const double azimuth = direction * 7.2 * DegToRad;
            viewpoints.emplace_back(std::sin(azimuth), -std::cos(azimuth), -0.3 + 0.1 * height);
        }
    return {.points = 20'000,
            .marksPerPoint = 30,
            .noise = 0.5,
            .positionError = 0.01,
            .angleError = 1.0,
            .imageWidth = 6000,
            .imageHeight = 4000,
            .viewpoints = viewpoints};
}

/// The decision alone, after the iterations. A user's project of this size calibrates every photograph's camera in
/// its last pass, where the test is made.
void Decision(benchmark::State& state, Calibration calibration)
{
    Network network = NetworkOf(Large(), calibration);
    PassSummary summary;
    Adjustment adjustment(network, summary);
    try {
        if (!adjustment.Iterate(15, 0.1, {}))
            throw std::runtime_error("not converged");
        for ([[maybe_unused]] auto round : state)
            state.counters["largest_share"] = adjustment.RespondToPriors().largestShare;
    } catch (const std::exception& failure) {
        state.SkipWithError(failure.what());
    }
    state.counters["iterations"] = summary.iterations;
}

/// The iterations and the statistics, with the decision.
void WholeAdjustment(benchmark::State& state, Calibration calibration)
{
    const Network start = NetworkOf(Large(), calibration);
    for ([[maybe_unused]] auto round : state) {
        state.PauseTiming();
        Network network = start;
        PassSummary summary;
        state.ResumeTiming();
        try {
            Adjustment adjustment(network, summary);
            if (!adjustment.Iterate(15, 0.1, {}) || !adjustment.ComputeStatistics())
                throw std::runtime_error("not solved");
        } catch (const std::exception& failure) {
            state.SkipWithError(failure.what());
            break;
        }
        state.counters["iterations"] = summary.iterations;
    }
}

Scene Arc()
{
    return MakeScene(ArcOfEleven(2)).input;
}

/// Photographs 1 to 6 and 7 to 11 tied by `count` points on these photographs, counted from 0.
Scene Tied(int count, const std::vector<int>& photos)
{
    return TiedBlocks(Arc(), count, photos);
}

void Separation(benchmark::State& state, const std::function<Scene()>& make)
{
    const ScriptedMessages messages;
    const Scene scene = make();
    for ([[maybe_unused]] auto round : state) {
        const auto project = BuildProject(scene);
        AgreeableHost host;
        BundleControl control(host);
        const bool solved = control.ProcessProject(*project) == ProcessingOutcome::Solved;
        const PassSummary& last = control.GetPasses().back();
        state.counters["solved"] = solved;
        state.counters["largest_share"] = last.largestPriorShare;
        state.counters["stations_named"] = static_cast<double>(last.stationsHeld.size());
        state.counters["points_named"] = static_cast<double>(last.pointsHeld.size());
    }
}

const SceneOptions rough{.noise = 0.5, .positionError = 0.1, .angleError = 6.0};

/// The generated scene of `rough`, with what `change` changes.
std::function<Scene()> Rough(const std::function<void(SceneOptions&)>& change = {})
{
    return [change] {
        SceneOptions options = rough;
        if (change)
            change(options);
        return MakeScene(options).input;
    };
}

BENCHMARK_CAPTURE(Decision, fixed_cameras, Calibration::None)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK_CAPTURE(Decision, self_calibrating, Calibration::Self)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK_CAPTURE(WholeAdjustment, fixed_cameras, Calibration::None)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK_CAPTURE(WholeAdjustment, self_calibrating, Calibration::Self)->Unit(benchmark::kSecond)->Iterations(1);

BENCHMARK_CAPTURE(Separation, cloud, Rough())->Iterations(1);
BENCHMARK_CAPTURE(Separation, control_points, Rough([](SceneOptions& o) { o.controlPoints = 4; }))->Iterations(1);
BENCHMARK_CAPTURE(Separation, facade, Rough([](SceneOptions& o) { o.object = SceneObject::Facade; }))->Iterations(1);
BENCHMARK_CAPTURE(Separation, house, Rough([](SceneOptions& o) { o.object = SceneObject::House; }))->Iterations(1);
BENCHMARK_CAPTURE(Separation, weak_ring_8, Rough([](SceneOptions& o) {
                      o.photos = 8;
                      o.points = 40;
                      o.marksPerPoint = 3;
                  }))
    ->Iterations(1);
BENCHMARK_CAPTURE(Separation, weak_ring_40, Rough([](SceneOptions& o) {
                      o.photos = 40;
                      o.points = 400;
                      o.marksPerPoint = 3;
                  }))
    ->Iterations(1);
BENCHMARK_CAPTURE(Separation, ring_120, Rough([](SceneOptions& o) {
                      o.positionError = 0.05;
                      o.angleError = 3.0;
                      o.photos = 120;
                      o.points = 3000;
                      o.marksPerPoint = 6;
                  }))
    ->Iterations(1);
BENCHMARK_CAPTURE(Separation, arc, Arc)->Iterations(1);
BENCHMARK_CAPTURE(Separation, arc_tied_on_5_6_7_8, [] { return Tied(5, {4, 5, 6, 7}); })->Iterations(1);
BENCHMARK_CAPTURE(Separation, arc_tied_on_6_7, [] { return Tied(5, {5, 6}); })->Iterations(1);
BENCHMARK_CAPTURE(Separation, arc_tied_on_6_7_by_20, [] { return Tied(20, {5, 6}); })->Iterations(1);
BENCHMARK_CAPTURE(Separation, arc_tied_on_5_6_7, [] { return Tied(5, {4, 5, 6}); })->Iterations(1);
BENCHMARK_CAPTURE(Separation, arc_tied_on_6_7_8, [] { return Tied(5, {5, 6, 7}); })->Iterations(1);

} // namespace
} // namespace quintor
