// How close Process comes to the truth on generated scenes of every size: stations misplaced by a tenth of the
// object's size and turned by 6 degrees, marks with half a pixel of noise. The counter relative_error is the root mean
// square distance of the solved points from the true ones, after a similarity fit, over the object's size.

#include "compute/bundle_control.h"
#include "support/processing/agreeable_host.h"
#include "support/scenes/similarity_fit.h"
#include "support/scenes/synthetic_scene.h"
#include "support/scripted_sinks.h"

#include <benchmark/benchmark.h>

namespace quintor {
namespace {

void Accuracy(benchmark::State& state, SceneObject object, double size)
{
    const ScriptedMessages messages;
    const SyntheticScene scene = MakeScene({.object = object,
                                            .size = size,
                                            .photos = 8,
                                            .points = 300,
                                            .noise = 0.5,
                                            .positionError = 0.1,
                                            .angleError = 6.0,
                                            .imageWidth = 6000,
                                            .imageHeight = 4000});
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
        state.counters["relative_error"] =
            RmsDistanceAfterFit(PointPositions(*host.solved), scene.truePoints) / scene.input.size.length();
        state.ResumeTiming();
    }
}

BENCHMARK_CAPTURE(Accuracy, cloud_5cm, SceneObject::Cloud, 0.05)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Accuracy, cloud_1m, SceneObject::Cloud, 1.0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Accuracy, cloud_100m, SceneObject::Cloud, 100.0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Accuracy, cloud_5km, SceneObject::Cloud, 5000.0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Accuracy, facade_20m, SceneObject::Facade, 20.0)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace quintor
