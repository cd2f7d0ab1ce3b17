// How long the exports take: a DXF polyface mesh of 10,000 faces, and a VRML file whose 200 faces are textured from
// twenty 24-megapixel photographs. The counters tell how many photographs the faces use and how often the export read
// each of their files on average, which is 1 when every photograph is decoded once.

#include "exports/dxf/dxf_file_writer.h"
#include "exports/vrml/vrml_file_writer.h"
#include "imaging/image_cache.h"
#include "model/features/feature.h"
#include "model/photos/photograph.h"
#include "model/project/project.h"
#include "support/busy_photographs.h"
#include "support/environment.h"
#include "support/peak_memory.h"
#include "support/scenes/scene.h"
#include "support/scenes/synthetic_scene.h"

#include <QGuiApplication>
#include <benchmark/benchmark.h>

#include <fstream>
#include <set>
#include <string>

namespace quintor {
namespace {

constexpr int photoCount = 20;

/// The bytes that this process has read from files so far.
double BytesRead()
{
    std::ifstream io("/proc/self/io");
    std::string key;
    double value = 0.0;
    while (io >> key >> value)
        if (key == "rchar:")
            return value;
    return 0.0;
}

/// Decoding time goes with the size of the file, so the picture has enough noise to be as large as a camera's.
void WritePhotographs(const Project& project)
{
    std::vector<std::filesystem::path> files;
    for (const auto& photograph : project.GetPhotoCollection())
        files.push_back(photograph->GetFileName());
    WriteBusyPhotographs(files);
}

/// The photographs that the faces take their textures from: for each, the first that it faces.
std::set<const Photograph*> PhotosInUse(const Project& project)
{
    std::set<const Photograph*> used;
    for (const auto& feature : project.GetFeatureCollection()) {
        const auto* surface = dynamic_cast<const SurfaceElement*>(feature.get());
        if (!surface)
            continue;
        for (const auto& photo : project.GetPhotoCollection())
            if (surface->IsFacingPhoto(*photo) == true) {
                used.insert(photo.get());
                break;
            }
    }
    return used;
}

void DxfMesh(benchmark::State& state)
{
    const TemporaryFolder folder;
    const auto project = MakeScene({.photos = 2, .points = 5000, .surfaces = 10000, .processed = true}).project;
    for ([[maybe_unused]] auto iteration : state)
        if (!WriteDXF(*project, folder / "mesh.dxf", {.lines = {}}))
            state.SkipWithError("the export failed");
    state.counters["file_MB"] = static_cast<double>(std::filesystem::file_size(folder / "mesh.dxf")) / 1e6;
}

/// Two hundred faces, each of three points of its own that are marked on two neighbouring photographs only, so that the
/// faces take their textures from all twenty.
std::shared_ptr<Project> MakeTexturedProject(const std::filesystem::path& imageFolder)
{
    constexpr int faceCount = 200;
    Scene scene = MakeScene({.size = 2.5,
                             .photos = photoCount,
                             .points = 3 * faceCount,
                             .imageWidth = 6000,
                             .imageHeight = 4000,
                             .imageFolder = imageFolder})
                      .input;
    const auto photoOf = [](int point) { return point / 3 % photoCount; };
    std::erase_if(scene.marks, [&](const SceneMark& mark) {
        return mark.photo != photoOf(mark.point) && mark.photo != (photoOf(mark.point) + 1) % photoCount;
    });
    for (int face = 0; face < faceCount; ++face)
        scene.surfaces.push_back({3 * face, 3 * face + 1, 3 * face + 2});

    auto project = BuildProject(scene);
    int face = 0;
    for (const auto& feature : project->GetFeatureCollection())
        if (auto* surface = dynamic_cast<SurfaceElement*>(feature.get()))
            surface->OrientTowardsPhoto(*project->GetPhotoCollection()[photoOf(3 * face++)]);
    return project;
}

void TexturedVrml(benchmark::State& state)
{
    const PeakWatch peak;
    const TemporaryFolder folder;
    const auto project = MakeTexturedProject(folder.Path());
    WritePhotographs(*project);
    const auto used = PhotosInUse(*project);
    std::vector<int> order;
    for (int number = 1; number <= photoCount; ++number)
        order.push_back(number);

    double readsPerPhoto = 0.0;
    std::size_t textures = 0;
    for ([[maybe_unused]] auto iteration : state) {
        state.PauseTiming();
        ImageCache images;
        const double before = BytesRead();
        state.ResumeTiming();
        if (!WriteVRML(*project, folder / "model.wrl", {.extractorOrder = order}, images))
            state.SkipWithError("the export failed");
        state.PauseTiming();
        const auto fileSize =
            static_cast<double>(std::filesystem::file_size(project->GetPhotoCollection()[0]->GetFileName()));
        readsPerPhoto = (BytesRead() - before) / fileSize / static_cast<double>(used.size());
        textures = 0;
        for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
            textures += entry.path().extension() == ".jpg";
        state.ResumeTiming();
    }
    state.counters["photos_used"] = static_cast<double>(used.size());
    state.counters["reads_per_photo"] = readsPerPhoto;
    state.counters["textures"] = static_cast<double>(textures);
    state.counters["peak_MB"] = peak.PeakMegabytes();
}

BENCHMARK(DxfMesh)->Unit(benchmark::kMillisecond);
BENCHMARK(TexturedVrml)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
} // namespace quintor

int main(int argc, char** argv)
{
    const quintor::FreshAccount account;
    const QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
}
