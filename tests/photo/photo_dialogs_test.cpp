/*
 * Drives the dialog that imports photographs and the one that manages those of the project. Both
 * show thumbnails named after the image files, so the tests click them by file name and read the
 * strips back as lists of names. Import changes are collected in the strips and reach the project
 * when OK is pressed. Scripted message answers and nested dialogs have to be queued before the
 * click that leads to them.
 */
#include "core/files.h"
#include "imaging/pictures.h"
#include "model/cameras/camera_station.h"
#include "model/cameras/camera_types.h"
#include "model/project/point_manager.h"
#include "model/project/project.h"
#include "photo/dialogs/choose_photos.h"
#include "photo/dialogs/photo_control.h"
#include "support/scenes/synthetic_scene.h"
#include "support/scripted_sinks.h"
#include "support/temporary_folder.h"
#include "support/widgets/dialog_script.h"
#include "support/widgets/input.h"

#include <gmock/gmock.h>

namespace quintor {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Names come in the order in which the strip holds its thumbnails, so comparing the lists checks
// the order too.
std::vector<std::string> NamesIn(const QDialog& dialog, const char* strip)
{
    std::vector<std::string> names;
    for (const ImageButton* button : Find<ThumbGroup>(dialog, strip).GetThumbNails<ImageButton>())
        names.push_back(button->GetFileName().filename());
    return names;
}

// Shift toggles this one thumbnail and keeps the others as they are, which is how the tests select
// several or drop one.
void ShiftClick(const QDialog& dialog, const QString& name)
{
    Click(Find(dialog, name), QPointF(30, 30), Qt::ShiftModifier);
}

/// Three photographs with their files, each with the same four marks.
class PhotoDialogs : public testing::Test {
protected:
    PhotoDialogs()
    {
        // The scene's photographs get real files of the scene's image size, named photo1.jpg to
        // photo3.jpg.
        for (const auto& photograph : project->GetPhotoCollection())
            photograph->SetFileName(
                WritePicture(folder / fmt::format("photo{}.jpg", photograph->GetNumber()), {120, 80}));
        // The agent is attached last, so the set-up above is not in its history and tests can
        // expect an unmodified project.
        project->SetChangeAgent(&agent);
    }

    std::shared_ptr<Photograph> Photo(int number) const
    {
        return project->GetPhotoCollection().FindPhotographByNumber(number);
    }

    /// A line between two points that no other photograph shows. Answers its second mark.
    std::shared_ptr<MarkedPoint> AddLoneLine(int number)
    {
        // Without this the first mark would be joined to the line of an earlier call.
        pointManager.ClearLastMarkedPoint();
        // The first mark starts the line and the second completes it, so a call adds one feature
        // and two object points.
        pointManager.AddLineMark(*pointManager.AddMark(*Photo(number), {10.0, 10.0}));
        auto mark = pointManager.AddMark(*Photo(number), {20.0, 10.0});
        pointManager.AddLineMark(*mark);
        return mark;
    }

    TemporaryFolder folder;
    ScriptedMessages messages;
    DialogScript script;
    ChangeAgent agent;
    std::shared_ptr<Project> project =
        MakeScene({.photos = 3, .points = 4, .imageWidth = 120, .imageHeight = 80}).project;
    // Built from the project, so it has to be declared after it.
    PointManager pointManager{project};
};

class Import : public PhotoDialogs {
protected:
    void Open()
    {
        dialog.emplace(project, folder.Path(), nullptr);
        Show(*dialog);
    }

    // The click selects this thumbnail alone, and the arrow, "add" or "remove", then moves it
    // between the directory's strip and the project's.
    void Move(const QString& name, const QString& arrow)
    {
        Click(*dialog, name);
        Click(*dialog, arrow);
    }

    std::optional<ChoosePhotos> dialog;
};

TEST_F(Import, AllThirteenTypesBecomePhotographsAndBadFilesAreSkipped)
{
    const auto other = folder / "other";
    std::filesystem::copy(QUINTOR_IMAGE_FIXTURES, other);
    // Two files that cannot be read: a JPEG cut off after 100 bytes and a PostScript text under an
    // image extension. They account for the two messages 404 below.
    WriteWholeFile(other / "cut.jpg", ReadWholeFile(Fixture("jpg")).substr(0, 100));
    WriteWholeFile(other / "x.pcx", "%!PS-Adobe-3.0\nshowpage\n");
    Open();
    // The folder holds just the three files that are already in the project, and these are not
    // offered again.
    EXPECT_THAT(NamesIn(*dialog, "directoryStrip"), IsEmpty());
    script.ExpectFile(other);
    Click(*dialog, "changeDirectory");
    EXPECT_THAT(messages.TakeIds(), ElementsAre(404, 404));
    // Nothing is selected yet, so there is nothing to add.
    EXPECT_FALSE(Find(*dialog, "add").isEnabled());

    for (const std::string& name : NamesIn(*dialog, "directoryStrip"))
        ShiftClick(*dialog, QString::fromStdString(name));
    SaveScreenshot(*dialog, "photo_import");
    // The first "add" meets a cancelled resolution dialog and the second one a choice of 384. The
    // script is set for both before the first click.
    script.ExpectAndCancel("chooseResolution").Expect("chooseResolution", [](QDialog& resolutions) {
        SaveScreenshot(resolutions, "choose_resolution");
        Click(resolutions, "384");
        Click(resolutions, "ok");
    });
    Click(*dialog, "add");
    EXPECT_EQ(NamesIn(*dialog, "directoryStrip").at(0), "corners.pcd") << "cancelling ends the move";
    Click(*dialog, "add");
    // Moving thumbnails does not touch the project. It counts as modified after OK.
    EXPECT_FALSE(agent.IsModified());
    Click(*dialog, "ok");

    // Three photographs of the scene and thirteen readable files. The new ones are numbered from
    // 4.
    ASSERT_EQ(project->GetPhotoCollection().Count(), 16);
    for (int number = 4; number <= 16; ++number) {
        const auto [width, height] = Photo(number)->GetImageSize();
        // The .pcd file takes the size picked in the resolution dialog, 384 x 256, and the others
        // keep the 64 x 48 of their files.
        EXPECT_EQ(QSize(width, height),
                  Photo(number)->GetFileName().extension() == ".pcd" ? QSize(384, 256) : QSize(64, 48));
        EXPECT_EQ(Photo(number)->GetCamera(), project->GetDefaultCamera());
    }
    EXPECT_TRUE(agent.IsModified());
}

TEST_F(Import, ThePathDescribesTheOneThumbnailThatIsSelected)
{
    Open();
    Click(*dialog, "photo1.jpg");
    ShiftClick(*dialog, "photo2.jpg");
    // With two thumbnails selected there is no single path to show, so the text is empty until one
    // of them is dropped again.
    EXPECT_EQ(TextOf(*dialog, "projectPath"), "");
    ShiftClick(*dialog, "photo2.jpg");
    EXPECT_THAT(TextOf(*dialog, "projectPath"), testing::EndsWith("photo1.jpg"));
}

TEST_F(Import, PhotographsThatArePutBackOrCannotBeShownStayAsTheyAre)
{
    const auto before = project->GetPhotoCollection().Elements();
    // One file is missing and another is damaged. Their photographs must survive OK even though no
    // thumbnail can stand for them.
    std::filesystem::remove(Photo(2)->GetFileName());
    WriteWholeFile(Photo(3)->GetFileName(), "damaged");
    Open();
    Move("photo1.jpg", "remove");
    // Removing and adding back cancel out, so OK neither asks about the photograph nor loses its
    // marks.
    Move("photo1.jpg", "add");
    Click(*dialog, "ok");
    EXPECT_THAT(messages.TakeIds(), ElementsAre(404));
    EXPECT_EQ(project->GetPhotoCollection().Elements(), before);
    EXPECT_EQ(Photo(1)->GetMarkedPoints().Count(), 4);
    EXPECT_EQ(Photo(1)->GetImageSize().width, 120);
    EXPECT_FALSE(agent.IsModified());
}

TEST_F(Import, AThumbnailMovedBackTakesItsPlaceAndTheProjectGetsTheOrderShown)
{
    for (const char* name : {"a.jpg", "q.jpg", "z.jpg"})
        WritePicture(folder / name, {120, 80});
    Open();
    Move("q.jpg", "add");
    Move("photo2.jpg", "remove");
    Move("q.jpg", "remove");
    // The photograph that leaves the project is sorted in by name between the files of the
    // directory.
    EXPECT_THAT(NamesIn(*dialog, "directoryStrip"), ElementsAre("a.jpg", "photo2.jpg", "q.jpg", "z.jpg"));
    Move("photo2.jpg", "add");
    // Back in the project, photo2.jpg returns to its old place between the other two and not to
    // the end.
    EXPECT_THAT(NamesIn(*dialog, "projectStrip"), ElementsAre("photo1.jpg", "photo2.jpg", "photo3.jpg"));

    // The thumbnails are selected out of order on purpose. They are added in the order of the
    // directory strip, and the numbers 4 to 6 follow it.
    for (const char* name : {"z.jpg", "a.jpg", "q.jpg"})
        ShiftClick(*dialog, name);
    Click(*dialog, "add");
    EXPECT_THAT(NamesIn(*dialog, "projectStrip"),
                ElementsAre("photo1.jpg", "photo2.jpg", "photo3.jpg", "a.jpg", "q.jpg", "z.jpg"));
    Click(*dialog, "ok");
    std::vector<std::string> numbered;
    for (const auto& photograph : project->GetPhotoCollection())
        numbered.push_back(std::to_string(photograph->GetNumber()) + " " +
                           photograph->GetFileName().filename().string());
    EXPECT_THAT(numbered, ElementsAre("1 photo1.jpg", "2 photo2.jpg", "3 photo3.jpg", "4 a.jpg", "5 q.jpg", "6 z.jpg"));
}

TEST_F(Import, RemovalAsksForEachMarkedPhotographAndEndsTheUndoHistory)
{
    AddLoneLine(1);
    WritePicture(folder / "new.bmp", {40, 30});
    Open();
    Move("new.bmp", "add");
    Move("photo1.jpg", "remove");
    Move("photo2.jpg", "remove");
    // The first OK uses Yes for photograph 1 and Cancel for photograph 2. The second OK asks about
    // photograph 2 again and gets No.
    messages.answers = {Answer::Yes, Answer::Cancel, Answer::No};
    Click(*dialog, "ok");
    EXPECT_TRUE(dialog->isVisible());
    // Photograph 1 is already gone when Cancel stops the rest, and new.bmp has not been added yet,
    // so two remain.
    EXPECT_EQ(project->GetPhotoCollection().Count(), 2);
    // The removal is not undoable, and earlier actions are dropped with it.
    EXPECT_TRUE(agent.HasNoChanges());
    EXPECT_TRUE(project->GetFeatureCollection().IsEmpty());
    // The two points of the lone line go with their photograph. The scene's four points are still
    // marked on the others and stay.
    EXPECT_EQ(project->GetObjectPointCollection().Count(), 4);

    Click(*dialog, "ok");
    EXPECT_THAT(messages.TakeIds(), ElementsAre(605, 605, 605));
    EXPECT_EQ(Photo(2)->GetMarkedPoints().Count(), 4);
    // Number 1 has become free but is not given out again, so the new photograph gets 4.
    EXPECT_EQ(Photo(4)->GetFileName(), folder / "new.bmp");
}

TEST_F(Import, APhotographThatTheScaleNeedsKeepsAllItsFeatures)
{
    AddLoneLine(1);
    // Marks the point as used by the project's scale, which blocks removal of the photograph even
    // after Yes.
    AddLoneLine(1)->GetObjectPoint()->UpdateTransformUseCount(true);
    Open();
    Move("photo1.jpg", "remove");
    messages.answers = {Answer::Yes};
    Click(*dialog, "ok");
    EXPECT_THAT(messages.TakeIds(), ElementsAre(605, 356));
    EXPECT_EQ(project->GetPhotoCollection().Count(), 3);
    // The first line has no such use, yet it stays too: the refusal comes before anything is
    // deleted.
    EXPECT_EQ(project->GetFeatureCollection().Count(), 2);
}

TEST_F(Import, StoppingTheThumbnailsLeavesAUsableDialog)
{
    for (const char* name : {"a.bmp", "b.bmp", "c.bmp", "d.bmp", "e.bmp"})
        WritePicture(folder / name, {40, 30});
    ScriptedProgress progress;
    // A count of five singles out the stage for the five bitmaps, as the project has three
    // photographs. The first file makes 20 percent and the second 40, so the stop comes with two
    // thumbnails ready.
    progress.quitWhen = [](const Progress& stage) { return stage.GetCount() == 5 && stage.GetPercentDone() > 30.0; };
    Open();
    EXPECT_THAT(NamesIn(*dialog, "directoryStrip"), ElementsAre("a.bmp", "b.bmp"));
}

class ProjectPhotographs : public PhotoDialogs {
protected:
    using Photographs = std::vector<std::shared_ptr<Photograph>>;

    // Records the dialog's signals as short texts such as "tile 1", the kind of request followed
    // by the photograph numbers, so that a test can compare them as one list.
    ProjectPhotographs()
    {
        const auto note = [this](const char* what, const Photographs& photographs) {
            requests.emplace_back(what);
            for (const auto& photograph : photographs)
                requests.back() += " " + std::to_string(photograph->GetNumber());
        };
        // The lambdas hold their own copy of note, because the local one ends with the constructor
        // while the connections last.
        QObject::connect(&dialog, &PhotoControl::openPhotoRequested,
                         [note](const std::shared_ptr<Photograph>& one) { note("open", {one}); });
        QObject::connect(&dialog, &PhotoControl::openPhotosRequested,
                         [note](const Photographs& all) { note("tile", all); });
        QObject::connect(&dialog, &PhotoControl::positionRequested,
                         [note](const std::shared_ptr<Photograph>& one) { note("position", {one}); });
        dialog.ShowDialog();
    }

    // Gives number, markings and station separated by slashes, after pending updates have run.
    // With none or several photographs selected the three texts are empty and "//" is left.
    std::string Status()
    {
        Settle();
        return TextOf(dialog, "photoNumber") + "/" + TextOf(dialog, "markings") + "/" + TextOf(dialog, "station");
    }

    PhotoControl dialog{project, nullptr};
    std::vector<std::string> requests;
};

TEST_F(ProjectPhotographs, TheStatusFollowsTheSelectionAndTheMarks)
{
    Click(dialog, "photo1.jpg");
    ShiftClick(dialog, "photo2.jpg");
    EXPECT_EQ(Status(), "//");
    ShiftClick(dialog, "photo2.jpg");
    EXPECT_EQ(Status(), "Photo: 1/okay/okay");
    SaveScreenshot(dialog, "project_photographs");
    // Starting from four marks, the loop leaves three, two, one and then none. Four are enough for
    // "okay" and three are not.
    for (const char* markings : {"too few", "too few", "too few", "none"}) {
        Photo(1)->RemoveMarkedPoint(*Photo(1)->GetMarkedPoints()[0]);
        EXPECT_EQ(Status(), std::string("Photo: 1/") + markings + "/okay");
    }
}

TEST_F(ProjectPhotographs, TheStripFollowsTheCollectionAndAReplacedProject)
{
    Click(dialog, "photo2.jpg");
    pointManager.RemovePhotograph(*Photo(1));
    WriteWholeFile(folder / "damaged.jpg", "");
    // Of the three photographs added, just the one with a readable picture gets a thumbnail.
    for (const auto& file : {folder / "damaged.jpg", folder / "missing.jpg", WritePicture(folder / "a.bmp", {40, 30})})
        project->GetPhotoCollection().AddPhotograph(std::make_shared<Photograph>(file));
    Settle();
    EXPECT_THAT(NamesIn(dialog, "strip"), ElementsAre("photo2.jpg", "photo3.jpg", "a.bmp"));
    // Also checks that the button of the removed photograph is gone from the dialog and not merely
    // hidden.
    EXPECT_EQ(dialog.findChildren<ImageButton*>().size(), 3);

    const auto copy = project->CopyThroughArchive();
    dialog.SetProject(copy);
    project.reset();
    // Photograph 1 was removed before the copy was made, so the first entry is number 2. The
    // changed status shows that the dialog watches the copy and has kept its selection.
    copy->GetPhotoCollection()[0]->SetCameraStation(nullptr);
    EXPECT_EQ(Status(), "Photo: 2/okay/not done");
    EXPECT_THAT(messages.TakeIds(), ElementsAre(404));
}

TEST_F(ProjectPhotographs, OnlyPhotographsWithACameraAreOpenedOrPositioned)
{
    Photo(2)->SetCamera(nullptr);
    Photo(3)->SetCamera(MakeBuiltInCamera(CameraType::FrameEdgeFiducials35mm));
    // A photograph without a camera is selected by the double click but not opened, so no request
    // is recorded and the buttons stay disabled.
    DoubleClick(Find(dialog, "photo2.jpg"), {30, 30});
    for (const char* button : {"open", "position", "deassign"})
        EXPECT_FALSE(Find(dialog, button).isEnabled());
    ShiftClick(dialog, "photo1.jpg");
    // Photographs 1 and 2 are both selected, and the one without a camera is left out of the
    // request: "tile 1".
    Click(dialog, "open");
    DoubleClick(Find(dialog, "photo3.jpg"), {30, 30});
    // Photograph 3 can be opened, but its frame-edge camera does not allow positioning: message
    // 645 appears and no request is sent.
    Click(dialog, "position");
    EXPECT_THAT(messages.TakeIds(), ElementsAre(645));
    Click(dialog, "photo1.jpg");
    Click(dialog, "position");
    EXPECT_THAT(requests, ElementsAre("tile 1", "open 3", "position 1"));
    // A positioning request that goes through closes the dialog.
    EXPECT_FALSE(dialog.isVisible());
}

TEST_F(ProjectPhotographs, DeassigningKeepsTheMarksAndIsAnActionOfItsOwn)
{
    AddLoneLine(1);
    const auto station = Photo(1)->GetCameraStation();
    Click(dialog, "photo1.jpg");
    // The first attempt is declined and must leave the station assigned. The second goes ahead.
    messages.answers = {Answer::No, Answer::Yes};
    Click(dialog, "deassign");
    EXPECT_EQ(Status(), "Photo: 1/okay/okay");
    Click(dialog, "deassign");
    EXPECT_EQ(Status(), "Photo: 1/okay/not done");
    EXPECT_EQ(station->GetPhotograph(), nullptr);

    // Undo restores the station on both sides, photograph and station, but leaves the lone line
    // drawn before it: 4 + 2 = 6 marks.
    agent.UndoChanges();
    EXPECT_EQ(Status(), "Photo: 1/okay/okay");
    EXPECT_EQ(station->GetPhotograph(), Photo(1));
    EXPECT_EQ(Photo(1)->GetMarkedPoints().Count(), 6);
}

} // namespace
} // namespace quintor
