#include "compute/bundle/bundle.h"

#include "compute/bundle/project_network.h"
#include "core/messages.h"
#include "core/progress.h"
#include "core/texts/processing_texts.h"
#include "model/cameras/camera.h"
#include "model/project/project.h"
#include "numerics/vector.h"

#include <new>
#include <string>

namespace quintor {
namespace {

/// The factor that brings very small and very large objects into a range of handy numbers.
double WorkScale(double objectSize)
{
    if (objectSize < 1.0)
        return 50.0;
    return objectSize > 400.0 ? 0.1 : 1.0;
}

/// The fixed flags of the format height, P1 and P2; in the units in which the camera holds them, so that the values
/// come back as they were.
void SetFormatHeightAndDecentringFixed(Camera& camera, bool value)
{
    Point2DRandom format = camera.GetFormatSize(CameraUnit::Metres);
    format.y().Fixed() = value;
    camera.SetFormatSize(format, CameraUnit::Metres);

    VectorRandom distortion = camera.GetLensDistortion(CameraUnit::Millimetres);
    distortion.element(3).Fixed() = value;
    distortion.element(4).Fixed() = value;
    camera.SetLensDistortion(distortion, CameraUnit::Millimetres);
}

std::string PassTitle(const BundleOptions& options)
{
    return options.passCount > 1 ? fmt::sprintf("3D Process - #%d", options.passNumber) : "3D Process";
}

} // namespace

bool Bundle::Run()
{
    result = nullptr;
    summary = {};
    if (UsablePoints(inProject).size() < 3 || UsablePhotos(inProject).empty())
        return false;
    try {
        result = Process();
    } catch (const UserTerminatedException&) {
        return false;
    } catch (const std::runtime_error& failure) {
        DebugTrace(
            fmt::sprintf("%s failed in iteration %d: %s", PassTitle(options), summary.iterations, failure.what()));
    } catch (const std::bad_alloc&) {
        DebugTrace("3D Process: out of memory");
    }
    return result != nullptr;
}

std::shared_ptr<Project> Bundle::Process()
{
    Progress progress(PassTitle(options), 1, IsLastPass() ? 5 : 3);
    std::shared_ptr<Project> outProject = inProject.CopyThroughArchive();
    const auto calibCamera = outProject->GetDefaultCamera();
    if (calibrationFixedFlags && calibCamera)
        SetFormatHeightAndDecentringFixed(*calibCamera, *calibrationFixedFlags);
    progress.Step(1);

    ApproximatePoints(*outProject);
    ProjectNetwork working(*outProject, options.calibration, options.freeNetwork);
    const double workScale = WorkScale(outProject->GetObjectSize());
    working.GetNetwork().Scale(workScale);
    progress.Step(2);

    Adjustment adjustment(working.GetNetwork(), summary);
    if (!adjustment.Iterate(options.maxIterations, options.tolerance, options.hook))
        return nullptr;
    progress.Step(3);

    if (IsLastPass()) {
        progress.Step(4);
        if (!adjustment.ComputeStatistics())
            return nullptr;
        progress.Step(5);
    }

    working.GetNetwork().Scale(1.0 / workScale);
    working.WriteBack();
    outProject->SetProcessed(true);
    outProject->SetControlBased(!options.freeNetwork);
    return outProject;
}

/// A point whose rays do not meet loses its good status here, and so takes no part.
void Bundle::ApproximatePoints(const Project& outProject) const
{
    const auto points = UsablePoints(outProject);
    Progress progress(texts::stageProjectMarkedPoints, 1, static_cast<int>(points.size()));
    int done = 0;
    for (ObjectPoint* point : points) {
        if (!options.keepApproximations)
            point->ComputeApproximation();
        progress.Step(++done);
    }
}

} // namespace quintor
