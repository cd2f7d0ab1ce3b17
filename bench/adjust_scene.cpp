// adjust_scene SCENE [--settings FILE.ini] [--save PROJECT.qnp] [--dxf FILE.dxf] [--vrml FILE.wrl]
//
// Builds a project from a scene file (tests/support/scenes/scene_file.h), processes it as the application would with
// the default settings, or with those of the settings file laid over them, and prints the result. It exits with 0 only
// when processing succeeded. The exports hold the kinds of entity that the scene has; the VRML faces are textured only
// when every photograph's image file exists.
//
//     result solved                 or: result failed
//     iterations 5 2                one number for each pass
//     error 0.346200                the last total error
//     seconds 0.012                 audit, every pass and the variances; not reading or printing
//     share 2.1e-10                 the largest share of the priors' moves that the last pass followed
//     audit photos 11 0 1 points 200 0 10    good, weak and unused, as the audit left them
//     size 10.6463 shape            the object's size in metres, from the shape or from the points
//     camera F XP YP FORMAT_W FORMAT_H K1 K2 P1 P2
//     station N X Y Z OMEGA PHI KAPPA SX SY SZ     with the standard deviations of its position
//     point N X Y Z SX SY SZ        solved points only, with their standard deviations

#include "core/angles.h"
#include "core/files.h"
#include "core/preferences.h"
#include "exports/dxf/dxf_file_writer.h"
#include "exports/vrml/vrml_file_writer.h"
#include "imaging/image_cache.h"
#include "model/cameras/camera.h"
#include "model/cameras/camera_station.h"
#include "model/features/feature.h"
#include "model/files/project_file.h"
#include "model/photos/photograph.h"
#include "model/points/object_point.h"
#include "model/project/project.h"
#include "numerics/vector.h"
#include "support/environment.h"
#include "support/processing/agreeable_host.h"
#include "support/scenes/scene_file.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <QCoreApplication>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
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
    if (!passes.empty())
        fmt::print("share {:.3g}\n", passes.back().largestPriorShare);
}

void PrintAudit(const AuditReport& report)
{
    const auto counts = [](const StatusCounts& counts) {
        return fmt::format("{} {} {}", counts.good, counts.weak, counts.unused);
    };
    const ObjectSize& size = report.objectSize;
    const bool ofShape = !size.shapeSetAside && size.shape.length() > 0.0;
    fmt::print("audit photos {} points {}\nsize {:.6g} {}\n", counts(report.photos), counts(report.points), size.size,
               ofShape ? "shape" : "points");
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
        const Point3DRandom at = station.GetPosition();
        fmt::print("station {} {:.12g} {:.6f} {:.12g} {:.12g} {:.12g}\n", file.photoNumbers[i],
                   fmt::join(at.values(), " "), fmt::join(station.GetAngles().values() / DegToRad, " "),
                   at.x().GetStdDev(), at.y().GetStdDev(), at.z().GetStdDev());
    }
    for (int i = 0; i < project.GetObjectPointCollection().Count(); ++i) {
        const ObjectPoint& point = *project.GetObjectPointCollection()[i];
        const Point3DRandom at = point.GetPosition();
        if (point.IsProcessed())
            fmt::print("point {} {:.12g} {:.12g} {:.12g} {:.12g}\n", file.pointNumbers[i], fmt::join(at.values(), " "),
                       at.x().GetStdDev(), at.y().GetStdDev(), at.z().GetStdDev());
    }
}

/// Where the solved project goes, by option: "--save", "--dxf" or "--vrml".
using Outputs = std::map<std::string_view, std::filesystem::path>;

/// Which kinds of entity the project has.
struct Contents {
    explicit Contents(const Project& project)
    {
        points = std::ranges::any_of(project.GetObjectPointCollection(),
                                     [](const auto& point) { return point->IsLocatable(); });
        for (const auto& feature : project.GetFeatureCollection()) {
            lines = lines || dynamic_cast<const Line*>(feature.get()) != nullptr;
            faces = faces || dynamic_cast<const SurfaceElement*>(feature.get()) != nullptr;
        }
        const auto& photos = project.GetPhotoCollection();
        images = std::ranges::all_of(photos, [](const auto& photo) { return FileExists(photo->GetFileName()); });
        for (const auto& photo : photos)
            photoNumbers.push_back(photo->GetNumber());
    }

    bool points = false;
    bool lines = false;
    bool faces = false;
    bool images = false;
    std::vector<int> photoNumbers;
};

void Export(const Project& project, const Outputs& outputs)
{
    const Contents has(project);
    if (outputs.contains("--dxf")) {
        const DxfOptions options{.points = {has.points}, .lines = {has.lines}, .faces = {has.faces}};
        if (!WriteDXF(project, outputs.at("--dxf"), options))
            throw std::runtime_error("the scale and rotation cannot be applied");
    }
    if (outputs.contains("--vrml")) {
        const VrmlOptions options{.exportPoints = has.points,
                                  .exportLines = has.lines,
                                  .exportFaces = has.faces && has.images,
                                  .extractorOrder = has.photoNumbers};
        ImageCache images;
        if (!WriteVRML(project, outputs.at("--vrml"), options, images))
            throw std::runtime_error("the VRML file would be empty, or the scale and rotation cannot be applied");
    }
}

bool AdjustScene(std::string_view scenePath, const Outputs& outputs)
{
    const FreshAccount account;
    if (outputs.contains("--settings"))
        gPreferences.SetFile(outputs.at("--settings"));
    const SceneFile file = ReadSceneFile(scenePath);
    const auto project = BuildProject(file.scene);

    AgreeableHost host;
    BundleControl control(host);
    const auto start = std::chrono::steady_clock::now();
    const bool solved = control.ProcessProject(*project) == ProcessingOutcome::Solved;
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;

    PrintSummary(solved, control.GetPasses(), elapsed.count());
    if (host.report)
        PrintAudit(*host.report);
    if (solved) {
        PrintModel(*host.solved, file);
        if (outputs.contains("--save"))
            WriteProjectFile(*host.solved, outputs.at("--save"));
        Export(*host.solved, outputs);
    }
    return solved;
}

} // namespace
} // namespace quintor

int main(int argc, char** argv)
{
    const std::vector<std::string_view> words(argv + 1, argv + argc);
    quintor::Outputs outputs;
    bool understood = words.size() % 2 == 1;
    for (std::size_t i = 1; understood && i + 1 < words.size(); i += 2) {
        understood = words[i] == "--settings" || words[i] == "--save" || words[i] == "--dxf" || words[i] == "--vrml";
        outputs[words[i]] = words[i + 1];
    }
    if (!understood) {
        std::fputs(
            "Usage: adjust_scene SCENE [--settings FILE.ini] [--save PROJECT.qnp] [--dxf FILE.dxf] [--vrml FILE.wrl]\n",
            stderr);
        return 2;
    }
    // The textures are decoded and encoded by Qt's image plugins.
    int noArguments = 0;
    const QCoreApplication application(noArguments, argv);
    try {
        return quintor::AdjustScene(words[0], outputs) ? 0 : 1;
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "adjust_scene: %s\n", failure.what());
        return 2;
    }
}
