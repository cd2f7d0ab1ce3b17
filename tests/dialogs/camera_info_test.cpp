/*
 * Drives the CameraInfo dialog as a user would: it opens the dialog on a camera or on none, types,
 * picks samples, loads and saves files, and then looks at the camera that Apply() delivers. A rule
 * behind many of the checks is that a field shows rounded text, yet an untouched field must hand
 * back its exact value. Message ids are gathered in ScriptedMessages, and taking them empties the
 * list, so each check sees just the messages since the one before. Answers to nested dialogs have
 * to be queued before the click that opens them.
 */
#include "dialogs/camera/camera_info.h"

#include "core/files.h"
#include "core/undo/change_agent.h"
#include "model/cameras/camera_file.h"
#include "model/cameras/camera_types.h"
#include "support/environment.h"
#include "support/scripted_sinks.h"
#include "support/widgets/dialog_script.h"
#include "support/widgets/input.h"
#include "uikit/qt_text.h"

#include <QFileDialog>
#include <QListWidget>
#include <gmock/gmock.h>

namespace quintor {
namespace {

using testing::ElementsAre;
constexpr CameraUnit mm = CameraUnit::Millimetres;

/// With more digits than the dialog shows, and with variances.
std::shared_ptr<Camera> CalibratedCamera()
{
    auto camera = MakeBuiltInCamera(CameraType::FrameEdgeFiducials35mm);
    camera->SetName("Survey");
    camera->SetCalibrated(true);
    camera->SetFocalLength(RandomVariable(50.000012345, 1e-6), mm);
    camera->SetFormatSize({RandomVariable(35.912345678, 2e-6), RandomVariable(23.987654321, 3e-6)}, mm);
    // The elements count from 1 to 4. The first gets a value here; the fourth is the one that the
    // dialog edits as "p2".
    VectorRandom distortion(4);
    distortion.element(1) = RandomVariable(1.23456789e-5, 1e-14);
    camera->SetLensDistortion(distortion, mm);
    return camera;
}

// Holds one dialog at a time together with what it talks to. The usual order is Open, some input,
// then Accept.
class CameraDialog : public testing::Test {
protected:
    // May be called repeatedly: emplace destroys the dialog that was there and builds a new one.
    // Without a camera the dialog starts a new one.
    void Open(std::shared_ptr<Camera> camera, const std::filesystem::path& projectFolder = {})
    {
        dialog.emplace(std::move(camera), projectFolder, nullptr);
        Show(*dialog);
    }

    // Needs an open dialog whose input is acceptable. Apply() is called only after OK has closed
    // the dialog, and it gives the resulting camera.
    std::shared_ptr<Camera> Accept()
    {
        Click(*dialog, "ok");
        EXPECT_EQ(dialog->result(), QDialog::Accepted);
        return dialog->Apply();
    }

    void ChooseSample(int position)
    {
        // Queued before the click below, because that click does not return until the sample
        // dialog has been answered.
        script.Expect("cameraTypeDlg", [position](QDialog& samples) {
            Find<QListWidget>(samples).setCurrentRow(position);
            Click(samples, "ok");
        });
        Click(*dialog, "sample");
    }

    TemporaryFolder folder;
    ScriptedMessages messages;
    DialogScript script;
    // Declared last and so destroyed first, while the messages and the script are still there. It
    // is optional because the dialog needs arguments that each test chooses itself.
    std::optional<CameraInfo> dialog;
};

// Tries OK with one bad entry after another, then with good ones.
TEST_F(CameraDialog, ANewCameraNeedsANameAndUsableNumbers)
{
    Open(nullptr);
    EXPECT_EQ(TextOf(*dialog, "formatWidth"), "37.5000");
    // A name of blanks is refused with 557. " A " passes and keeps its blanks, so the name is
    // tested for content but not trimmed.
    Type(*dialog, "name", "   ");
    Click(*dialog, "ok");
    Type(*dialog, "name", " A ");
    // Five of these texts give 484, as they do not yield a finite length: 1e306 km would be 1e312
    // mm, which is beyond the range of a double. "0" can be read but is no usable focal length,
    // hence 469.
    for (const char* text : {"nan", "inf", "5 furlongs", "1e306 km", "", "0"}) {
        Type(*dialog, "focalLength", text);
        Click(*dialog, "ok");
    }
    EXPECT_THAT(messages.TakeIds(), ElementsAre(557, 484, 484, 484, 484, 484, 469));

    Type(*dialog, "focalLength", "0.5 cm");
    Type(*dialog, "p2", "-2.2E-05");
    const auto camera = Accept();
    EXPECT_EQ(camera->GetName(), " A ");
    // A typed unit is converted: 0.5 cm is 5 mm.
    EXPECT_DOUBLE_EQ(camera->GetFocalLength(mm).GetValue(), 5.0);
    EXPECT_EQ(camera->GetLensDistortion(mm).element(4).GetValue(), -2.2e-5);
    EXPECT_EQ(camera->GetFiducials().size(), 4U);
}

// Types into a single field and compares the others with an untouched twin of the camera.
TEST_F(CameraDialog, EditingOneFieldLeavesTheOthersExact)
{
    // A separate camera from the one opened next, because the dialog changes the camera that it is
    // given.
    const auto before = CalibratedCamera();
    Open(CalibratedCamera());
    SaveScreenshot(*dialog, "camera_information");
    Type(*dialog, "formatWidth", "36");
    const auto camera = Accept();
    EXPECT_DOUBLE_EQ(camera->GetFormatSize(mm).x().GetValue(), 36.0);
    // A typed number counts as exact, so the variance of 2e-6 that belonged to the old width must
    // go.
    EXPECT_EQ(camera->GetFormatSize(mm).x().Variance(), 0.0);
    EXPECT_EQ(camera->GetFormatSize(mm).y(), before->GetFormatSize(mm).y());
    // The field shows 50.0000, so equality with 50.000012345 proves that the text was not read
    // back.
    EXPECT_EQ(camera->GetFocalLength(mm), before->GetFocalLength(mm));
    EXPECT_EQ(camera->GetLensDistortion(mm).element(1), before->GetLensDistortion(mm).element(1));
}

// Switching the type first reads the fields for the type being left, and keeps them for a return
// to it.
TEST_F(CameraDialog, EachTypeKeepsWhatWasTypedForIt)
{
    Open(nullptr);
    Choose(Find(*dialog, "type"), "Digital");
    Type(*dialog, "focalLength", "x");
    Choose(Find(*dialog, "type"), "Video");
    // The "x" cannot be read, so the switch is refused and the type goes back to "Digital".
    EXPECT_THAT(messages.TakeIds(), ElementsAre(484));
    EXPECT_EQ(TextOf(*dialog, "type"), "Digital");

    Type(*dialog, "focalLength", "24");
    Choose(Find(*dialog, "type"), "Video");
    // The blank pads the number to the width of "24.0000".
    EXPECT_EQ(TextOf(*dialog, "focalLength"), " 7.5000");
    Choose(Find(*dialog, "type"), "Digital");
    EXPECT_EQ(TextOf(*dialog, "focalLength"), "24.0000");
}

// Two of the samples are refused with 469 and leave the dialog as it was; the third is applied.
TEST_F(CameraDialog, ASampleCountsAsTypedAndABrokenOneIsNotApplied)
{
    // The first sample has nine values after its name where the third has ten.
    const ScopedSettings settings(
        "[Cameras]\nNumCameras=3\nCamera1=Short,1,1,1,1,1,0,0,0,4\n"
        "Camera2=Other film,1,1,1,1,1,0,0,0,0,6\nCamera3=Good,36,24,18,12,50.0000,0,0,0,0,1\n");
    Open(CalibratedCamera());
    ChooseSample(0);
    ChooseSample(1);
    EXPECT_THAT(messages.TakeIds(), ElementsAre(469, 469));
    EXPECT_EQ(TextOf(*dialog, "calibrated"), "yes");

    // The sample's focal length reads the same as the rounded one that is shown already.
    ChooseSample(2);
    const auto camera = Accept();
    // Exactly 50, not the 50.000012345 from before: the sample replaces the hidden digits although
    // the text in the field stays the same.
    EXPECT_DOUBLE_EQ(camera->GetFocalLength(mm).GetValue(), 50.0);
    // A sample replaces the numbers but not the name, and the camera no longer counts as
    // calibrated.
    EXPECT_EQ(camera->GetName(), "Survey");
    EXPECT_FALSE(camera->IsCalibrated());
}

// Runs through the real list of samples, so an unusable entry added there fails here.
TEST_F(CameraDialog, EveryShippedSampleGivesACamera)
{
    const int count = static_cast<int>(LoadSampleCameraList().size());
    // Without this an empty list would pass, as the loop would have nothing to check.
    ASSERT_GE(count, 5);
    for (int position = 0; position < count; ++position) {
        Open(nullptr);
        // A new camera has no name yet, and OK would refuse it.
        Type(*dialog, "name", "Mine");
        ChooseSample(position);
        EXPECT_TRUE(HasUsableGeometry(*Accept()));
    }
    EXPECT_THAT(messages.TakeIds(), ElementsAre());
}

// Saves a camera, loads it into a dialog that shows a different one, and compares the results.
TEST_F(CameraDialog, ACameraSurvivesItsFileAndAnotherFileChangesNothing)
{
    Open(CalibratedCamera());
    // Given without an extension; the file is found as "survey.cam" below.
    script.ExpectFile(folder / "survey");
    Click(*dialog, "save");

    Open(MakeBuiltInCamera(CameraType::Video));
    WriteWholeFile(folder / "other.cam", "no camera");
    // Two answers for the two clicks on "load". The first file is refused with 404 and the dialog
    // must still show its own camera.
    script.ExpectFile(folder / "other.cam").ExpectFile(folder / "survey.cam");
    Click(*dialog, "load");
    EXPECT_THAT(messages.TakeIds(), ElementsAre(404));
    EXPECT_EQ(TextOf(*dialog, "type"), "Video");
    Click(*dialog, "load");

    // Writes both cameras out and compares the files, which covers whatever a camera file holds
    // without listing the fields.
    WriteCameraFile(*Accept(), folder / "loaded.cam");
    WriteCameraFile(*CalibratedCamera(), folder / "original.cam");
    EXPECT_EQ(ReadWholeFile(folder / "loaded.cam"), ReadWholeFile(folder / "original.cam"));

    // Accept() has closed the dialog, so it has to be shown again before the next click.
    Show(*dialog);
    const ScopedFullDisk fullDisk(10);
    script.ExpectFile(folder / "full.cam");
    Click(*dialog, "save");
    EXPECT_THAT(messages.TakeIds(), ElementsAre(405));
}

// The project's folder is the starting point only until a camera file has been saved elsewhere.
TEST_F(CameraDialog, CameraFilesAreLookedForBesideTheProjectAndThenWhereTheLastOneWas)
{
    const auto site = folder / "Site";
    const auto library = folder / "Cameras";
    std::filesystem::create_directory(site);
    std::filesystem::create_directory(library);
    // Opens the load and the save selector in turn, checks the folder that each starts in, and
    // leaves both with Escape.
    const auto startIn = [this](const std::filesystem::path& expected) {
        for (int selector = 0; selector < 2; ++selector)
            script.Expect("fileSelector", [expected](QDialog& dialog) {
                EXPECT_EQ(ToPath(dynamic_cast<QFileDialog&>(dialog).directory().absolutePath()), expected);
                PressKey(dialog, Qt::Key_Escape);
            });
        Click(*dialog, "load");
        Click(*dialog, "save");
    };

    Open(CalibratedCamera(), site);
    startIn(site);
    script.ExpectFile(library / "survey");
    Click(*dialog, "save");
    // A new dialog on the same project, so the folder it starts in must have been remembered
    // outside the first dialog.
    Open(CalibratedCamera(), site);
    startIn(library);
    EXPECT_THAT(messages.TakeIds(), ElementsAre());
}

// Accepting without an edit must not mark the project as modified.
TEST_F(CameraDialog, OnlyARealChangeModifiesTheProjectAndARenameIsOne)
{
    ChangeAgent agent;
    const auto camera = CalibratedCamera();
    // From here on the agent records changes to the camera, so IsModified() tells whether Apply()
    // really wrote something.
    camera->SetChangeAgent(&agent);
    Open(camera);
    Accept();
    EXPECT_FALSE(agent.IsModified());

    Open(camera);
    Type(*dialog, "name", "Renamed");
    EXPECT_EQ(Accept()->GetName(), "Renamed");
    EXPECT_TRUE(agent.IsModified());
    // Undo acts on the very camera that was opened, which shows that the dialog edits it in place.
    agent.UndoChanges();
    EXPECT_EQ(camera->GetName(), "Survey");
}

} // namespace
} // namespace quintor
