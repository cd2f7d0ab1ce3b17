/*
 * Drives marking, referencing, dragging and fiducial marking on three open photographs through
 * clicks, keys and commands, and checks the model, the overlays and the undo state afterwards. The
 * base fixture opens the windows; helpers turn photograph positions into window clicks and read
 * the marks back from the current project. Referencing tests share one triangle drawn on the first
 * photograph, while the drag tests start from a saved project and interrupt a drag with the button
 * held. Several tests close windows or replace the project midway, so views are held by pointers
 * that become null when a window goes.
 */
#include "app/commands/photo_commands.h"

#include "app/frame/reference_photo_chooser.h"
#include "core/archive/archive.h"
#include "core/files.h"
#include "model/cameras/camera.h"
#include "model/cameras/fiducial.h"
#include "model/features/feature.h"
#include "model/photos/marked_point.h"
#include "model/photos/photograph.h"
#include "model/points/object_point.h"
#include "model/project/point_manager.h"
#include "photo/overlay/display_list.h"
#include "photo/view/image_view.h"
#include "photo/windows/mdi_photo_view.h"
#include "support/widgets/application/running_application.h"
#include "support/widgets/blank_photographs.h"

#include <QCursor>
#include <QDialog>

#include <gmock/gmock.h>

#include <filesystem>
#include <functional>
#include <optional>

namespace quintor {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::StartsWith;

class PhotoCommandsTest : public ApplicationTest {
protected:
    // Photographs and views are addressed by the same index throughout, so the windows have to
    // come in the order of the photographs in the project.
    PhotoCommandsTest()
    {
        view.resize(1000, 900);
        Open(MakeUnmarkedProject(folder.Path(), 3));
        Trigger(CommandId::OpenAllPhotos);
        for (MdiPhotoView* window : Windows<MdiPhotoView>())
            photos.emplace_back(&window->GetPhotoView());
    }

    // Looks the photograph up in the current project at each call, so it stays right after the
    // project has been replaced.
    const ChangableCollection<MarkedPoint>& Marks(int photo) const
    {
        return GetProject().GetPhotoCollection()[photo]->GetMarkedPoints();
    }

    /// Clicks positions of the photograph. The first click activates its window, if need be.
    void ClickOn(int photo, std::initializer_list<QPointF> positions) const
    {
        // Each position is converted just before its click, because the click before it may have
        // changed the layout of the windows.
        for (const QPointF position : positions) {
            Click(*photos[photo], photos[photo]->GetImageView()->GetViewport().PhotoPointToWindow(position));
            Settle();
        }
    }

    // The position 5, 5 lies clear of the marks made in these tests, so the click meets none of
    // them.
    void ActivateByClick(int photo) const { ClickOn(photo, {{5, 5}}); }

    /// Marks a surface with one edge drawn on the first photograph, selects it and starts referencing it.
    void StartReferencingATriangle()
    {
        // The line gives the marks 0 and 1 and the single point mark 2. The line is then feature 0
        // and the surface feature 1, which the tests rely on.
        Trigger(CommandId::MarkLines);
        ClickOn(0, {{50, 50}, {200, 50}});
        Trigger(CommandId::MarkPoints);
        ClickOn(0, {{50, 200}});
        Trigger(CommandId::CreateSurfaces);
        ClickOn(0, {{50, 50}, {200, 50}, {50, 200}});
        // The reference photograph is chosen before referencing starts, and the selection made
        // last tells which points are to be offered.
        Choose(view.GetReferencePhotoChooser(), "Station 1");
        Trigger(CommandId::ReferencePoints);
        Trigger(CommandId::SelectAll);
    }

    /// The indices of the marks that have the reference highlight.
    std::vector<int> Highlighted(int photo) const
    {
        std::vector<int> indices;
        for (int i = 0; i < Marks(photo).Count(); ++i)
            if (photos[photo]->GetDisplayList().FindDisplayPoint(*Marks(photo)[i])->HasState(OverlayState::Reference))
                indices.push_back(i);
        // The indices come out in rising order, so the tests can compare them with a fixed list.
        return indices;
    }

    std::string TitleOf(int photo) const { return photos[photo]->parentWidget()->windowTitle().toStdString(); }

    void Close(int photo) const
    {
        photos[photo]->parentWidget()->close();
        // Settling lets the window's closing and what follows from it finish before the test looks
        // again.
        Settle();
    }

    void GiveTheCameraFourFiducials() const
    {
        const auto camera = GetProject().GetPhotoCollection()[0]->GetCamera();
        camera->SetHasFiducials(true);
        // A line holds a name and two coordinates; the first one comes back in the dialog as "NW
        // -17.00  12.00".
        for (const char* line : {"NW -17 12", "NE 17 12", "SE 17 -12", "SW -17 -12"})
            camera->AddFiducialFromString(line);
        // The camera was changed directly and not through a command, so the windows are refreshed
        // by hand.
        view.Refresh();
    }

    // These pointers become null once a view is destroyed, so a test can see that a window has
    // gone.
    std::vector<QPointer<MarkPhotoView>> photos;
};

TEST_F(PhotoCommandsTest, ReferencesATriangleIntoAnotherPhotograph)
{
    StartReferencingATriangle();
    EXPECT_THAT(TitleOf(0), StartsWith("Reference: 1 "));

    // The click that activates the window makes no mark; it only brings up the first point,
    // highlighted on the reference photograph.
    ActivateByClick(1);
    EXPECT_EQ(Marks(1).Count(), 0);
    EXPECT_THAT(Highlighted(0), ElementsAre(0));
    ClickOn(1, {{100, 60}});
    EXPECT_EQ(photos[1]->GetMode(), PhotoMode::LineReference);
    EXPECT_THAT(StatusText(), HasSubstr("Point at: 100.00 60.00"));
    EXPECT_THAT(StatusText(), HasSubstr("Point 1: appears on 2 photos"));
    MoveTo(*photos[1], {180, 100});
    SaveScreenshot(view, "referencing");
    // Only two points are left, so the third click comes after the end of referencing and must
    // leave no mark.
    ClickOn(1, {{250, 60}, {100, 210}, {300, 200}});

    EXPECT_EQ(photos[1]->GetMode(), PhotoMode::None);
    EXPECT_THAT(Highlighted(1), ElementsAre(0, 1, 2));
    // The new marks share the points of the first photograph, so there are three points and not
    // six.
    ASSERT_EQ(GetProject().GetObjectPointCollection().Count(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Marks(1)[i]->GetObjectPoint(), Marks(0)[i]->GetObjectPoint());
    const auto surface = GetProject().GetFeatureCollection()[1];
    // On the first photograph the triangle is bounded by x + y = 250, on the second by 310. The
    // sums of 180 and 230 lie inside, clear of the drawn edge.
    EXPECT_EQ(photos[0]->GetDisplayList().HitFeature({90, 90}), surface);
    EXPECT_EQ(photos[1]->GetDisplayList().HitFeature({130, 100}), surface);

    // Undo takes back only the last reference. The surface then lacks a corner on the second
    // photograph, and the third point is offered again.
    Trigger(CommandId::Undo);
    EXPECT_EQ(photos[1]->GetDisplayList().HitFeature({130, 100}), nullptr);
    EXPECT_THAT(Highlighted(0), ElementsAre(2));

    // Another command ends the referencing, so the title goes back to its usual form and the
    // highlights disappear.
    Trigger(CommandId::MarkPoints);
    EXPECT_THAT(TitleOf(0), StartsWith("Camera Station: 1 "));
    EXPECT_THAT(Highlighted(0), ElementsAre());
    EXPECT_THAT(Highlighted(1), ElementsAre());
}

TEST_F(PhotoCommandsTest, ASkippedPointIsOfferedAgainAtTheNextActivation)
{
    StartReferencingATriangle();
    ActivateByClick(1);
    // Esc passes over the first point, so the click that follows references the second one.
    PressShortcut(Qt::Key_Escape);
    ClickOn(1, {{250, 60}});
    EXPECT_EQ(Marks(1)[0]->GetObjectPoint(), Marks(0)[1]->GetObjectPoint());

    ActivateByClick(2);
    EXPECT_THAT(Highlighted(1), ElementsAre());
    // Coming back starts the search for open points anew, so the skipped first point is
    // highlighted. The second point keeps the mark it got above.
    ActivateByClick(1);
    EXPECT_THAT(Highlighted(0), ElementsAre(0));
    EXPECT_THAT(Highlighted(1), ElementsAre(0));
    // One mark in all shows that none of the activating clicks made one.
    EXPECT_EQ(Marks(1).Count() + Marks(2).Count(), 1);
}

TEST_F(PhotoCommandsTest, EscAbandonsTheDragOfAMarkWithoutATrace)
{
    Trigger(CommandId::MarkPoints);
    ClickOn(0, {{100, 60}, {200, 150}});
    Trigger(CommandId::SelectItems);
    view.GetChangeAgent().ClearModified(); // As if the marks had been saved.
    // Comparing the stored bytes covers the whole project, including anything a taken-back drag
    // might leave outside the mark itself.
    const std::string saved = StoreToBytes(GetProject());
    MarkPhotoView& photo = *photos[0];
    const QPointF from = photo.GetImageView()->GetViewport().PhotoPointToWindow({100, 60});
    Press(photo, from);
    MoveTo(photo, from + QPointF(20, 10));
    MoveTo(photo, from + QPointF(40, 20));
    // Shows that the drag really moved the mark; otherwise the checks after Esc would prove
    // nothing.
    ASSERT_NE(Marks(0)[0]->GetImagePosition().values(), Point2DDouble(100, 60));

    PressShortcut(Qt::Key_Escape);
    EXPECT_EQ(Marks(0)[0]->GetImagePosition().values(), Point2DDouble(100, 60));
    // The button is still down, so a drag that was only reset would move the mark again here.
    MoveTo(photo, from + QPointF(60, 30));
    Release(photo, from + QPointF(60, 30));
    EXPECT_EQ(Marks(0)[0]->GetImagePosition().values(), Point2DDouble(100, 60));
    EXPECT_EQ(StoreToBytes(GetProject()), saved);
    EXPECT_FALSE(IsEnabled(CommandId::Undo));
    EXPECT_FALSE(view.IsModified());
    EXPECT_EQ(photo.cursor().shape(), Qt::ArrowCursor) << "the drag's cursor has gone";
}

/// A mark of the first photograph, referenced on the second, saved, and dragged part-way with the button still held.
class MarkDragTest : public PhotoCommandsTest {
protected:
    MarkDragTest()
    {
        PointManager points(view.GetProject());
        mark = points.AddMark(*GetProject().GetPhotoCollection()[0], {100, 60});
        // Passing the first mark's point makes both marks show the same one, which is what the
        // unreferencing case takes apart.
        points.AddMark(*GetProject().GetPhotoCollection()[1], {120, 80}, mark->GetObjectPoint());
        ActivateByClick(0);
        dialogs.ExpectFile(path);
        Trigger(CommandId::SaveAs);
        // The bytes as just saved; the tests compare the file with them after a command has met
        // the drag.
        file = ReadWholeFile(path);
    }

    // Leaves the button held, so that the test can give its command in the middle of the drag.
    void StartDrag()
    {
        Press(*photos[0], from);
        MoveTo(*photos[0], from + QPointF(30, 10));
        MoveTo(*photos[0], from + QPointF(60, 20));
        ASSERT_NE(mark->GetImagePosition().values(), Point2DDouble(100, 60));
    }

    // Moves once more before the release, so that a drag which survived the command would show in
    // the mark's position.
    void EndDrag() const
    {
        MoveTo(*photos[0], from + QPointF(80, 30));
        Release(*photos[0], from + QPointF(80, 30));
    }

    const std::filesystem::path path = folder / "drag.qnp";
    std::shared_ptr<MarkedPoint> mark;
    std::string file;
    // The base constructor has already opened the windows when this is set, so the first view
    // exists. It stays fixed, as the place of the press.
    const QPointF from = photos[0]->GetImageView()->GetViewport().PhotoPointToWindow({100, 60});
};

/// A command that acts on the project, given during the drag.
struct CommandDuringADrag {
    const char* name;
    CommandId id;
    /// Its key, or none for the menu item.
    std::optional<Qt::Key> key;
    /// Whether it has done its work, on the project and its file, before the release.
    std::function<bool(const Project& project, const std::filesystem::path& file)> acted;
    /// The ids of the points that it makes, which its Undo keeps: a project never gives an id twice.
    int pointIdsTaken = 0;
};

// Each command gets a fixture of its own, so every case starts from the same saved project.
class CommandDuringADragTest : public MarkDragTest, public testing::WithParamInterface<CommandDuringADrag> {};

// The drag is taken back before the command: what the command does, the one Undo after the release takes back, and
// Save writes the project as it was before the press.
TEST_P(CommandDuringADragTest, MeetsTheProjectAsItWasBeforeThePress)
{
    // The copy is taken before the press and is what the project must equal at the end.
    const auto expected = GetProject().CopyThroughArchive();
    // Undo removes a point that a command made but does not give its id back. If the mark's point
    // has id 1 and the command takes one id, the last id must be 2.
    expected->SetLastPointId(mark->GetObjectPoint()->GetId() + GetParam().pointIdsTaken);
    StartDrag();
    if (const auto key = GetParam().key)
        PressShortcut(*key);
    else
        Trigger(GetParam().id);
    // Checked before the release, so the command cannot have been put off until the drag was over.
    EXPECT_TRUE(GetParam().acted(GetProject(), path));
    EndDrag();
    // Save must write the same bytes again, and the other commands must leave the file alone.
    EXPECT_EQ(ReadWholeFile(path), file);
    // A command may leave nothing to undo, so Undo is given only where it is offered.
    if (IsEnabled(CommandId::Undo))
        Trigger(CommandId::Undo);

    EXPECT_EQ(Marks(0)[0]->GetImagePosition().values(), Point2DDouble(100, 60));
    EXPECT_EQ(StoreToBytes(GetProject()), StoreToBytes(*expected));
    EXPECT_EQ(photos[0]->cursor().shape(), Qt::ArrowCursor) << "the drag's cursor has gone";
}

// The photograph must have at least one mark. The reference is good only as long as the project
// keeps that mark.
const MarkedPoint& FirstMark(const Project& project, int photo)
{
    return *project.GetPhotoCollection()[photo]->GetMarkedPoints()[0];
}

// The first argument is empty, so the suite's name gets no prefix; the function at the end names
// each case after its command.
INSTANTIATE_TEST_SUITE_P(
    , CommandDuringADragTest,
    testing::Values(CommandDuringADrag{"Delete", CommandId::DeleteSelection, Qt::Key_Delete,
                                       [](const Project& project, const auto&) {
                                           // The photograph had this one mark only, so an empty
                                           // collection shows that it was deleted.
                                           return project.GetPhotoCollection()[0]->GetMarkedPoints().IsEmpty();
                                       }},
                    CommandDuringADrag{"Undo",
                                       CommandId::Undo,
                                       {},
                                       [](const Project& project, const auto&) {
                                           return FirstMark(project, 0).GetImagePosition().values() ==
                                                  Point2DDouble(100, 60);
                                       }},
                    CommandDuringADrag{"UnreferenceSelected",
                                       CommandId::UnreferenceSelected,
                                       {},
                                       [](const Project& project, const auto&) {
                                           // The two marks shared a point until now; different
                                           // points show that the command has separated them.
                                           return FirstMark(project, 0).GetObjectPoint() !=
                                                  FirstMark(project, 1).GetObjectPoint();
                                       },
                                       1},
                    CommandDuringADrag{"Save",
                                       CommandId::Save,
                                       {},
                                       [](const Project&, const std::filesystem::path& file) {
                                           // The content cannot tell that a save took place, since
                                           // it must be unchanged; the backup can. The extension
                                           // is replaced on a copy of the path, turning drag.qnp
                                           // into drag.bak.
                                           return std::filesystem::exists(
                                               std::filesystem::path(file).replace_extension("bak"));
                                       }}),
    [](const auto& info) { return std::string(info.param.name); });

// Closing the main window asks about the project as File > Exit does, without the drag.
TEST_F(MarkDragTest, ClosingTheProgramDuringADragHasNothingToSave)
{
    // The answer is there in case a question comes up, so the test would fail on the message below
    // and not hang on a dialog.
    messages.answers = {Answer::Yes};
    StartDrag();
    EXPECT_TRUE(view.close());
    EXPECT_THAT(messages.TakeIds(), IsEmpty());
    EXPECT_EQ(ReadWholeFile(path), file);
}

TEST_F(PhotoCommandsTest, AClickOnAMarkMergesItsPointUnlessBothShareAPhotograph)
{
    Trigger(CommandId::MarkPoints);
    ClickOn(1, {{100, 60}});
    StartReferencingATriangle();
    ActivateByClick(1);
    ClickOn(1, {{100, 60}});
    // The early mark had a point of its own, which made four with the triangle's three. Merging
    // gives it the triangle's first point and leaves three.
    EXPECT_EQ(Marks(1)[0]->GetObjectPoint(), Marks(0)[0]->GetObjectPoint());
    EXPECT_EQ(GetProject().GetObjectPointCollection().Count(), 3);

    // The second point is now on offer, but this mark's point already appears on the first
    // photograph. One point cannot have two marks there, so the merge is refused and the second
    // point stays on offer.
    ClickOn(1, {{100, 60}});
    EXPECT_THAT(messages.TakeIds(), ElementsAre(332));
    EXPECT_THAT(Highlighted(0), ElementsAre(1));

    Trigger(CommandId::SelectItems);
    ClickOn(1, {{100, 60}});
    Trigger(CommandId::UnreferenceSelected);
    EXPECT_NE(Marks(1)[0]->GetObjectPoint(), Marks(0)[0]->GetObjectPoint());
    Trigger(CommandId::Undo);
    EXPECT_EQ(Marks(1)[0]->GetObjectPoint(), Marks(0)[0]->GetObjectPoint());
}

TEST_F(PhotoCommandsTest, WindowsMayCloseInTheMiddleOfReferencing)
{
    StartReferencingATriangle();
    ActivateByClick(1);
    ClickOn(1, {{100, 60}});
    // Closing a window that is only being referenced into leaves the mode alone, and another
    // photograph can take over from the first point.
    Close(1);
    EXPECT_EQ(view.GetMode(), InteractionMode::PointReference);
    ActivateByClick(2);
    ClickOn(2, {{100, 60}});
    EXPECT_THAT(Highlighted(2), ElementsAre(0));

    // Without the window of the reference photograph there is nothing left to reference from, so
    // the mode ends.
    Close(0);
    EXPECT_EQ(view.GetMode(), InteractionMode::Select);
    EXPECT_THAT(Highlighted(2), ElementsAre());
    DoubleClick(*photos[2], {200, 200});
    // The reference made on the third photograph can still be undone, although the window it was
    // taken from has closed.
    Trigger(CommandId::Undo);
    EXPECT_EQ(Marks(2).Count(), 0);
}

TEST_F(PhotoCommandsTest, AWindowMayCloseInTheMiddleOfADrag)
{
    Trigger(CommandId::MarkPoints);
    ClickOn(0, {{50, 50}});
    Trigger(CommandId::SelectItems);
    // The window position is used as the photograph position here, which fits as long as the view
    // shows the photograph unscaled from its corner.
    Press(*photos[0], {50, 50});
    MoveTo(*photos[0], {80, 80});
    Close(0);
    // The view that took the press has gone, so the release goes to the main window and must find
    // nothing of the drag.
    Release(view, {});
    EXPECT_EQ(StatusText(), "");
    Trigger(CommandId::Undo);
    EXPECT_EQ(Marks(0)[0]->GetImagePosition().values(), Point2DDouble(50, 50));
}

TEST_F(PhotoCommandsTest, RemovingAMarkedPhotographClosesItsWindow)
{
    StartReferencingATriangle();
    ActivateByClick(1);
    ClickOn(1, {{100, 60}});
    PointManager(view.GetProject()).RemovePhotograph(*photos[0]->GetPhotograph());
    Settle();
    // The null pointer shows that the view was destroyed and not merely hidden.
    EXPECT_EQ(photos[0], nullptr);
    EXPECT_EQ(view.GetMode(), InteractionMode::Select);
    EXPECT_EQ(view.GetReferencePhotoChooser().count(), 2);
    // Painting the window once more would bring out an overlay that still refers to the removed
    // photograph.
    view.grab();
}

TEST_F(PhotoCommandsTest, TheWindowsFollowAReplacedProject)
{
    StartReferencingATriangle();
    ActivateByClick(1);
    ClickOn(1, {{100, 60}});
    view.ClearChanges();
    // A weak pointer keeps nothing alive, so it tells whether a window or anything else still
    // holds the old photograph.
    const std::weak_ptr<Photograph> previous = photos[1]->GetPhotograph();
    view.SetProject(GetProject().CopyThroughArchive());
    EXPECT_TRUE(previous.expired());

    Trigger(CommandId::MarkLines);
    // The first click meets the mark already there and uses it, so the line adds only one mark to
    // make two.
    ClickOn(1, {{100, 60}, {300, 200}});
    EXPECT_EQ(Marks(1).Count(), 2);
    // The position 200, 130 is the middle of the new line from 100, 60 to 300, 200. It is feature
    // 2, after the copied line and surface.
    EXPECT_EQ(photos[1]->GetDisplayList().HitFeature({200, 130}), GetProject().GetFeatureCollection()[2]);
    Trigger(CommandId::Undo);
    EXPECT_EQ(Marks(1).Count(), 1);
}

TEST_F(PhotoCommandsTest, ASecondDeleteLeavesTheFirstUndoable)
{
    StartReferencingATriangle();
    Trigger(CommandId::SelectItems);
    ClickOn(0, {{50, 50}});
    PressShortcut(Qt::Key_Delete);
    // Nothing is selected any more, so this Delete must not add an empty step that Undo would take
    // back first.
    PressShortcut(Qt::Key_Delete);
    EXPECT_EQ(Marks(0).Count(), 2);
    EXPECT_TRUE(GetProject().GetFeatureCollection().IsEmpty());

    // One Undo brings back the mark together with the line and the surface that went with it.
    Trigger(CommandId::Undo);
    EXPECT_EQ(Marks(0).Count(), 3);
    EXPECT_NE(photos[0]->GetDisplayList().HitFeature({90, 90}), nullptr);
}

TEST_F(PhotoCommandsTest, ShiftAndTheArrowKeysDragAMark)
{
    Trigger(CommandId::MarkPoints);
    ClickOn(2, {{50, 50}});
    Trigger(CommandId::SelectItems);
    // The arrow keys move the pointer itself, so it has to lie on the mark before the first step.
    QCursor::setPos(photos[2]->mapToGlobal(QPoint(50, 50)));
    for (int step = 0; step < 7; ++step)
        PressShortcut(Qt::Key_Right, Qt::ShiftModifier);
    // Seven steps with Shift take the mark from 50 to 57. The two steps down without Shift must
    // leave its height at 50.
    PressShortcut(Qt::Key_Down);
    PressShortcut(Qt::Key_Down);
    EXPECT_EQ(Marks(2)[0]->GetImagePosition().values(), Point2DDouble(57, 50));
    EXPECT_THAT(StatusText(), HasSubstr("Point at: 57.00 50.00"));
}

TEST_F(PhotoCommandsTest, FourFiducialClicksGiveAnInteriorOrientation)
{
    GiveTheCameraFourFiducials();
    Trigger(CommandId::MarkFiducials);
    QWidget& dialog = *FindWindow("fiducialMarking");
    ActivateByClick(0);
    // The first fiducial is still on offer, so the activating click was not taken as a mark.
    EXPECT_EQ(TextOf(dialog, "fiducials"), "NW -17.00  12.00");
    ClickOn(0, {{30, 30}, {370, 30}});
    EXPECT_THAT(StatusText(), HasSubstr("NE Fiducial at: 370.00 30.00"));
    SaveScreenshot(dialog, "fiducial_marking");
    SaveScreenshot(view, "fiducials");

    Trigger(CommandId::Undo);
    // Undo took back the second click, so its fiducial is the one asked for again.
    EXPECT_THAT(TextOf(dialog, "fiducials"), StartsWith("NE"));
    // The first three clicks complete the four fiducials; the last one comes too late and must not
    // add a fifth mark.
    ClickOn(0, {{370, 30}, {370, 270}, {30, 270}, {200, 100}});
    EXPECT_FALSE(Find(dialog, "prompt").isEnabled());
    const auto photograph = photos[0]->GetPhotograph();
    EXPECT_EQ(photograph->GetFiducialMarks().Count(), 4);
    EXPECT_TRUE(photograph->HasInteriorOrientation());

    // Closing the dialog ends the marking in the main window and in the views alike.
    Click(dialog, "close");
    Settle();
    EXPECT_EQ(view.GetMode(), InteractionMode::Select);
    EXPECT_EQ(photos[0]->GetMode(), PhotoMode::Select);
    EXPECT_EQ(FindWindow("fiducialMarking"), nullptr);
}

TEST_F(PhotoCommandsTest, TheFiducialDialogForgetsClosedWindowsAndOtherCameras)
{
    GiveTheCameraFourFiducials();
    // The second photograph gets a camera without fiducials, so the dialog has nothing to offer
    // while its window is active.
    GetProject().GetPhotoCollection()[1]->SetCamera(std::make_shared<Camera>(), false);
    Trigger(CommandId::MarkFiducials);
    QWidget& dialog = *FindWindow("fiducialMarking");
    // Esc passes over the first fiducial, and the dialog goes on to the second without a mark.
    PressShortcut(Qt::Key_Escape);
    EXPECT_THAT(TextOf(dialog, "fiducials"), StartsWith("NE"));

    ActivateByClick(1);
    DoubleClick(*photos[1], {100, 100});
    EXPECT_FALSE(Find(dialog, "fiducials").isEnabled());
    EXPECT_EQ(photos[1]->GetPhotograph()->GetFiducialMarks().Count(), 0);

    Close(1);
    Close(2);
    // With the first photograph active again the dialog starts from the first fiducial, which was
    // skipped but never marked.
    EXPECT_THAT(TextOf(dialog, "fiducials"), StartsWith("NW"));
    // This was the last photograph window, and the dialog closes along with it.
    Close(0);
    EXPECT_EQ(FindWindow("fiducialMarking"), nullptr);
}

} // namespace
} // namespace quintor
