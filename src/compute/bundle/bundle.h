#pragma once

#include "compute/bundle/adjustment.h"
#include "compute/bundle/network.h"
#include "compute/bundle/pass_summary.h"

#include <memory>
#include <optional>

namespace quintor {

class Project;

struct BundleOptions {
    /// Calibration::Camera adjusts the project's default camera, which must exist.
    Calibration calibration = Calibration::None;
    /// Otherwise the priors of the points, and so the control points, place the model.
    bool freeNetwork = true;
    /// Otherwise the points that are neither processed nor control points start from the intersection of their rays.
    bool keepApproximations = false;
    int maxIterations = 15;
    double tolerance = 0.1;
    /// Only the last pass computes variances.
    int passCount = 1;
    int passNumber = 1;
    IterationHook hook;
};

/// One pass of the bundle adjustment. It solves the good points and the stations of the good photographs, and on
/// request the cameras, of a project whose a-priori deviations have been assigned. That project is never changed.
class Bundle {
public:
    Bundle(const Project& inProject, BundleOptions options) : inProject(inProject), options(std::move(options)) {}

    /// False for fewer than three good points, no good photograph, a singular system, no convergence, priors that held
    /// the stations or points where they were (found by the last pass), a refusal by the hook, exhausted memory or the
    /// user's stop. Nothing is shown to the user, and nothing is left behind.
    bool Run();

    /// Sets the fixed flag of the format height, P1 and P2 of the camera that camera calibration adjusts, the default
    /// camera of the copy that Run solves, so that the pass holds them where they start, or lets them move. The values
    /// stay as they are. Like any edit of a camera it clears the processed marks of the copy's points, so that unless
    /// the approximations are kept, processed points start from their rays as well. Call it before Run; the driver's
    /// passes never do, and leave those flags as the a-priori deviations set them.
    void SetCalibrationFixedFlags(bool value) { calibrationFixedFlags = value; }

    /// The solved copy of the project, marked as processed; null unless Run succeeded.
    const std::shared_ptr<Project>& GetResult() const { return result; }
    const PassSummary& GetSummary() const { return summary; }

private:
    bool IsLastPass() const { return options.passNumber == options.passCount; }
    std::shared_ptr<Project> Process();
    void ApproximatePoints(const Project& outProject) const;

    const Project& inProject;
    BundleOptions options;
    std::optional<bool> calibrationFixedFlags;
    std::shared_ptr<Project> result;
    PassSummary summary;
};

} // namespace quintor
