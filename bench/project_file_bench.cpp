// Saves, opens and copies a project of 40 photographs with six marks and two features for each point.

#include "model/files/project_file.h"
#include "model/project/point_manager.h"
#include "model/project/project.h"
#include "support/environment.h"
#include "support/peak_memory.h"
#include "support/scenes/synthetic_scene.h"

#include <benchmark/benchmark.h>

namespace quintor {
namespace {

// Times saving, opening, copying, and deleting with undo, on generated projects whose size is the
// benchmark's argument: 500 gives 500 points, 500 lines and 500 surfaces. Each benchmark makes its
// project before its loop, untimed. Open and Copy run through Measure, since both yield a whole
// project that has to be destroyed again.
std::shared_ptr<Project> MakeProject(const benchmark::State& state)
{
    const int points = static_cast<int>(state.range(0));
    return MakeScene({.photos = 40,
                      .points = points,
                      .marksPerPoint = 6,
                      .lines = points,
                      .surfaces = points,
                      .processed = true})
        .project;
}

/// Times the action alone: what it answers is destroyed with the clock stopped.
template <class Action>
void Measure(benchmark::State& state, Action action)
{
    const PeakWatch peak;
    for ([[maybe_unused]] auto iteration : state) {
        auto result = action();
        state.PauseTiming();
        // Without this the result would be destroyed at the end of the loop body, after the clock
        // has resumed.
        result = {};
        state.ResumeTiming();
    }
    state.counters["peak_MB"] = peak.PeakMegabytes();
}

void Save(benchmark::State& state)
{
    const TemporaryFolder folder;
    const auto project = MakeProject(state);
    for ([[maybe_unused]] auto iteration : state)
        WriteProjectFile(*project, folder / "large.qnp");
    // Taken from the last write, in units of 1,048,576 bytes: a file of 3,145,728 bytes counts as
    // 3.
    state.counters["file_MB"] = static_cast<double>(std::filesystem::file_size(folder / "large.qnp")) / (1 << 20);
}

void Open(benchmark::State& state)
{
    const TemporaryFolder folder;
    // The pointer to the written project is a temporary that ends with this statement, before the
    // reads are measured.
    WriteProjectFile(*MakeProject(state), folder / "large.qnp");
    Measure(state, [&] { return ReadProjectFile(folder / "large.qnp"); });
}

void Copy(benchmark::State& state)
{
    const auto project = MakeProject(state);
    Measure(state, [&] { return project->CopyThroughArchive(); });
}

/// Selects every mark of one photograph, deletes them and undoes that.
void DeleteAndUndo(benchmark::State& state)
{
    // Declared before the project, which is given its address, so that it is destroyed after it.
    ChangeAgent agent;
    const auto project = MakeProject(state);
    project->SetChangeAgent(&agent);
    const PointManager manager(project);
    Photograph& photo = *project->GetPhotoCollection()[0];
    for ([[maybe_unused]] auto iteration : state) {
        // Gathered before the first removal, because the loop below takes marks out of the
        // photograph.
        const auto selection = photo.GetMarkedPoints().Elements();
        for (const auto& mark : selection) {
            manager.RemoveFeaturesBrokenBy(*mark);
            photo.RemoveMarkedPoint(*mark);
        }
        // Undoing restores the marks, so every iteration deletes the same ones; clearing keeps the
        // recorded changes from piling up.
        agent.UndoChanges();
        agent.ClearChanges();
    }
}

BENCHMARK(Save)->Arg(500)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(Open)->Arg(500)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(Copy)->Arg(500)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(DeleteAndUndo)->Arg(500)->Arg(5000)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace quintor
