/*
 * Runs the project dialog on a project and checks both the NewProjectResult and what has become of
 * the project: its unit, description, camera and world object. Each test passes its input as an
 * answer that is carried out while NewProject::Run is still active, and that answer may queue
 * further ones for the camera or shape dialog. Input reaches the project when the dialog is
 * accepted, whereas a camera made on the way is kept even after Cancel.
 */
#include "dialogs/project/new_project.h"

#include "core/files.h"
#include "core/undo/change_agent.h"
#include "model/cameras/camera_types.h"
#include "model/layout/camera_layout.h"
#include "model/layout/world_object.h"
#include "model/project/project.h"
#include "render/controls/thumb_nail_view.h"
#include "support/environment.h"
#include "support/scenes/synthetic_scene.h"
#include "support/scripted_sinks.h"
#include "support/widgets/dialog_script.h"
#include "support/widgets/input.h"
#include "uikit/thumbnails/thumb_group.h"

#include <gmock/gmock.h>

namespace quintor {
namespace {

using testing::ElementsAre;

// The strip is the name of a thumbnail group, "shapes" or "faces". The positions used below count
// from 0.
std::vector<ThumbNailView*> Thumbs(const QDialog& dialog, const char* strip)
{
    return Find<ThumbGroup>(dialog, strip).GetThumbNails<ThumbNailView>();
}

class ProjectDialog : public testing::Test {
protected:
    // The dialog refuses to go on without a camera, so the project gets one up front. Tests that
    // replace the project lose it.
    ProjectDialog() { project->UseSingleCamera(MakeBuiltInCamera(CameraType::Digital)); }

    // Queues the answer first, because the call below returns only after the dialog has been
    // answered.
    NewProjectResult Run(const DialogScript::Answer& answer)
    {
        script.Expect("newProject", answer);
        return NewProject::Run(*project, {}, nullptr);
    }

    void GiveShape(const std::string& file, const Point3DDouble& size)
    {
        // The file is only named here. The shape is a unit cube, so scaling it by the size makes
        // its extents equal to that size.
        const auto object = std::make_shared<EditWorldObject>(file, nullptr, Point3DDouble(), UnitCube());
        object->GetShape()->Scale(size);
        project->GetCameraLayout()->SetWorldObject(object);
    }

    // Null until the project has been given a shape, so Size() may be called only after that.
    const std::shared_ptr<WorldObject>& Object() const { return project->GetCameraLayout()->GetWorldObject(); }
    Point3DDouble Size() const { return Object()->GetShape()->GetExtents().GetSize(); }

    ScriptedMessages messages;
    DialogScript script;
    ChangeAgent agent;
    std::shared_ptr<Project> project = std::make_shared<Project>();
};

// Width, depth and height are the x, y and z of the shape.
TEST_F(ProjectDialog, UneditedDimensionsStayExactThroughAChangeOfUnit)
{
    GiveShape("house.plg", {2.345, 3.456, 4.567});
    const Point3DDouble before = Size();
    Run([](QDialog& dialog) {
        // The field rounds 2.345 m, but the exact value must survive.
        EXPECT_EQ(TextOf(dialog, "width"), "2.3 m");
        SaveScreenshot(dialog, "project_information");
        // Typed without a unit, so it is read in the one chosen at the end: 10 ft, or 3.048 m.
        Type(dialog, "depth", "10");
        Choose(Find(dialog, "units"), "ft - feet");
        // The untouched height is shown in the new unit: 4.567 m is 14.98 ft, rounded to 15.
        EXPECT_EQ(TextOf(dialog, "height"), "15 ft");
        Click(dialog, "ok");
    });
    EXPECT_EQ(Size().x(), before.x());
    EXPECT_NEAR(Size().y(), 3.048, 1e-6);
    EXPECT_EQ(Size().z(), before.z());
    EXPECT_EQ(project->GetUnits().GetType(), UnitType::Feet);
}

// "Planning" is a short cut out of the dialog, and a bad height must stop it before anything is
// stored.
TEST_F(ProjectDialog, ARefusedShortCutDeliversNothing)
{
    const NewProjectResult result = Run([this](QDialog& dialog) {
        for (const char* text : {"nan", "inf", "2 cubits", "0", "-1", "2e15"}) {
            Type(dialog, "height", text);
            Click(dialog, "planning");
        }
        EXPECT_EQ(Object(), nullptr);
        Type(dialog, "height", "101 km");
        Type(dialog, "description", "A mountain");
        Click(dialog, "ok");
    });
    // The six bad heights give the first six ids in turn. The 489 belongs to the 101 km, which is
    // reported and yet accepted.
    EXPECT_THAT(messages.TakeIds(), ElementsAre(484, 484, 415, 366, 366, 490, 489));
    EXPECT_EQ(result, NewProjectResult::Ok);
    // The height of 101 km arrives as 101e3 m in z; the other two dimensions keep their default of
    // 1 m.
    EXPECT_NEAR(Distance(Size(), {1.0, 1.0, 101e3}), 0.0, 1e-9);
    EXPECT_EQ(project->GetDescription(), "A mountain");
}

// Starts from a project without a camera, makes one through the nested dialog and then cancels.
TEST_F(ProjectDialog, ACameraIsRequiredAndIsAllThatSurvivesCancel)
{
    project = std::make_shared<Project>();
    project->SetChangeAgent(&agent);
    const NewProjectResult result = Run([this](QDialog& dialog) {
        EXPECT_EQ(TextOf(dialog, "cameraName"), "No Camera");
        // Refused with 453, as there is no camera yet.
        Click(dialog, "photoImport");
        script.Expect("cameraInfo", [](QDialog& camera) {
            Type(camera, "name", "Mine");
            Click(camera, "ok");
        });
        Click(dialog, "chooseCamera");
        EXPECT_EQ(TextOf(dialog, "cameraName"), "Mine");
        Type(dialog, "description", "Abandoned");
        PressKey(dialog, Qt::Key_Escape);
    });
    EXPECT_EQ(result, NewProjectResult::Cancel);
    EXPECT_THAT(messages.TakeIds(), ElementsAre(453));
    // The camera dialog's OK takes effect at once, so the camera stays and the project counts as
    // modified, while the typed description is lost.
    EXPECT_EQ(project->GetDefaultCamera()->GetName(), "Mine");
    EXPECT_TRUE(agent.IsModified());
    EXPECT_EQ(project->GetDescription(), "");
    EXPECT_EQ(Object(), nullptr);
}

// Picks a shape, reopens the chooser and cancels it, so the first choice must still hold.
TEST_F(ProjectDialog, TheChosenShapeAndFaceAreSelectedTheNextTime)
{
    GiveShape("box.plg", {2.0, 3.0, 4.0});
    Point3DDouble front;
    Run([&](QDialog& dialog) {
        script.Expect("chooseShape", [&](QDialog& shapes) {
            Click(*Thumbs(shapes, "shapes").at(1));
            Click(*Thumbs(shapes, "faces").at(1));
            // Noted here to be compared with the orientation that the object ends up with.
            front = Thumbs(shapes, "faces")[1]->GetShapeAngles();
            SaveScreenshot(shapes, "sample_shape");
            Click(shapes, "ok");
        });
        // Queued for the second click. The choice has to be remembered by the dialog itself, as
        // the project still holds "box.plg" until OK.
        script.Expect("chooseShape", [](QDialog& shapes) {
            EXPECT_TRUE(Thumbs(shapes, "shapes").at(1)->IsSelected());
            EXPECT_TRUE(Thumbs(shapes, "faces").at(1)->IsSelected());
            Click(*Thumbs(shapes, "shapes").at(2));
            Click(shapes, "cancel");
        });
        Click(dialog, "chooseShape");
        Click(dialog, "chooseShape");
        EXPECT_EQ(Object()->GetShapeName(), "box.plg");
        Click(dialog, "ok");
    });
    EXPECT_EQ(Object()->GetShapeName(), "house.plg");
    EXPECT_EQ(Object()->GetOrientation(), front);
    // A new shape takes over the size of the old one.
    EXPECT_NEAR(Distance(Size(), {2.0, 3.0, 4.0}), 0.0, 1e-12);
}

// Replaces the shape data with a folder in which "wall.plg" is unreadable.
TEST_F(ProjectDialog, MissingAndBrokenShapeFilesAreReportedWithoutLosingTheShape)
{
    GiveShape("house.plg", {1.0, 1.0, 1.0});
    const auto before = Object();
    const TemporaryFolder data;
    WriteWholeFile(data / "wall.plg", "no shape");
    const ScopedSettings settings("[General]\npath=" + data.Path().string() + "\n");
    Run([this](QDialog& dialog) {
        // The chooser still opens and accepts OK, but there is nothing to take from it.
        script.ExpectAndClick("chooseShape", "ok");
        Click(dialog, "chooseShape");
        Click(dialog, "ok");
    });
    EXPECT_THAT(messages.texts, ElementsAre(testing::HasSubstr("wall.plg"), testing::HasSubstr("qnkv.ini")));
    EXPECT_THAT(messages.TakeIds(), ElementsAre(404, 505));
    // Compares the pointers: the object was left alone, not rebuilt with the same values.
    EXPECT_EQ(Object(), before);

    // A project without a shape has nothing to fall back on, so Run() throws instead of showing
    // the dialog.
    Project fresh;
    EXPECT_THROW(NewProject::Run(fresh, {}, nullptr), MessageException);
}

// The dimensions start out empty here, so the first OK is refused, with one message for the three
// fields.
TEST_F(ProjectDialog, WithoutSampleShapesTheDimensionsMustBeTypedAndPlaceNothing)
{
    const ScopedSettings settings("[General]\nNumShapes=0\n");
    const NewProjectResult result = Run([](QDialog& dialog) {
        Click(dialog, "ok");
        for (const char* field : {"height", "width", "depth"})
            Type(dialog, field, "2");
        Click(dialog, "planning");
    });
    EXPECT_THAT(messages.TakeIds(), ElementsAre(484));
    EXPECT_EQ(result, NewProjectResult::Planning);
    // Typed dimensions alone create no object, as there is no shape to scale.
    EXPECT_EQ(Object(), nullptr);
}

// No answer for "chooseShape" is queued, since the click must end in message 653 and not open the
// chooser.
TEST_F(ProjectDialog, AShapeThatGivesControlCannotBeExchanged)
{
    project = MakeScene({.photos = 2, .points = 4, .controlPoints = 1}).project;
    Run([](QDialog& dialog) {
        Click(dialog, "chooseShape");
        Click(dialog, "cancel");
    });
    EXPECT_THAT(messages.TakeIds(), ElementsAre(653));
}

} // namespace
} // namespace quintor
