// adjust_scene SCENE [--save PROJECT.qnp]
//
// Builds a project from a scene file (tests/support/scenes/scene_file.h), processes it as the application would with
// the default settings, and prints the result. It exits with 0 only when processing succeeded.
//
//     result solved                 or: result failed
//     iterations 5 2                one number for each pass
//     error 0.346200                the last total error
//     seconds 0.012                 audit, every pass and the variances; not reading or printing
//     camera F XP YP FORMAT_W FORMAT_H K1 K2 P1 P2
//     station N X Y Z OMEGA PHI KAPPA
//     point N X Y Z SX SY SZ        solved points only, with their standard deviations

#include "core/angles.h"
#include "model/cameras/camera.h"
#include "model/cameras/camera_station.h"
#include "model/files/project_file.h"
#include "model/project/project.h"
#include "numerics/vector.h"
#include "support/environment.h"
#include "support/processing/agreeable_host.h"
#include "support/scenes/scene_file.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <chrono>
#include <cstdio>
#include <string_view>
#include <vector>

namespace quintor {
namespace {

void PrintSummary(bool solved, const std::vector<PassSummary>& passes, double seconds)
{
    fmt::print("result {}\niterations", solved ? "solved" : "failed");
    for (const PassSummary& pass : passes)
        fmt::print(" {}", pass.iterations);
    fmt::print("\nerror {:.6f}\nseconds {:.4f}\n", passes.empty() ? 0.0 : passes.back().totalError, seconds);
}

void PrintCamera(const Camera& camera)
{
    constexpr CameraUnit millimetres = CameraUnit::Millimetres;
    fmt::print("camera {:.9g} {:.9g} {:.9g}", camera.GetFocalLength(millimetres).Value(),
               fmt::join(camera.GetPrincipalPoint(millimetres).values(), " "),
               fmt::join(camera.GetFormatSize(millimetres).values(), " "));
    for (int i = 1; i <= 4; ++i)
        fmt::print(" {:.9g}", camera.GetLensDistortion(millimetres).element(i).Value());
    fmt::print("\n");
}

void PrintModel(const Project& project, const SceneFile& file)
{
    PrintCamera(*project.GetDefaultCamera());
    for (int i = 0; i < project.GetPhotoCollection().Count(); ++i) {
        const CameraStation& station = *project.GetPhotoCollection()[i]->GetCameraStation();
        fmt::print("station {} {:.12g} {:.6f}\n", file.photoNumbers[i], fmt::join(station.GetPosition().values(), " "),
                   fmt::join(station.GetAngles().values() / DegToRad, " "));
    }
    for (int i = 0; i < project.GetObjectPointCollection().Count(); ++i) {
        const ObjectPoint& point = *project.GetObjectPointCollection()[i];
        const Point3DRandom at = point.GetPosition();
        if (point.IsProcessed())
            fmt::print("point {} {:.12g} {:.6g} {:.6g} {:.6g}\n", file.pointNumbers[i], fmt::join(at.values(), " "),
                       at.x().GetStdDev(), at.y().GetStdDev(), at.z().GetStdDev());
    }
}

bool AdjustScene(std::string_view scenePath, std::string_view projectPath)
{
    const FreshAccount account;
    const SceneFile file = ReadSceneFile(scenePath);
    const auto project = BuildProject(file.scene);

    AgreeableHost host;
    BundleControl control(host);
    const auto start = std::chrono::steady_clock::now();
    const bool solved = control.ProcessProject(*project) == ProcessingOutcome::Solved;
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;

    PrintSummary(solved, control.GetPasses(), elapsed.count());
    if (solved) {
        PrintModel(*host.solved, file);
        if (!projectPath.empty())
            WriteProjectFile(*host.solved, projectPath);
    }
    return solved;
}

} // namespace
} // namespace quintor

int main(int argc, char** argv)
{
    const std::vector<std::string_view> words(argv + 1, argv + argc);
    const bool save = words.size() == 3 && words[1] == "--save";
    if (words.size() != 1 && !save) {
        std::fputs("Usage: adjust_scene SCENE [--save PROJECT.qnp]\n", stderr);
        return 2;
    }
    try {
        return quintor::AdjustScene(words[0], save ? words[2] : "") ? 0 : 1;
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "adjust_scene: %s\n", failure.what());
        return 2;
    }
}
