/*
 * Checks that a camera station can be oriented from a few known points without a usable starting
 * pose. Sighted projects four corners through a chosen pose to get exact marks, then builds a
 * project whose station stands somewhere else. Each test calls ResectionFromPoints or
 * OrientFromThreePoints on that station and compares the result with the chosen pose, or checks
 * that a refusal recorded no change.
 */
#include "model/cameras/first_orientation.h"

#include "core/angles.h"
#include "core/undo/change_agent.h"
#include "model/cameras/camera_station.h"
#include "model/cameras/orientation.h"
#include "model/photos/marked_point.h"
#include "model/photos/photograph.h"
#include "model/project/project.h"
#include "support/scenes/geometry_matchers.h"
#include "support/scenes/scene.h"

#include <gmock/gmock.h>

namespace quintor {
namespace {

using Corners = std::array<Point3DDouble, 4>;

// Each rectangle has one coordinate that is zero at all four corners, and that coordinate is the
// ZeroPlane the resection is told to use.
constexpr Corners ground{{{0, 0, 0}, {4, 0, 0}, {4, 3, 0}, {0, 3, 0}}};
constexpr Corners sideWall{{{0, 0, 0}, {0, 4, 0}, {0, 4, 3}, {0, 0, 3}}};
constexpr Corners frontWall{{{0, 0, 0}, {4, 0, 0}, {4, 0, 3}, {0, 0, 3}}};

/// Four known points marked exactly as a 50 mm camera sees them, on a photograph whose station is placed wrongly.
struct Sighted {
    Sighted(const Corners& corners, const Point3DDouble& position, const Point3DDouble& degrees)
        : rotation(RotationFromAngles(degrees * DegToRad))
    {
        Scene scene{.size = {4, 4, 4}, .camera = {.focalLength = 50.0}, .pointCount = 4};
        // The station starts at (9, 9, 9) without rotation, so a correct result can't be left over
        // from the setup.
        scene.photos = {{"photo.png", 3600, 2400, {{9, 9, 9}, {}}, {}}};
        for (int i = 0; i < 4; ++i) {
            // The camera looks along its negative z axis and pixel rows count downwards, hence the
            // opposite signs. At 100 pixels per mm, 50 mm is 5000 pixels. A point seen at (2, 1.5,
            // -9) lands at x = 1800 + 1111 = 2911 and y = 1200 - 833 = 367.
            const Point3DDouble seen = rotation * (corners[i] - position);
            scene.marks.push_back(
                {0, i, {1800.0 - 5000.0 * seen.x() / seen.z(), 1200.0 + 5000.0 * seen.y() / seen.z()}});
            scene.controlPoints[i] = corners[i];
        }
        project = BuildProject(scene);
        // Attached only once the project is built, so that HasNoChanges speaks for the orientation
        // calls alone.
        project->SetChangeAgent(&agent);
        const auto photo = project->GetPhotoCollection().FindPhotographByNumber(1);
        station = photo->GetCameraStation();
        marks.assign(photo->GetMarkedPoints().begin(), photo->GetMarkedPoints().end());
    }

    Matrix3 rotation;
    ChangeAgent agent;
    std::shared_ptr<Project> project;
    std::shared_ptr<CameraStation> station;
    std::vector<std::shared_ptr<MarkedPoint>> marks;
};

TEST(FirstOrientation, ResectionFindsThePoseOverEachPlaneAlsoSquareOn)
{
    // The third and the last case look square onto the plane. There the perspective terms of the
    // mapping from plane to image vanish, so a solution that divides by them would break down.
    const struct {
        Corners corners;
        ZeroPlane plane;
        Point3DDouble position;
        Point3DDouble degrees;
    } cases[] = {
        {ground, ZeroPlane::Z, {2, -8, 6}, {55, 5, 10}},       {ground, ZeroPlane::Z, {9, 8, 6}, {-45, 35, 130}},
        {ground, ZeroPlane::Z, {1, 2, 9}, {0, 0, 40}},         {sideWall, ZeroPlane::X, {-3, 2, 1.5}, {60, -70, 3}},
        {frontWall, ZeroPlane::Y, {-2, -9, 2}, {85, -25, -4}}, {frontWall, ZeroPlane::Y, {2, -9, 1.5}, {90, 0, 0}}};
    for (const auto& [corners, plane, position, degrees] : cases) {
        SCOPED_TRACE(testing::PrintToString(position));
        const Sighted view(corners, position, degrees);
        ASSERT_TRUE(ResectionFromPoints(*view.station, view.marks, plane));
        EXPECT_THAT(view.station->GetPosition().values(), IsNear(position, 1e-8));
        EXPECT_THAT(view.station->GetRotationMatrix(), IsNear(view.rotation, 1e-7));
        // The deviations are the same for all six poses although the marks are exact: they label
        // the pose as a first approximation and don't measure the fit.
        EXPECT_DOUBLE_EQ(view.station->GetPosition().z().GetStdDev(), 0.5);
        EXPECT_DOUBLE_EQ(view.station->GetAngles().phi().GetStdDev(), 0.17);
    }
}

// With x zero at all four corners, a station at x = 3 and its reflection at x = -3 explain the
// same marks. The resection settles on the negative side, so y and z are kept and x changes sign.
TEST(FirstOrientation, ACameraBehindThePlaneIsPlacedAtItsMirrorImage)
{
    const Sighted view(sideWall, {3, 2, 1.5}, {60, 70, 3});
    ASSERT_TRUE(ResectionFromPoints(*view.station, view.marks, ZeroPlane::X));
    EXPECT_THAT(view.station->GetPosition().values(), IsNear(Point3DDouble(-3, 2, 1.5), 1e-8));
}

TEST(FirstOrientation, ThreePointsTurnAStationThatStandsRight)
{
    const Point3DDouble position(2, -8, 6);
    const Sighted view(ground, position, {55, 5, 10});
    // This method solves for the rotation only, so the station must already stand in the right
    // place.
    view.station->SetPosition(Point3DRandom(position), false);
    ASSERT_TRUE(OrientFromThreePoints(*view.station, *view.marks[0], *view.marks[1], *view.marks[2]));
    EXPECT_THAT(view.station->GetRotationMatrix(), IsNear(view.rotation, 1e-9));
}

TEST(FirstOrientation, DegenerateViewsChangeNothing)
{
    // The first three corners lie on the line y = x / 2. That leaves too little for either method,
    // although the fourth corner is off the line.
    const Sighted inLine({{{0, 0, 0}, {2, 1, 0}, {4, 2, 0}, {0, 3, 0}}}, {2, -8, 6}, {55, 5, 10});
    EXPECT_FALSE(ResectionFromPoints(*inLine.station, inLine.marks, ZeroPlane::Z));
    EXPECT_FALSE(OrientFromThreePoints(*inLine.station, *inLine.marks[0], *inLine.marks[1], *inLine.marks[2]));
    // From height 1 the four corners are still in the picture, but the optical axis runs parallel
    // to the ground and never meets it.
    const Sighted level(ground, {2, -8, 1}, {90, 0, 0});
    EXPECT_FALSE(ResectionFromPoints(*level.station, level.marks, ZeroPlane::Z));
    // A refusal has to come before anything is written to the station, since even a change that
    // was put back could leave a record.
    EXPECT_TRUE(inLine.agent.HasNoChanges() && level.agent.HasNoChanges());
}

} // namespace
} // namespace quintor
