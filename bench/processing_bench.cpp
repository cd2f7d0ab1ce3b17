// The Process command from the audit to the last variance: on self-calibrating projects of growing size, for speed,
// and on generated scenes of every size, for accuracy. Large runs the sizes at which the reduced normal equations
// outgrow the cache: every point on 10 photographs, and in the second pass each photograph's own camera. Its 500
// photographs stand in 50 directions at 10 heights each, since in a ring of 500 the rays of a point would meet at so
// small an angle that the points stay weak, and then no photograph calibrates itself. In the latter
// the stations are misplaced by a tenth of the object's size and turned by 6 degrees, and the marks have half a pixel
// of noise; the counter relative_error is the root mean square distance of the solved points from the true ones, after
// a similarity fit, over the object's size.

#include "support/peak_memory.h"
#include "support/processing/agreeable_host.h"
#include "support/scenes/similarity_fit.h"
#include "support/scenes/synthetic_scene.h"
#include "support/scripted_sinks.h"

#include <benchmark/benchmark.h>

#include <functional>

namespace quintor {
namespace {

using Measure = std::function<void(const BundleControl& control, const Project& solved)>;

/// Processes the scene's project once a round and times only that. After each solved run `measure` sets counters,
/// untimed. A failed run ends the benchmark.
void TimeProcessing(benchmark::State& state, const SyntheticScene& scene, const Measure& measure)
{
    const ScriptedMessages messages;
    for ([[maybe_unused]] auto round : state) {
        state.PauseTiming();
        const auto project = BuildProject(scene.input);
        AgreeableHost host;
        BundleControl control(host);
        state.ResumeTiming();

        if (control.ProcessProject(*project) != ProcessingOutcome::Solved) {
            state.SkipWithError("not solved");
            break;
        }
        state.PauseTiming();
        state.counters["total_error"] = control.GetPasses().back().totalError;
        measure(control, *host.solved);
        state.ResumeTiming();
    }
}

void ProcessRing(benchmark::State& state, int marksPerPoint, const std::vector<Point3DDouble>& viewpoints = {})
{
    const PeakWatch peak;
    const SyntheticScene scene = MakeScene({.photos = static_cast<int>(state.range(0)),
                                            .points = static_cast<int>(state.range(1)),
                                            .marksPerPoint = marksPerPoint,
                                            .noise = 0.5,
                                            .positionError = 0.05,
                                            .angleError = 3.0,
                                            .imageWidth = 6000,
                                            .imageHeight = 4000,
                                            .viewpoints = viewpoints});
    TimeProcessing(state, scene, [&state](const BundleControl& control, const Project&) {
        // The time of a run grows with the points and with the iterations, which vary from scene to scene.
        int iterations = 0;
        for (const PassSummary& pass : control.GetPasses())
            iterations += pass.iterations;
        state.counters["iterations"] = iterations;
    });
    state.counters["peak_MB"] = peak.PeakMegabytes();
}

void Process(benchmark::State& state)
{
    ProcessRing(state, 6);
}

void Large(benchmark::State& state)
{
    const int photos = static_cast<int>(state.range(0));
    ProcessRing(state, 10, photos == 500 ? TiersOfViewpoints(50, 10) : std::vector<Point3DDouble>());
}

void Accuracy(benchmark::State& state, SceneObject object, double size)
{
    const SyntheticScene scene = MakeScene({.object = object,
                                            .size = size,
                                            .photos = 8,
                                            .points = 300,
                                            .noise = 0.5,
                                            .positionError = 0.1,
                                            .angleError = 6.0,
                                            .imageWidth = 6000,
                                            .imageHeight = 4000});
    TimeProcessing(state, scene, [&](const BundleControl&, const Project& solved) {
        state.counters["relative_error"] =
            RmsDistanceAfterFit(PointPositions(solved), scene.truePoints) / scene.input.size.length();
    });
}

BENCHMARK(Process)
    ->ArgNames({"photos", "points"})
    ->Args({11, 200})
    ->Args({40, 5'000})
    ->Args({40, 10'000})
    ->Args({40, 20'000})
    ->Args({120, 15'000})
    ->Unit(benchmark::kMillisecond);

BENCHMARK(Large)
    ->ArgNames({"photos", "points"})
    ->Args({40, 5'000})
    ->Args({200, 20'000})
    ->Args({500, 20'000})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

BENCHMARK_CAPTURE(Accuracy, cloud_5cm, SceneObject::Cloud, 0.05)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Accuracy, cloud_1m, SceneObject::Cloud, 1.0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Accuracy, cloud_100m, SceneObject::Cloud, 100.0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Accuracy, cloud_5km, SceneObject::Cloud, 5000.0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Accuracy, facade_20m, SceneObject::Facade, 20.0)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace quintor
