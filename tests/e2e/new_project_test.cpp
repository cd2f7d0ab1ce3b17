/*
 * Runs the application through making a project, importing photographs, saving, opening, and
 * exchanging cameras by file. The tests first queue a handler or a file answer for the dialogs, in
 * the order in which these will open, and only then click the button or trigger the command that
 * opens them. Results are checked in the project behind the view, and some Undo tests compare the
 * project's stored bytes before and after.
 */
#include "core/files.h"
#include "imaging/pictures.h"
#include "model/cameras/camera.h"
#include "model/cameras/camera_file.h"
#include "model/layout/camera_layout.h"
#include "model/layout/world_object.h"
#include "model/project/project.h"
#include "photo/dialogs/choose_photos.h"
#include "support/scenes/synthetic_scene.h"
#include "support/widgets/application/running_application.h"
#include "uikit/qt_text.h"
#include "uikit/thumbnails/thumb_group.h"

#include <QDialog>
#include <QDir>
#include <gmock/gmock.h>

namespace quintor {
namespace {

constexpr CameraUnit mm = CameraUnit::Millimetres;

// An empty window whose only use is to be added to the view with a rebind callback that counts
// refreshes.
struct BlankWindow : OndoMdiView {
    BlankWindow() : OndoMdiView("quintor") { setWidget(new QWidget); }
    void NotifySelectionChanged() override {}
};

class StartingAProject : public ApplicationTest {
protected:
    void ChooseHouse(QDialog& information)
    {
        dialogs.Expect("chooseShape", [](QDialog& shapes) {
            // The second thumbnail is the house: the first test finds house.plg as the name of the
            // object's shape.
            Click(*Find<ThumbGroup>(shapes, "shapes").GetThumbNails().at(1));
            Click(shapes, "ok");
        });
        Click(information, "chooseShape");
    }

    void ChooseSampleCamera(QDialog& information)
    {
        dialogs.Expect("cameraInfo", [](QDialog& camera) {
            Type(camera, "name", "Field camera");
            Click(camera, "sample");
            Click(camera, "ok");
        });
        // Queued after cameraInfo because it opens from inside that dialog, when the handler above
        // clicks sample.
        dialogs.Expect("cameraTypeDlg", [](QDialog& samples) {
            Choose(Find(samples, "cameras"), "Phone (9.8 x 7.35 mm) with a 6.8 mm lens");
            SaveScreenshot(samples, "camera_defaults");
            Click(samples, "ok");
        });
        Click(information, "chooseCamera");
    }

    void ExpectImport(const std::vector<QString>& names)
    {
        // The handler runs after this method has returned, so it holds its own copy of the names.
        dialogs.Expect("choosePhotos", [this, names](QDialog& dialog) {
            // Nothing says where photographs are yet.
            EXPECT_EQ(dynamic_cast<ChoosePhotos&>(dialog).GetDirectory(), ToPath(QDir::homePath()));
            dialogs.ExpectFile(folder.Path());
            Click(dialog, "changeDirectory");
            // Shift adds each photograph to the selection instead of replacing it.
            for (const QString& name : names)
                Click(Find(dialog, name), QPointF(20, 20), Qt::ShiftModifier);
            Click(dialog, "add");
            Click(dialog, "ok");
        });
    }

    /// Opens Load/Save Camera, presses a button that asks for the file, and leaves by another.
    void UseCameraFile(const QString& button, const std::filesystem::path& file, const QString& exit)
    {
        dialogs.Expect("cameraInfo", [=](QDialog& camera) {
            Click(camera, button);
            Click(camera, exit);
        });
        // The button pressed in the handler asks for this file, so the answer must be ready before
        // the command runs.
        dialogs.ExpectFile(file);
        Trigger(CommandId::LoadSaveCamera);
    }
};

TEST_F(StartingAProject, FromNewProjectToOpenPhotographsAndBackFromTheFile)
{
    WritePicture(folder / "IMG 1.JPG", {8000, 6000});
    WritePicture(folder / "IMG 2.jpeg", {400, 300});
    WritePicture(folder / "IMG 3.tiff", {400, 300});
    dialogs.Expect("newProject", [this](QDialog& information) {
        ChooseHouse(information);
        ChooseSampleCamera(information);
        Type(information, "height", "7.25");
        ExpectImport({"IMG 1.JPG", "IMG 2.jpeg", "IMG 3.tiff"});
        Click(information, "photoImport");
    });
    Trigger(CommandId::NewProject);
    EXPECT_TRUE(view.IsModified());
    ASSERT_TRUE(FindWindow("photoControl"));
    DoubleClick(Find(*FindWindow("photoControl"), "IMG 1.JPG"), {30, 30});
    // One window for the one opened photograph; the list adds none to the count.
    EXPECT_EQ(Windows().size(), 1U);

    dialogs.ExpectFile(folder / "house.qnp");
    Trigger(CommandId::Save);
    // From here on the checks read the project that came from the file, not the one built in
    // memory.
    OpenFile(folder / "house.qnp");
    EXPECT_FALSE(FindWindow("photoControl"));
    EXPECT_THAT(messages.TakeIds(), testing::IsEmpty());

    const WorldObject& object = *GetProject().GetCameraLayout()->GetWorldObject();
    EXPECT_EQ(object.GetShapeName(), "house.plg");
    EXPECT_NEAR(object.GetShape()->GetExtents().GetSize().z(), 7.25, 1e-12);
    ASSERT_EQ(GetProject().GetPhotoCollection().Count(), 3);
    const Photograph& first = *GetProject().GetPhotoCollection()[0];
    EXPECT_EQ(first.GetFileName(), folder / "IMG 1.JPG");
    EXPECT_EQ(QSize(first.GetImageSize().width, first.GetImageSize().height), QSize(8000, 6000));
    EXPECT_EQ(first.GetCamera()->GetName(), "Field camera");
    EXPECT_DOUBLE_EQ(first.GetCamera()->GetFocalLength(mm).GetValue(), 6.8);

    Trigger(CommandId::OpenPhotographs);
    QWidget& photographs = *FindWindow("photoControl");
    Click(photographs, "IMG 2.jpeg");
    Click(Find(photographs, "IMG 3.tiff"), QPointF(30, 30), Qt::ShiftModifier);
    Click(photographs, "open");
    EXPECT_EQ(Windows().size(), 2U);
}

TEST_F(StartingAProject, CancellingLeavesNoProject)
{
    dialogs.ExpectAndCancel("newProject");
    Trigger(CommandId::NewProject);
    EXPECT_EQ(view.GetProject(), nullptr);
}

TEST_F(StartingAProject, ACameraGoesToAnotherProjectUnchangedAsOneUndoableAction)
{
    // Long fractions, so that rounding in the camera file would show in the checks below.
    Open(MakeScene({.camera = {.focalLength = 24.123456789, .distortion = {1.23456789e-5, 0.0, 2e-6, 0.0}}}).project);
    GetProject().GetDefaultCamera()->SetName("Calibrated");
    UseCameraFile("save", folder / "wide.cam", "cancel");
    EXPECT_FALSE(view.IsModified());

    Open(MakeScene().project);
    // An earlier action, so that Undo can be seen to take back the load alone.
    const auto earlierAction = GetProject().NewObjectPoint();
    UseCameraFile("load", folder / "wide.cam", "ok");
    const Camera& camera = *GetProject().GetPhotoCollection()[0]->GetCamera();
    WriteCameraFile(camera, folder / "again.cam");
    // Writing the loaded camera again gives the same bytes only if the values in the file survived
    // the trip.
    EXPECT_EQ(ReadWholeFile(folder / "again.cam"), ReadWholeFile(folder / "wide.cam"));

    Trigger(CommandId::Undo);
    // 35 mm is the focal length this scene had before the load. The reference was taken before
    // Undo, so Undo has to restore the same Camera object, not put another in its place.
    EXPECT_DOUBLE_EQ(camera.GetFocalLength(mm).GetValue(), 35.0);
    EXPECT_TRUE(GetProject().GetObjectPointCollection().Contains(earlierAction.get()));
}

TEST_F(StartingAProject, UndoOfLoadCameraGivesBackTheOtherCameraAndEveryByte)
{
    Open(MakeScene({.photos = 6, .points = 10, .camera = {.fiducials = true}, .processed = true}).project);
    Project& project = GetProject();
    const auto first = project.GetDefaultCamera();
    const auto second = std::make_shared<Camera>();
    second->CopyCamera(*first);
    second->SetName("Second");
    second->SetFocalLength(RandomVariable(40.0), mm);
    project.AddCamera(second);
    // Photographs 3 to 5 move to the second camera. The camera station holds a camera of its own,
    // so both have to be set.
    for (int index = 3; index < 6; ++index) {
        Photograph& photo = *project.GetPhotoCollection()[index];
        photo.SetCamera(second);
        photo.GetCameraStation()->SetCamera(second);
    }
    project.ComputeApproximations();
    view.ClearChanges();
    const std::string before = StoreToBytes(project);
    const auto loaded = std::make_shared<Camera>();
    loaded->CopyCamera(*first);
    loaded->SetFocalLength(RandomVariable(28.0), mm);
    WriteCameraFile(*loaded, folder / "short.cam");

    UseCameraFile("load", folder / "short.cam", "ok");
    // Loading has left one camera, which all six photographs now use. Undo must split them three
    // and three again, with the same camera objects in the same order.
    ASSERT_THAT(project.GetCameras(), testing::ElementsAre(first));
    EXPECT_EQ(first->GetUsers().size(), 6U);
    Trigger(CommandId::Undo);
    EXPECT_THAT(project.GetCameras(), testing::ElementsAre(first, second));
    EXPECT_EQ(second->GetUsers().size(), 3U);
    // Compared inside EXPECT_TRUE so that a failure does not print two whole projects.
    EXPECT_TRUE(StoreToBytes(project) == before);
}

// Only the name changes, which nothing that processing made depends on: Undo must keep every processed point.
TEST_F(StartingAProject, UndoOfACameraRenameGivesBackEveryProcessedPointAndEveryByte)
{
    for (const bool fiducials : {false, true}) {
        SCOPED_TRACE(fiducials ? "with fiducials" : "digital");
        Open(MakeScene({.photos = 6, .points = 10, .camera = {.fiducials = fiducials}, .processed = true}).project);
        Project& project = GetProject();
        const auto camera = project.GetDefaultCamera();
        const auto countProcessed = [&] {
            return std::ranges::count_if(project.GetObjectPointCollection(),
                                         [](const auto& point) { return point->IsProcessed(); });
        };
        const std::string before = StoreToBytes(project);
        // Makes sure that all ten points start out processed; a later 10 then means that none was
        // lost.
        ASSERT_EQ(countProcessed(), 10);

        dialogs.Expect("cameraInfo", [](QDialog& dialog) {
            Type(dialog, "name", "Renamed");
            Click(dialog, "ok");
        });
        Trigger(CommandId::LoadSaveCamera);
        ASSERT_EQ(camera->GetName(), "Renamed");
        EXPECT_EQ(countProcessed(), 10);

        Trigger(CommandId::Undo);
        EXPECT_EQ(countProcessed(), 10);
        EXPECT_TRUE(StoreToBytes(project) == before);
        // A second Undo takes back the first, so the new name returns.
        Trigger(CommandId::Undo);
        EXPECT_EQ(camera->GetName(), "Renamed");
        EXPECT_EQ(countProcessed(), 10);
    }
}

TEST_F(StartingAProject, InformationRefreshesTheWindowsBeforeItsShortCut)
{
    Open(MakeScene().project);
    int refreshes = 0;
    view.AddWindow(new BlankWindow, {.rebind = [&](const std::shared_ptr<Project>&) { ++refreshes; }});
    dialogs.ExpectAndClick("newProject", "photoImport").Expect("choosePhotos", [&](QDialog& dialog) {
        // By the time the photograph dialog opens, the window has been rebound exactly once.
        EXPECT_EQ(refreshes, 1);
        Click(dialog, "cancel");
    });
    Trigger(CommandId::ProjectInformation);
    EXPECT_TRUE(view.IsModified());
    // The project counts as modified although there is no action to undo.
    EXPECT_FALSE(IsEnabled(CommandId::Undo));
}

} // namespace
} // namespace quintor
