/*
 * Places photographs by hand in manual orientation windows and checks the stations, windows,
 * messages and undo state that result. Most tests start with stations removed from a synthetic
 * scene, open a window through the photographs dialog and click in its first edit view, once for
 * the position and once for the target. The later tests interrupt drags, process or replace the
 * project, and remove photographs while windows are open. Photographs are looked up in the current
 * project at each use, because processing and replacing put another project in place.
 */
#include "app/commands/manual_commands.h"
#include "model/cameras/camera_station.h"
#include "model/layout/camera_layout.h"
#include "model/layout/layout_fixtures.h"
#include "model/photos/photograph.h"
#include "model/project/project.h"
#include "photo/dialogs/photo_control.h"
#include "photo/wireframe/wire_photo_view.h"
#include "planning/manual/manual_view.h"
#include "planning/store/layout_render_store.h"
#include "planning/views/layout_edit_view.h"
#include "planning/windows/planning_view.h"
#include "render/view_points/render_view_point.h"
#include "support/scenes/synthetic_scene.h"
#include "support/widgets/application/running_application.h"
#include "support/widgets/blank_photographs.h"
#include "uikit/controls/buttons.h"
#include "uikit/controls/thumb_wheel.h"

#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include <QTest>
#include <gmock/gmock.h>

namespace quintor {
namespace {

using testing::Contains;
using testing::ElementsAre;

/// Three photographs, 6000 x 4000 pixels with a 50 mm lens on 36 x 24 mm, of 20 points in and around a box of
/// 2 x 3 x 1 m, taken from the height of its centre.
SceneOptions ThreePhotographsOfTheBox(const std::filesystem::path& folder, bool processed)
{
    // The size is about the diagonal of the box: the root of 4 + 9 + 1 is 3.74. The principal
    // point of 18, 12 is the middle of the 36 x 24 mm image.
    return {.size = 3.74,
            .photos = 3,
            .points = 20,
            .camera = {.focalLength = 50.0, .principalPoint = {18, 12}},
            .imageWidth = 6000,
            .imageHeight = 4000,
            .imageFolder = folder,
            .viewpoints = {{-0.5, -1, 0}, {0, -1, 0}, {0.5, -1, 0}},
            .processed = processed};
}

/// The three photographs, with the box drawn over them; no photograph has a station yet.
class ManualOrientationTest : public ApplicationTest {
protected:
    // Takes every station out of a scene that was made with them, so that the tests have to place
    // them again. The true positions stay in scene.trueStations for the clicks to aim at.
    ManualOrientationTest()
    {
        for (const auto& photograph : scene.project->GetPhotoCollection()) {
            // The station is fetched before the photograph lets go of it, since the calls that
            // follow still need it.
            const auto station = photograph->GetCameraStation();
            photograph->SetCameraStation(nullptr);
            station->SetPhotograph(nullptr);
            scene.project->GetCameraLayout()->RemoveStation(*station);
        }
        // The box has to be there before a window is opened; a layout without a shape is refused,
        // as a later test shows.
        scene.project->GetCameraLayout()->SetWorldObject(MakeBox({2, 3, 1}));
        WriteBlankPictures(*scene.project);
        Open(scene.project);
    }

    std::shared_ptr<Photograph> PhotoAt(int index) const { return GetProject().GetPhotoCollection()[index]; }

    /// "Position..." in the Project Photographs dialog.
    ManualView& Position(int index)
    {
        // Clicking and looking up the window are separate steps, so that a test of a refused
        // window can use the click alone.
        ClickPosition(index);
        return ActiveWindow<ManualView>();
    }

    void ClickPosition(int index)
    {
        Trigger(CommandId::OpenPhotographs);
        QWidget& dialog = Dialog("photoControl");
        // The photograph's entry in the dialog is found by its bare file name, and the click
        // selects it for the button that is pressed next.
        Click(Find(dialog, QString::fromStdString(PhotoAt(index)->GetFileName().filename().string())), {30, 30});
        Click(dialog, "position");
        Settle();
    }

    static QWidget& Dialog(const QString& name)
    {
        // A missing dialog ends the test with its name rather than with a null reference.
        if (QWidget* window = FindWindow(name))
            return *window;
        throw std::runtime_error(name.toStdString() + " is not shown");
    }

    static QPointF PixelOf(const CameraLayoutView& layoutView, const Point3DDouble& point)
    {
        // The projection counts from the middle of the view, widget pixels from the top left
        // corner. In a view of 800 x 600, a projected point of -100, 50 becomes pixel 300, 350.
        const Point2DDouble projected = layoutView.GetViewPoint()->ProjectToWindow(point, true);
        return {projected.x() + layoutView.width() / 2, projected.y() + layoutView.height() / 2};
    }

    /// Clicks where the photograph was taken and aims at the box's centre.
    void PlaceWithTheMouse(ManualView& window, const Point3DDouble& where)
    {
        // The first click sets the station down, and from then on the aim follows the pointer. The
        // move brings it to the centre before the second click fixes it there.
        CameraLayoutEditView& top = *window.GetEditViews().at(0);
        Click(top, PixelOf(top, where));
        MoveTo(top, PixelOf(top, {0, 0, 0}));
        Click(top, PixelOf(top, {0, 0, 0}));
    }

    void Process()
    {
        // The summary dialog opens while the command runs, so its answer has to be scripted first.
        dialogs.ExpectAndClick("auditSummary", "ok");
        Trigger(CommandId::Process);
    }

    SyntheticScene scene = MakeScene(ThreePhotographsOfTheBox(folder.Path(), false));
};

TEST_F(ManualOrientationTest, PhotographsPlacedWithTheMouseAloneCanBeProcessed)
{
    for (int index = 0; index < 3; ++index) {
        // The first round starts from a marking mode, to show that opening the window switches the
        // main window back to selecting.
        view.SetMode(index == 0 ? InteractionMode::PointMark : InteractionMode::Select);
        ManualView& window = Position(index);
        EXPECT_EQ(view.GetMode(), InteractionMode::Select);
        EXPECT_EQ(window.windowTitle().toStdString(), "Manual Orientation for Station " + std::to_string(index + 1));
        // A photograph without a station starts out being located, so the button already offers to
        // cancel.
        EXPECT_EQ(Find<QPushButton>(window, "relocate").text(), "Cancel Locate");
        // The activation and resizing that follow the opening do not end the relocation.
        window.resize(window.size() + QSize(10, 10));
        view.BringToFront(&window);
        Settle();
        // The clicks that follow place a station only in this mode, so the test stops here if it
        // was lost.
        ASSERT_EQ(window.GetMode(), ManualViewMode::MoveStation);
        PlaceWithTheMouse(window, scene.trueStations[index].position);
        EXPECT_EQ(window.GetMode(), ManualViewMode::Select);
        ASSERT_TRUE(PhotoAt(index)->GetCameraStation());
        // A click lands on a whole pixel and not exactly on the true position, so any distance
        // from 6.3000 to 6.4999 is accepted.
        EXPECT_THAT(StatusText(), testing::MatchesRegex(" Distance: 6\\.[34][0-9]{3} m\tCamera: Scene camera"));
    }
    EXPECT_EQ(Windows<ManualView>().size(), 3U);
    // The command has to reach both the active window and the photograph view inside it.
    Trigger(CommandId::ZoomToArea);
    EXPECT_EQ(ActiveWindow<ManualView>().GetMode(), ManualViewMode::ZoomArea);
    EXPECT_EQ(ActiveWindow<ManualView>().GetPhotoView().GetMode(), PhotoMode::ZoomArea);
    Trigger(CommandId::SelectItems);
    Position(1);
    EXPECT_EQ(Windows<ManualView>().size(), 3U) << "one window for each photograph";

    Process();
    EXPECT_THAT(messages.TakeIds(), Contains(343));
    EXPECT_TRUE(GetProject().GetProcessed());
    // Processing puts a new project in place. Each window must now show a photograph and station
    // of that project, not the ones it was opened with.
    for (ManualView* window : Windows<ManualView>()) {
        EXPECT_TRUE(GetProject().GetPhotoCollection().Contains(window->GetPhotograph().get()));
        EXPECT_EQ(window->GetPhotoView().GetPhotograph(), window->GetPhotograph());
        EXPECT_EQ(window->GetCameraStation(), window->GetPhotograph()->GetCameraStation());
    }
}

TEST_F(ManualOrientationTest, EscLetsGoOfADragWhereItIsAndLeavesAnAimGoing)
{
    ManualView& window = Position(0);
    CameraLayoutEditView& top = *window.GetEditViews().at(0);
    // The length of one pixel in the model at the present zoom; the tolerance for the target below
    // is two of these.
    const double pixel = top.GetViewPoint()->PixelsToModelUnits(1.0);
    Click(top, PixelOf(top, {1, -6, 0}));
    // The station exists only after the first click, so it cannot be fetched any earlier.
    const auto station = PhotoAt(0)->GetCameraStation();
    ASSERT_TRUE(station);
    MoveTo(top, PixelOf(top, {1, 1, 0}));
    PressShortcut(Qt::Key_Escape);
    MoveTo(top, PixelOf(top, {-1, 1, 0}));
    EXPECT_THAT(station->GetTarget(), LiesAt(-1, 1, 0, 2 * pixel)) << "the aim follows the pointer after Esc";
    Click(top, PixelOf(top, {-1, 1, 0}));
    EXPECT_EQ(window.GetMode(), ManualViewMode::Select);

    // The station may have been set down beside the requested point, so the press aims at where it
    // really is.
    const QPointF from = PixelOf(top, station->GetPosition().values());
    Press(top, from);
    MoveTo(top, from + QPointF(20, -10));
    // Taken after the first move and before Esc: the station must stay exactly here while the
    // pointer goes on with the button down.
    const Point3DDouble dragged = station->GetPosition().values();
    PressShortcut(Qt::Key_Escape);
    MoveTo(top, from + QPointF(40, -20));
    Release(top, from + QPointF(40, -20));
    EXPECT_EQ(station->GetPosition().values(), dragged);
    EXPECT_TRUE(IsEnabled(CommandId::Undo)) << "Undo takes back a drag that Esc let go";
}

// Unlike Esc, a command that acts on the project takes the drag back first: Save As writes the station where the press
// found it, and the drag does not go on.
TEST_F(ManualOrientationTest, ACommandDuringAStationsDragMeetsItWhereThePressFoundIt)
{
    ManualView& window = Position(0);
    PlaceWithTheMouse(window, {1, -6, 0});
    const auto station = PhotoAt(0)->GetCameraStation();
    ASSERT_TRUE(station);
    const Point3DDouble placed = station->GetPosition().values();
    CameraLayoutEditView& top = *window.GetEditViews().at(0);
    const QPointF from = PixelOf(top, placed);
    Press(top, from);
    MoveTo(top, from + QPointF(20, -10));
    MoveTo(top, from + QPointF(40, -20));
    // Without this check, a drag that never took hold would pass the comparisons below.
    ASSERT_NE(station->GetPosition().values(), placed);

    dialogs.ExpectFile(folder / "placed.qnp");
    Trigger(CommandId::SaveAs);
    EXPECT_EQ(station->GetPosition().values(), placed);
    // The button is still held after the command, so one more move and the release show whether
    // the drag has really ended.
    MoveTo(top, from + QPointF(60, -30));
    Release(top, from + QPointF(60, -30));
    EXPECT_EQ(station->GetPosition().values(), placed);
    EXPECT_FALSE(view.IsModified()) << "the file holds the station as it stands";
    EXPECT_FALSE(IsEnabled(CommandId::Undo));
}

// A held arrow's run is taken back whole in the same way, and neither its release's step nor its commit follows.
TEST_F(ManualOrientationTest, ACommandDuringAHeldArrowTakesItsRunBack)
{
    ManualView& window = Position(0);
    PlaceWithTheMouse(window, {1, -6, 0});
    const auto station = PhotoAt(0)->GetCameraStation();
    ASSERT_TRUE(station);
    // Measured from the station at each call, so it shows what the model holds, independently of
    // the value on the wheel.
    const auto distance = [&] { return Distance(station->GetPosition().values(), station->GetTarget()); };
    ThumbWheel& wheel = window.GetStationPanel().DistanceWheel();
    const double before = distance();
    const double shown = wheel.GetValue();
    QWidget& up = Find(wheel, "up");
    // There is no release yet, so the button goes on repeating until further down.
    Press(up, {4, 4});
    // One step is not enough to pass, two are: with a step of 0.1 the distance must grow by more
    // than 0.15. The run has then repeated at least once.
    ASSERT_TRUE(WaitUntil([&] { return distance() > before + 1.5 * wheel.GetStep(); }));

    Trigger(CommandId::Undo);
    EXPECT_EQ(distance(), before);
    EXPECT_EQ(wheel.GetValue(), shown);
    // Five repeat periods give a repetition that is still running the time to show itself before
    // the release.
    QTest::qWait(5 * static_cast<int>(RepeatingButton::repeatPeriod.count()));
    Release(up, {4, 4});
    Settle();
    EXPECT_EQ(distance(), before);
    EXPECT_EQ(wheel.GetValue(), shown);
    EXPECT_FALSE(IsEnabled(CommandId::Undo)) << "nothing of the run is left to undo or redo";
    EXPECT_EQ(window.GetEditMode(), EditMode::None);
}

TEST_F(ManualOrientationTest, OutlivesProcessingDeassignmentAndRemovalWithThePlanningWindowOpen)
{
    for (int index = 0; index < 3; ++index)
        PlaceWithTheMouse(Position(index), scene.trueStations[index].position);
    // Closing the window of the first photograph leaves two, so the front one below belongs to the
    // second photograph.
    Windows<ManualView>().front()->close();
    Settle();
    Trigger(CommandId::OpenPlanning);
    Process();
    EXPECT_THAT(messages.TakeIds(), Contains(343));
    ASSERT_EQ(Windows<ManualView>().size(), 2U);

    // De-assign the second photograph through the dialog, then remove the third.
    Trigger(CommandId::OpenPhotographs);
    QWidget& dialog = Dialog("photoControl");
    Click(Find(dialog, "photo2.bmp"), {30, 30});
    // De-assigning asks a question, so the answer has to be ready before the click.
    messages.answers = {Answer::Yes};
    Click(dialog, "deassign");
    Settle();
    ManualView& second = *Windows<ManualView>().front();
    EXPECT_EQ(second.GetPhotograph(), PhotoAt(1));
    // The window stays open for its photograph, but without a station there is no distance to set.
    EXPECT_FALSE(second.GetCameraStation());
    EXPECT_FALSE(Find<ThumbWheel>(second, "distance").isEnabled());

    // The pointer that PhotoAt returns lives until the end of this statement, so the photograph
    // outlasts its own removal.
    GetProject().GetPhotoCollection().RemovePhotograph(*PhotoAt(2));
    Settle();
    EXPECT_EQ(Windows<ManualView>().size(), 1U);

    messages.answers = {Answer::No}; // no saving first
    Process();
    Settle();
    ASSERT_EQ(Windows<ManualView>().size(), 1U);
    EXPECT_EQ(Windows<ManualView>().front()->GetPhotograph(), PhotoAt(1));
    for (OndoMdiView* window : view.GetWindows())
        window->close();
    Settle();
    EXPECT_TRUE(view.GetWindows().empty());
}

TEST_F(ManualOrientationTest, ALayoutWithoutAShapeIsRefusedWithTheWindowsOwnText)
{
    GetProject().GetCameraLayout()->SetWorldObject(nullptr);
    // Only the click is used here, because no window opens that could be looked up.
    ClickPosition(0);
    EXPECT_THAT(messages.TakeIds(), ElementsAre(632));
    EXPECT_TRUE(Windows<ManualView>().empty());
}

TEST_F(ManualOrientationTest, AWindowThatCannotFollowAReplacedProjectSaysSoAndCloses)
{
    PlaceWithTheMouse(Position(0), scene.trueStations[0].position);
    Trigger(CommandId::OpenPlanning);
    // Both the manual window and the planning window count as planning tool views, hence two
    // windows here and two messages below.
    ASSERT_EQ(Windows<PlanningToolView>().size(), 2U);
    const auto replaced = GetProject().CopyThroughArchive();
    // The shape is removed before the windows meet the project, so that neither can carry on with
    // it.
    replaced->GetCameraLayout()->SetWorldObject(nullptr);
    view.SetProject(replaced);
    Settle();
    EXPECT_THAT(messages.TakeIds(), ElementsAre(506, 506));
    EXPECT_TRUE(Windows<PlanningToolView>().empty());
}

/// The processed scene of three photographs, with the box drawn over them.
class ProcessedManualOrientationTest : public ApplicationTest {
protected:
    // Unlike the fixture above, this one keeps the stations and has its points processed, so a
    // needless change would show as lost processing.
    ProcessedManualOrientationTest()
    {
        const SyntheticScene scene = MakeScene(ThreePhotographsOfTheBox(folder.Path(), true));
        scene.project->GetCameraLayout()->SetWorldObject(MakeBox({2, 3, 1}));
        WriteBlankPictures(*scene.project);
        Open(scene.project);
    }

    bool AllProcessed() const
    {
        // An empty collection would pass as well; the scene has 20 points.
        return std::ranges::all_of(GetProject().GetObjectPointCollection(),
                                   [](const auto& point) { return point->IsProcessed(); });
    }
};

TEST_F(ProcessedManualOrientationTest, ADistanceTypedBackToItsTextAndLeftChangesNothing)
{
    const auto photograph = GetProject().GetPhotoCollection()[1];
    const auto station = photograph->GetCameraStation();
    // The exact position, not the shown text: committing a rounded text again could move the
    // station slightly.
    const Point3DDouble position = station->GetPosition().values();
    ASSERT_TRUE(AllProcessed());
    view.Commands<ManualOrientationCommands>().OpenManualView(photograph);
    Settle();
    auto& window = ActiveWindow<ManualView>();
    auto& field = Find<QLineEdit>(Find<ThumbWheel>(window, "distance"), "field");
    const QString shown = field.text();
    Click(field, {5, 5});
    // The cursor goes to the end without selecting, so the 7 is added and Backspace removes just
    // that. A text of 6.34 becomes 6.347 and then 6.34 again.
    field.end(false);
    PressKey(field, Qt::Key_7);
    PressKey(field, Qt::Key_Backspace);
    ASSERT_EQ(field.text(), shown);

    // The field still has the focus, so closing the window is also what makes the user leave the
    // field.
    Click(window, "close");
    Settle();
    EXPECT_TRUE(Windows<ManualView>().empty());
    EXPECT_EQ(station->GetPosition().values(), position);
    EXPECT_TRUE(AllProcessed());
    EXPECT_FALSE(IsEnabled(CommandId::Undo));
}

} // namespace
} // namespace quintor
