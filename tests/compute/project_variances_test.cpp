/*
 * Checks which standard deviations ProjectVariances gives to stations, points, marks and camera
 * parameters, and which of them it holds fixed. SignedDeviation folds deviation and fixed flag
 * into one number, so a single comparison covers both. One test runs a whole synthetic project
 * with some parts marked weak; the other runs built-in cameras through several variance modes.
 * Settings are put in place before the ProjectVariances that should follow them is made.
 */
#include "compute/project_variances.h"

#include "compute/audit/audit.h"
#include "model/cameras/camera_station.h"
#include "model/cameras/camera_types.h"
#include "model/project/project.h"
#include "numerics/vector.h"
#include "support/environment.h"
#include "support/scenes/synthetic_scene.h"

#include <gmock/gmock.h>

namespace quintor {
namespace {

using testing::DoubleNear;
using testing::Pointwise;

/// As it would stand in the settings: negative when the quantity is held fixed.
double SignedDeviation(const RandomVariable& variable)
{
    // A deviation of zero hides the flag, because -0.0 compares equal to 0.0.
    return variable.Fixed() ? -variable.GetStdDev() : variable.GetStdDev();
}

/// Of f, xp, yp, the format's width and height, K1, P1 and the pixel aspect, for a format of 36 x 24 mm.
std::vector<double> CameraDeviationsOf(CameraType type, const ProjectVariances& variances)
{
    constexpr CameraUnit mm = CameraUnit::Millimetres;
    const auto camera = MakeBuiltInCamera(type);
    // The format has to be known before the deviations are assigned, as those of the principal
    // point grow with it.
    camera->SetFormatSize(Point2DRandom(Point2DDouble(36, 24)), mm);
    variances.AssignCameraDeviations(*camera);

    std::vector<double> deviations;
    for (const RandomVariable& parameter :
         {camera->GetFocalLength(mm), camera->GetPrincipalPoint(mm).x(), camera->GetPrincipalPoint(mm).y(),
          camera->GetFormatSize(mm).x(), camera->GetFormatSize(mm).y(), camera->GetLensDistortion(mm).element(1),
          camera->GetLensDistortion(mm).element(3), camera->GetPixelAspect()})
        deviations.push_back(SignedDeviation(parameter));
    return deviations;
}

auto Are(const std::vector<double>& expected)
{
    // Pointwise also fails when the two lists differ in length.
    return Pointwise(DoubleNear(1e-12), expected);
}

TEST(ProjectVariances, ScalesTheSettingsToTheObjectAndSparesWhatIsNotGood)
{
    const ScopedSettings settings("[Process]\nXcDev=-0.7\nXoDev=-0.3\nMarkedYDev=2\n");
    const auto project = MakeScene({.size = 10.0, .controlPoints = 1}).project;
    ResetStatuses(*project);
    const auto& points = project->GetObjectPointCollection();
    const auto& photos = project->GetPhotoCollection();
    // The statuses must be set after the reset and before AssignVariances, which is to pass over
    // what is weak.
    points[2]->SetStatus(AuditStatus::Weak);
    photos[1]->SetStatus(AuditStatus::Weak);
    ProjectVariances().AssignVariances(*project);

    const auto station = photos[0]->GetCameraStation();
    const auto markY = [&](int photo, int point) {
        return photos[photo]->GetMarkedPoints()[point]->GetImagePosition().y();
    };
    // With an object size of 10, XcDev of -0.7 becomes 7.0 and XoDev of -0.3 becomes 3.0. The
    // station is expected free in spite of the minus sign, while point 1 stays fixed in x.
    // MarkedYDev is not scaled. A weak point or photo keeps 0.0 for its position and 1.0 for its
    // marks.
    const std::pair<RandomVariable, double> expectations[] = {
        {station->GetPosition().x(), 7.0},
        {station->GetAngles().phi(), 0.13963},
        {points[0]->GetPosition().x(), 0.01},
        {points[1]->GetPosition().x(), -3.0},
        {points[1]->GetPosition().y(), 3.0},
        {markY(0, 1), 2.0},
        {points[2]->GetPosition().y(), 0.0},
        {photos[1]->GetCameraStation()->GetPosition().x(), 0.0},
        {markY(0, 2), 1.0},
        {markY(1, 1), 1.0},
    };
    for (const auto& [variable, deviation] : expectations)
        EXPECT_NEAR(SignedDeviation(variable), deviation, 1e-5);
}

TEST(ProjectVariances, CameraDeviationsFollowTheModeAndTheKindOfCamera)
{
    using enum CameraType;
    const ProjectVariances processing;
    // The principal point's deviations are a fraction of the format: 36 x 2e-5 = 0.00072 and 24 x
    // 2e-5 = 0.00048. The film camera below gets ten times as much.
    EXPECT_THAT(CameraDeviationsOf(Digital, processing),
                Are({0.01, 0.00072, 0.00048, 0.005, -0.005, 1e-4, 1e-5, -1e-4}));
    EXPECT_THAT(CameraDeviationsOf(NoFiducials35mm, processing),
                Are({0.01, 0.0072, 0.0048, 0.005, -0.005, 1e-4, 1e-5, -1e-4}));
    // Calibration frees the pixel aspect and fixes both format sizes, the reverse of what
    // processing does with the aspect and the width.
    EXPECT_THAT(CameraDeviationsOf(FrameEdgeFiducials35mm, ProjectVariances(VarianceMode::CameraCalibration)),
                Are({0.8, 2.52, 1.68, -0.8, -0.8, 1e-3, 1e-3, 1e-4}));

    const ScopedSettings settings("[ControlOrient]\nPrincipalXDev=0.1\n");
    // Just the two flagged parameters come out positive. The setting of 0.1 gives 36 x 0.1 = 3.6
    // for xp, negative because xp is not flagged free.
    EXPECT_THAT(CameraDeviationsOf(
                    Digital, ProjectVariances(VarianceMode::ControlOrientation, FreeFocalLength | FreePrincipalY)),
                Are({2.0, -3.6, 2.4, -0.5, -0.5, -1e-4, -1e-4, -1e-4}));
}

} // namespace
} // namespace quintor
