// The Process command from the audit to the last variance, on self-calibrating projects of growing size.

#include "support/peak_memory.h"
#include "support/processing/agreeable_host.h"
#include "support/scenes/synthetic_scene.h"
#include "support/scripted_sinks.h"

#include <benchmark/benchmark.h>

namespace quintor {
namespace {

void Process(benchmark::State& state)
{
    const SyntheticScene scene = MakeScene({.photos = static_cast<int>(state.range(0)),
                                            .points = static_cast<int>(state.range(1)),
                                            .marksPerPoint = 6,
                                            .noise = 0.5,
                                            .positionError = 0.05,
                                            .angleError = 3.0,
                                            .imageWidth = 6000,
                                            .imageHeight = 4000});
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
        state.counters["total_error"] = control.GetPasses().back().totalError;
        // The time of a run grows with the points and with the iterations, which vary from scene to scene.
        int iterations = 0;
        for (const PassSummary& pass : control.GetPasses())
            iterations += pass.iterations;
        state.counters["iterations"] = iterations;
    }
    state.counters["peak_MB"] = PeakMegabytes();
}

BENCHMARK(Process)
    ->ArgNames({"photos", "points"})
    ->Args({11, 200})
    ->Args({40, 5'000})
    ->Args({40, 10'000})
    ->Args({40, 20'000})
    ->Args({120, 15'000})
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace quintor
