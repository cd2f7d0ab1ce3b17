// What reading one setting costs: with the files unchanged, as in every paint, and when the user's file has just been
// edited, so that it is parsed again. The user's file is a copy of the shipped defaults, and the key is in neither
// file, so that both are consulted.

#include "core/files.h"
#include "core/preferences.h"
#include "support/environment.h"

#include <benchmark/benchmark.h>

namespace quintor {
namespace {

void Read(benchmark::State& state, bool editedEachTime)
{
    const TemporaryFolder folder;
    const auto file = folder / Preferences::fileName;
    const std::string text = ReadWholeFile(ShippedDataDirectory() / Preferences::fileName);
    WriteWholeFile(file, text);
    Preferences preferences;
    preferences.SetFile(file);
    preferences.SetDefaultsFile(ShippedDataDirectory() / Preferences::fileName);

    for ([[maybe_unused]] auto iteration : state) {
        if (editedEachTime) {
            state.PauseTiming();
            WriteWholeFile(file, text);
            state.ResumeTiming();
        }
        benchmark::DoNotOptimize(preferences.ReadInt("PolyBrightness", 185, "Colors"));
    }
}

BENCHMARK_CAPTURE(Read, Unchanged, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Read, AfterAnEdit, true)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace quintor
