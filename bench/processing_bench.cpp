// The Process command from the audit to the last variance: on self-calibrating projects of growing size, for speed,
// and on generated scenes of every size, for accuracy. In the latter the stations are misplaced by a tenth of the
// object's size and turned by 6 degrees, and the marks have half a pixel of noise; the counter relative_error is the
// root mean square distance of the solved points from the true ones, after a similarity fit, over the object's size.
//
// Large runs the sizes at which the reduced normal equations outgrow the cache: every point on 10 photographs, and in
// the second pass each photograph's own camera. Its ring of 500 photographs goes round three times, since in a ring of
// 500 that goes round once the rays of a point would meet at so small an angle that the points stay weak, and then no
// photograph calibrates itself.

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

/// A scene of state.range(0) photographs and state.range(1) points, otherwise as `options` has it.
void ProcessRing(benchmark::State& state, SceneOptions options)
{
    const PeakWatch peak;
    options.photos = static_cast<int>(state.range(0));
    options.points = static_cast<int>(state.range(1));
    options.noise = 0.5;
    options.imageWidth = 6000;
    options.imageHeight = 4000;
    const SyntheticScene scene = MakeScene(options);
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
    ProcessRing(state, {.marksPerPoint = 6, .positionError = 0.05, .angleError = 3.0});
}

void Large(benchmark::State& state)
{
    // Rougher stations would leave the points of some photographs weak, and those would not calibrate themselves.
    const int photos = static_cast<int>(state.range(0));
    ProcessRing(state, {.marksPerPoint = 10,
                        .positionError = 0.01,
                        .angleError = 1.0,
                        .viewpoints = photos == 500 ? LappedRingOfViewpoints(500, 3) : std::vector<Point3DDouble>()});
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
