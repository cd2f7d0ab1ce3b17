/*
 * Checks the conversions between angles, directions and rotation matrices, and then the camera
 * station that is built on them. Stations are edited first on their own and then inside a project,
 * where an edit must also move the points computed from the rays and a change agent must undo both
 * together. OldStation writes the layouts of earlier versions, which are loaded back as real
 * stations.
 */
#include "model/cameras/camera_station.h"

#include "core/angles.h"
#include "core/undo/change_agent.h"
#include "model/cameras/orientation.h"
#include "model/files/archived_classes.h"
#include "model/photos/photograph.h"
#include "model/project/project.h"
#include "support/scenes/geometry_matchers.h"
#include "support/scenes/synthetic_scene.h"

#include <gmock/gmock.h>

namespace quintor {
namespace {

constexpr double pi = std::numbers::pi;

TEST(Orientation, KnownDirectionsGiveKnownAngles)
{
    // Zero angles look along negative z; a turn of pi / 2 about x then looks along y.
    EXPECT_THAT(AnglesFromDirection({0, 0, -1}, 0.0), IsNear(Point3DDouble()));
    EXPECT_THAT(AnglesFromDirection({0, 3, 0}, 0.0), IsNear(Point3DDouble(pi / 2, 0, 0)));
    EXPECT_THAT(AnglesFromDirection({-1, 0, 0}, 0.2), IsNear(Point3DDouble(pi / 2, pi / 2, 0.2)));
}

TEST(Orientation, EveryFormDescribesTheSameRotationAlsoAtTheSingularities)
{
    // At phi = pi / 2 or -pi / 2 omega and kappa turn about the same axis, so many sets of angles
    // describe one rotation. The test therefore compares matrices and not angles. The values of
    // 1e-17 lie just beside zero, where a sign or a quotient can tip over.
    for (const double omega : {0.0, 1e-17, 0.7, pi / 2, pi, -2.5}) {
        for (const double phi : {0.0, -1e-17, 0.4, 1.53, -1.53, pi / 2, -pi / 2, 2.0, pi}) {
            const Point3DDouble angles(omega, phi, -1.1);
            SCOPED_TRACE(testing::PrintToString(angles));
            const Matrix3 m = RotationFromAngles(angles);
            EXPECT_THAT(m * m.transposed(), IsNear(Matrix3::identity()));
            EXPECT_THAT(RotationFromAngles(DecomposeRotation(m)), IsNear(m));
            EXPECT_THAT(RotationFromAngles(AnglesFromDirection(DirectionFromAngles(angles), TwistFromAngles(angles))),
                        IsNear(m));

            // A central difference: the change over 2e-6 is divided by that width, which is the
            // factor 0.5e6. Rounding costs about 1e-10 here, hence a wider tolerance of 1e-8.
            const Point3DDouble step(0, 1e-6, 0);
            EXPECT_THAT((RotationFromAngles(angles + step) - RotationFromAngles(angles - step)) * 0.5e6,
                        IsNear(RotationDerivativePhi(angles), 1e-8));
        }
    }
}

TEST(CameraStation, LookAtEditsStartFromTheAnglesSetBefore)
{
    const Point3DRandom angles(AnglesFromDirection({1, 0, 0}, 30 * DegToRad));
    // Makes a new station for each case, so no edit carries over. It stands at the origin and
    // first looks at a target 5 away along y.
    const auto turned = [&] {
        CameraStation station({}, {0, 5, 0}, {}, nullptr, nullptr);
        station.SetAngles(angles);
        return station;
    };
    // Setting angles keeps the distance to the target: 5 along y becomes 5 along x.
    EXPECT_THAT(turned().GetTarget(), IsNear(Point3DDouble(5, 0, 0)));

    CameraStation moved = turned();
    // With true the station keeps its target, (5, 0, 0). Seen from (5, -2, 0) that lies along y,
    // and the twist must survive the change of direction.
    moved.SetPosition(Point3DRandom(Point3DDouble(5, -2, 0)), true);
    EXPECT_THAT(moved.GetDirectionVector(), IsNear(Point3DDouble(0, 1, 0)));
    EXPECT_NEAR(moved.GetTwist(), 30.0, 1e-9);

    CameraStation twisted = turned();
    twisted.SetTwist(10.0);
    // The twist is set and returned in degrees, while AnglesFromDirection takes radians.
    EXPECT_THAT(twisted.GetRotationMatrix(), IsNear(RotationFromAngles(AnglesFromDirection({1, 0, 0}, 10 * DegToRad))));

    CameraStation aimedAtItself = turned();
    // A target at the station's own position gives no direction to normalise, so a fixed one is
    // expected and the twist is kept.
    aimedAtItself.SetTarget({});
    EXPECT_EQ(aimedAtItself.GetDirectionVector(), Point3DDouble(0, 0, 1));
    EXPECT_NEAR(aimedAtItself.GetTwist(), 30.0, 1e-9);
}

/// A station of an unprocessed project, whose points lie where their rays meet.
class StationInProject : public testing::Test {
protected:
    StationInProject() { project->SetChangeAgent(&agent); }

    // Declared before the project, which is given its address, so the agent is destroyed after the
    // project.
    ChangeAgent agent;
    std::shared_ptr<Project> project = MakeScene({.photos = 2, .points = 5}).project;
    std::shared_ptr<Photograph> photo = project->GetPhotoCollection().FindPhotographByNumber(1);
    std::shared_ptr<CameraStation> station = photo->GetCameraStation();
    const Point3DRandom elsewhere{station->GetPosition().values() + Point3DDouble(0.5, 0.2, 0.3)};
};

TEST_F(StationInProject, EveryEditMovesThePointsAndUndoBringsBothBack)
{
    // Worked out once from the untouched station. The edits below refer to it, so they aim at the
    // same angles however often the station has moved since.
    const Point3DDouble tilted = station->GetAngles().values() + Point3DDouble(0.02, 0.01, 0.03);
    const std::function<void()> edits[] = {
        [&] { station->SetTwist(5.0); },
        [&] { station->SetPosition(elsewhere, false); },
        [&] {
            station->SetTarget({0.3, 0.1, 0.2});
        },
        [&] { station->SetAngles(Point3DRandom(tilted)); },
        [&] { station->SetAnglesFromMatrix(RotationFromAngles(tilted)); },
        [&] {
            station->SetTwist(5.0);
            station->SetPosition(elsewhere, true);
        },
    };
    const Matrix3 matrix = station->GetRotationMatrix();
    const Point3DRandom angles = station->GetAngles();
    const auto points = PointApproximations(*project);

    for (const auto& edit : edits) {
        SCOPED_TRACE(&edit - edits);
        // Starts an empty record, so that the undo below covers this edit alone. The last edit
        // makes two changes, which have to come back in one step.
        agent.ClearChanges();
        edit();
        const auto edited = PointApproximations(*project);
        // An edit that moved nothing would let the checks of undo pass without proving anything.
        EXPECT_NE(edited, points);

        agent.UndoChanges();
        EXPECT_THAT(station->GetRotationMatrix(), IsNear(matrix));
        EXPECT_EQ(station->GetAngles(), angles);
        EXPECT_EQ(PointApproximations(*project), points);
        // A second undo reverses the first and brings the edit back. The third returns to the
        // start, which the next edit relies on.
        agent.UndoChanges();
        EXPECT_EQ(PointApproximations(*project), edited);
        agent.UndoChanges();
    }
}

TEST_F(StationInProject, TakingAPlannedStationsPoseMovesThePoints)
{
    const auto points = PointApproximations(*project);
    // The station copied from belongs to no photograph. Taking its pose must still update the
    // points of this station's project.
    station->CopyFrom(CameraStation(elsewhere, {}, {}, station->GetCamera(), nullptr));
    EXPECT_NE(PointApproximations(*project), points);
}

TEST_F(StationInProject, APlacementDoesNotSwallowAChangeOfPhotograph)
{
    station->SetTwist(5.0);
    // Follows a placement in the same record. If the agent took it for part of that placement, the
    // undo would restore the pose and leave the photograph empty.
    station->SetPhotograph(nullptr);
    agent.UndoChanges();
    EXPECT_EQ(station->GetPhotograph(), photo);
}

/// Writes itself as a processed station of any version that looks along y, or has no orientation at all.
class OldStation : public Archivable {
public:
    OldStation(double version, bool oriented) : version(version), oriented(oriented) {}

    std::string_view ClassName() const override { return "CameraStation"; }
    void loadFrom(ArchiveReader&) override {}

    void storeTo(ArchiveWriter& archive) const override
    {
        // As in a real archive the order of the fields is the format. The name comes in with 1.1,
        // the flag for processed with 1.2, and the number before that flag is gone from 1.3 on.
        archive.WriteVersion(version);
        if (version > 1.0)
            archive.WriteString("North");
        Point3DRandom().storeTo(archive);
        Point3DRandom().storeTo(archive);
        Point3DDouble(0, 1, 0).storeTo(archive);
        archive.WriteObject(nullptr);
        Point3DDouble(0, 5, 0).storeTo(archive);
        archive.WriteBool(false);
        archive.WriteBool(oriented);
        // The twist in radians, which appears as the third angle when the station is loaded.
        archive.WriteDouble(0.25);
        if (version < 1.3)
            archive.WriteInt(0);
        if (version > 1.1)
            archive.WriteBool(true);
    }

private:
    double version;
    bool oriented;
};

TEST(CameraStation, EveryVersionLoadsButNoneWithoutAnOrientation)
{
    const auto load = [](const OldStation& old) {
        return LoadFromBytes<CameraStation>(StoreToBytes(old), ArchivedClasses());
    };
    for (const double version : {1.0, 1.1, 1.2, 1.3}) {
        const auto station = load({version, true});
        EXPECT_EQ(station->GetName(), version > 1.0 ? "North" : "");
        // Version 1.1 and earlier store no such flag, and a station without it counts as
        // unprocessed.
        EXPECT_EQ(station->IsProcessed(), version > 1.1);
        EXPECT_THAT(station->GetAngles().values(), IsNear(Point3DDouble(pi / 2, 0, 0.25)));
    }
    // The same version loads above with an orientation, so the refusal comes from the missing
    // orientation alone.
    EXPECT_THROW(load({1.3, false}), FileException);
}

} // namespace
} // namespace quintor
