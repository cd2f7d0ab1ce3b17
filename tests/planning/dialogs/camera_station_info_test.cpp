/*
 * Runs the camera station dialog with a scripted user and checks what its fields show and what it
 * writes back to the station. A test places the station, registers the script and opens the dialog
 * through Run, and the script ends the dialog with a button or by closing it. The project records
 * into the fixture's change agent, which shows whether the pose was changed and can undo it. The
 * station holds metres and radians, while the fields show the project's unit and degrees.
 */
#include "planning/dialogs/camera_station_info.h"

#include "core/angles.h"
#include "core/undo/change_agent.h"
#include "model/cameras/camera_station.h"
#include "model/photos/photograph.h"
#include "model/project/project.h"
#include "model/transforms/affine.h"
#include "support/scenes/synthetic_scene.h"
#include "support/scripted_sinks.h"
#include "support/widgets/dialog_script.h"
#include "support/widgets/input.h"

#include <QLabel>
#include <gmock/gmock.h>

namespace quintor {
namespace {

using testing::ElementsAre;

class StationInfoTest : public testing::Test {
protected:
    StationInfoTest()
    {
        project->SetChangeAgent(&agent);
        agent.ClearChanges();
    }

    CameraStationInfo::Outcome Run(const DialogScript::Answer& answer)
    {
        // The answer has to be registered first, because it acts while the dialog is open and Run
        // returns only after that.
        script.Expect("cameraStationInfo", answer);
        return CameraStationInfo::Run(station, *project, nullptr);
    }

    void Place(const Point3DDouble& position, const Point3DDouble& angles)
    {
        station->SetPosition(Point3DRandom(position), false);
        station->SetAngles(Point3DRandom(angles));
        // Forgets the placing itself, so that HasNoChanges afterwards speaks only of the dialog.
        agent.ClearChanges();
    }

    ScriptedMessages messages;
    DialogScript script;
    ChangeAgent agent;
    // The folder name is long on purpose, so that the path does not fit the 30 characters the
    // dialog allows it.
    std::shared_ptr<Project> project =
        MakeScene({.photos = 2, .points = 0, .imageFolder = "/data/surveys/2026/harbour wall/north side"}).project;
    // Initialised from the project, and the station from the photograph, so these three members
    // must keep their order.
    std::shared_ptr<Photograph> photograph = *project->GetPhotoCollection().begin();
    std::shared_ptr<CameraStation> station = photograph->GetCameraStation();
};

TEST_F(StationInfoTest, CoordinatesShowTheUnitsDecimalsAndAreKeptExactWhenUnedited)
{
    // The values have more digits than the fields show: 5e-9 reads as 0.0000 and 12.3456789 as
    // 12.3457. Writing the shown texts back would therefore change the station.
    Place({5e-9, 12.3456789, 1234.5}, {0.5 * DegToRad, -30.0 * DegToRad, 1e-3 * DegToRad});
    const Point3DRandom angles = station->GetAngles();
    const CameraStationInfo::Outcome outcome = Run([&](QDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), QString("Camera Station #%1").arg(photograph->GetNumber()));
        EXPECT_EQ(TextOf(dialog, "x"), "0.0000");
        EXPECT_EQ(TextOf(dialog, "y"), "12.3457");
        EXPECT_EQ(TextOf(dialog, "z"), "1234.5000");
        EXPECT_EQ(TextOf(dialog, "omega"), "0.5000");
        EXPECT_EQ(TextOf(dialog, "phi"), "-30.0000");
        EXPECT_EQ(TextOf(dialog, "kappa"), "0.0010");
        EXPECT_EQ(TextOf(dialog, "unit"), "(m)");
        // The path is shortened at the front, so that the file name and the end of its folder stay
        // readable.
        EXPECT_LE(TextOf(dialog, "image").size(), 30u);
        EXPECT_THAT(TextOf(dialog, "image"), testing::EndsWith("north side/photo1.png"));
        SaveScreenshot(dialog, "camera_station_info");
        Click(dialog, "ok");
    });
    // OK without an edit writes nothing, so the position still has all its digits.
    EXPECT_FALSE(outcome.poseChanged);
    EXPECT_TRUE(agent.HasNoChanges());
    EXPECT_EQ(station->GetPosition().values(), Point3DDouble(5e-9, 12.3456789, 1234.5));
    EXPECT_EQ(station->GetAngles().values(), angles.values());

    project->SetUnits(Units(UnitType::Millimetres));
    Run([](QDialog& dialog) {
        // Millimetres are shown with one decimal, so 12.3456789 m reads as 12345.7.
        EXPECT_EQ(TextOf(dialog, "y"), "12345.7");
        EXPECT_EQ(TextOf(dialog, "z"), "1234500.0");
        EXPECT_EQ(TextOf(dialog, "unit"), "(mm)");
        // A number without a unit is taken in the project's unit: 250 mm is stored as 0.25 m. The
        // unedited y keeps its digits although its text was rounded.
        Type(dialog, "x", "250");
        Click(dialog, "ok");
    });
    EXPECT_EQ(station->GetPosition().values(), Point3DDouble(0.25, 12.3456789, 1234.5));
}

TEST_F(StationInfoTest, AfterScaleRotateTheUnitSaysThatPositionsAreTheProjectsOwn)
{
    Place({4.0, -6.0, 2.0}, {0.1, 0.2, 0.3});
    auto transform = std::make_shared<Affine>();
    transform->SetScale(2.0);
    transform->SetType(TransformType::ScaleAndRotate);
    project->SetAxesTransform(transform);
    Run([](QDialog& dialog) {
        EXPECT_EQ(TextOf(dialog, "unit"), "(m, before scale and rotation)");
        // The scale of 2 does not enter: the field shows the stored 4, and the 3 typed into z
        // below is stored as 3.
        EXPECT_EQ(TextOf(dialog, "x"), "4.0000");
        const auto& unit = Find<QLabel>(dialog, "unit");
        // The longer text must not be cut off, so the label has to be at least as wide as it asks
        // to be.
        EXPECT_GE(unit.width(), unit.sizeHint().width());
        SaveScreenshot(dialog, "camera_station_info_scaled");
        Type(dialog, "z", "3");
        Click(dialog, "ok");
    });
    EXPECT_EQ(station->GetPosition().values(), Point3DDouble(4.0, -6.0, 3.0));
}

TEST_F(StationInfoTest, AMoveInAnyUnitKeepsTheOrientationAndUndoes)
{
    Place({4.0, -6.0, 2.0}, {10.0 * DegToRad, 20.0 * DegToRad, 30.0 * DegToRad});
    const Point3DDouble direction = station->GetDirectionVector();
    // The target relative to the station, to show later that both move together.
    const Point3DDouble offset = station->GetTarget() - station->GetPosition().values();
    const CameraStationInfo::Outcome outcome = Run([](QDialog& dialog) {
        // A typed unit overrides the project's: 2 ft are 2 / 3.2808399 = 0.6096 m.
        Type(dialog, "x", "2 ft");
        Type(dialog, "kappa", "45");
        Click(dialog, "ok");
    });
    EXPECT_TRUE(outcome.poseChanged);
    EXPECT_NEAR(station->GetPosition().x().GetValue(), 2.0 / 3.2808399, 1e-7);
    // The unedited y must be exactly the old value, while converted values are compared with a
    // tolerance.
    EXPECT_EQ(station->GetPosition().y().GetValue(), -6.0);
    EXPECT_NEAR(station->GetAngles().kappa().GetValue(), 45.0 * DegToRad, 1e-12);
    EXPECT_NEAR(station->GetAngles().omega().GetValue(), 10.0 * DegToRad, 1e-12);

    // One undo takes back the position and the angles together.
    agent.UndoChanges();
    EXPECT_EQ(station->GetPosition().values(), Point3DDouble(4.0, -6.0, 2.0));
    EXPECT_NEAR(Distance(station->GetDirectionVector(), direction), 0.0, 1e-12);

    Run([](QDialog& dialog) {
        Type(dialog, "z", "5");
        Click(dialog, "ok");
    });
    EXPECT_NEAR(Distance(station->GetDirectionVector(), direction), 0.0, 1e-12);
    // Moving z from 2 to 5 moves the target by the same 3 m; a target left in place would have
    // turned the camera.
    EXPECT_NEAR(Distance(station->GetTarget() - station->GetPosition().values(), offset), 0.0, 1e-9);
}

TEST_F(StationInfoTest, ARefusedFieldLeavesTheStationAsItWas)
{
    Place({4.0, -6.0, 2.0}, {0.1, 0.2, 0.3});
    const CameraStationInfo::Outcome outcome = Run([](QDialog& dialog) {
        // A valid value that must still not reach the station, because another field is refused
        // each time OK is clicked.
        Type(dialog, "x", "7");
        for (const char* angle : {"nan", "inf", "3 deg", ""}) {
            Type(dialog, "phi", angle);
            Click(dialog, "ok");
        }
        // Makes the angle valid again, so that the refusals that follow come from the length.
        Type(dialog, "phi", "5");
        for (const char* length : {"nan m", "inf", "2 cubits"}) {
            Type(dialog, "y", length);
            Click(dialog, "ok");
        }
        dialog.close();
    });
    // Four refused angles and two lengths that are not finite give 484; the unknown unit gives
    // 415.
    EXPECT_THAT(messages.TakeIds(), ElementsAre(484, 484, 484, 484, 484, 484, 415));
    EXPECT_FALSE(outcome.poseChanged);
    EXPECT_TRUE(agent.HasNoChanges());
    EXPECT_EQ(station->GetPosition().values(), Point3DDouble(4.0, -6.0, 2.0));
    EXPECT_EQ(station->GetAngles().values(), Point3DDouble(0.1, 0.2, 0.3));
}

TEST_F(StationInfoTest, ANameAloneWritesNoPoseAndAStationMayHaveNoPhotograph)
{
    Run([](QDialog& dialog) {
        Type(dialog, "description", "North pier");
        Click(dialog, "ok");
    });
    EXPECT_EQ(station->GetName(), "North pier");
    // The name is stored, but it is not recorded as a change that can be undone.
    EXPECT_TRUE(agent.HasNoChanges());

    // Run uses the fixture's station, so from here on it works on a copy that belongs to no
    // photograph. The title then has no number, and the image and description fields are empty.
    station = std::make_shared<CameraStation>(*station);
    const CameraStationInfo::Outcome outcome = Run([](QDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Camera Station #");
        EXPECT_EQ(TextOf(dialog, "image"), "");
        EXPECT_EQ(TextOf(dialog, "description"), "");
        Click(dialog, "cancel");
    });
    EXPECT_FALSE(outcome.poseChanged);
}

} // namespace
} // namespace quintor
