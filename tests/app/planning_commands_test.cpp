/*
 * Drives the planning window of a running application through commands, mouse and keys, and checks
 * the camera layout that results. The first fixture opens a box project with its planning window,
 * so its tests begin with no station and add their own. Helpers turn model points into pixels, so
 * presses and drags land on symbols and faces at the current zoom; a pixel position goes stale
 * once the view is zoomed. A derived fixture saves the project and holds a drag half done, so that
 * a command can be given in the middle of it. Later tests open photograph windows from selected
 * stations.
 */
#include "core/archive/archive.h"
#include "core/files.h"
#include "model/cameras/camera_station.h"
#include "model/layout/camera_layout.h"
#include "model/layout/world_object.h"
#include "model/project/project.h"
#include "photo/windows/mdi_photo_view.h"
#include "planning/store/layout_render_store.h"
#include "planning/views/layout_edit_view.h"
#include "planning/views/layout_view_point.h"
#include "planning/windows/planning_view.h"
#include "support/scenes/scene.h"
#include "support/widgets/application/running_application.h"
#include "support/widgets/blank_photographs.h"

#include <QTextBlock>
#include <QTextBrowser>
#include <gmock/gmock.h>

#include <filesystem>
#include <functional>
#include <optional>

namespace quintor {
namespace {

using testing::DoubleNear;
using testing::ElementsAre;

/// A box of 2 x 3 x 1 m and a 50 mm lens on 36 x 24 mm.
std::shared_ptr<Project> BoxProject()
{
    // The box is centred on x = 0, so its faces across x lie at -1 and 1, where the drag tests
    // press.
    return BuildProject({.size = {2.0, 3.0, 1.0}, .camera = {.focalLength = 50.0}});
}

// Compares each coordinate on its own rather than the distance. With a tolerance of 0.05, a point
// that is 0.04 off on all three axes matches although it lies about 0.07 away.
auto IsNear(double x, double y, double z, double tolerance = 1e-3)
{
    // ElementsAre needs a container, so the point is first turned into an array of its
    // coordinates.
    return testing::ResultOf(
        [](const Point3DDouble& point) {
            return std::array{point.x(), point.y(), point.z()};
        },
        ElementsAre(DoubleNear(x, tolerance), DoubleNear(y, tolerance), DoubleNear(z, tolerance)));
}

// Looks up window, layout and view again on every call and keeps no reference to them, so a helper
// also works after a command has changed what is active.
class PlanningCommandsTest : public ApplicationTest {
protected:
    PlanningCommandsTest()
    {
        // The project comes first: the planning window is opened for the project that is open at
        // that moment.
        Open(BoxProject());
        Trigger(CommandId::OpenPlanning);
    }

    PlanningView& Window() const { return ActiveWindow<PlanningView>(); }
    CameraLayout& Layout() const { return *GetProject().GetCameraLayout(); }
    // The first edit view shows x along its width, with larger x to the right; the drags in these
    // tests rely on that.
    CameraLayoutEditView& TopView() const { return *Window().GetEditViews().at(0); }

    /// Where a model point lies in a layout view, in its pixels.
    static QPointF PixelOf(const CameraLayoutView& layoutView, const Point3DDouble& point)
    {
        // The projection counts from the middle of the view, mouse positions from its top left
        // corner, hence the shift by half the size.
        const Point2DDouble projected = layoutView.GetViewPoint()->ProjectToWindow(point, true);
        return {projected.x() + layoutView.width() / 2, projected.y() + layoutView.height() / 2};
    }

    /// The middle of a station's symbol, which lies behind the station.
    Point3DDouble SymbolOf(const CameraStation& station) const
    {
        // The symbol's distance behind the station is 5600 divided by the current scale, so it
        // changes with the zoom. At a scale of 2800 it is 2 model units. Call this only after the
        // last zoom command, or the press misses the symbol.
        constexpr double depthOfBody = 1400.0 * 4.0;
        const double scale = Window().GetRenderStore()->GetRenderList().GetScale();
        return station.GetPosition().values() - station.GetDirectionVector() * (depthOfBody / scale);
    }

    /// Pixels for a length in the view's plane.
    static double PixelsFor(const CameraLayoutView& layoutView, double metres)
    {
        // Inverts the view's own conversion: if one pixel covers 0.02 model units, a metre takes
        // 50 pixels.
        return metres / layoutView.GetViewPoint()->PixelsToModelUnits(1.0);
    }

    /// Clicks in the zoom-in mode until a metre is at least so many pixels wide.
    void ZoomInUntil(CameraLayoutView& layoutView, double pixelsPerMetre) const
    {
        // Clicks zoom only while this mode is on. Going back to SelectItems at the end makes the
        // next press pick a face or station again.
        Trigger(CommandId::ZoomIn);
        // The width is measured again after each click, so the loop relies on every click
        // enlarging the view.
        while (PixelsFor(layoutView, 1.0) < pixelsPerMetre)
            Click(layoutView, {layoutView.width() / 2.0, layoutView.height() / 2.0});
        Trigger(CommandId::SelectItems);
    }

    /// Presses, leaves the dead zone on the way, and releases.
    static void DragBy(QWidget& widget, QPointF from, QPointF by)
    {
        Press(widget, from);
        // Two moves, so that the second starts outside the dead zone. The release is at the place
        // of the last move and adds no distance of its own: the whole drag amounts to exactly the
        // given offset.
        MoveTo(widget, from + by * 0.5);
        MoveTo(widget, from + by);
        Release(widget, from + by);
        Settle();
    }
};

TEST_F(PlanningCommandsTest, AddCameraStationPlacesItBeyondTheCornerAndShowsItsView)
{
    // With no station selected there is no view finder at all, not merely a hidden one.
    EXPECT_EQ(Window().GetViewFinder(), nullptr);
    EXPECT_TRUE(Window().GetPerspectiveView()->isVisible());
    Trigger(CommandId::AddCameraStation);
    ASSERT_EQ(Layout().GetStations().Count(), 1);
    // The corner of the box is at (1, 1.5), so 6.240 on both axes lies well outside it, at the
    // height of the box's middle.
    EXPECT_THAT(Layout().GetStation(0)->GetPosition().values(), IsNear(6.240, 6.240, 0.0));
    ASSERT_NE(Window().GetViewFinder(), nullptr);
    EXPECT_TRUE(Window().GetViewFinder()->isVisible());
    // The view finder takes the right half of the perspective quarter.
    EXPECT_EQ(Window().GetPerspectiveView()->geometry().right() + 1, Window().GetViewFinder()->x());
    // Adding a station also selects it, and it alone. Other tests depend on this when they drag or
    // tilt a new station without clicking it first.
    EXPECT_THAT(Window().GetSelectedStations(), ElementsAre(Layout().GetStation(0)));
    EXPECT_TRUE(IsEnabled(CommandId::SetCameraTilt));
}

TEST_F(PlanningCommandsTest, TheFortyFirstStationIsRefused)
{
    // Fills the layout exactly to the limit; none of these additions may report anything.
    for (int i = 0; i < PlanningToolView::maximumStations; ++i)
        Trigger(CommandId::AddCameraStation);
    // Taking the ids also empties the list, so the next check sees only what the one addition too
    // many reports.
    EXPECT_TRUE(messages.TakeIds().empty());
    Trigger(CommandId::AddCameraStation);
    EXPECT_THAT(messages.TakeIds(), ElementsAre(512));
    EXPECT_EQ(Layout().GetStations().Count(), PlanningToolView::maximumStations);
}

TEST_F(PlanningCommandsTest, HoveringWithShiftKeepsTheLastActionUndoable)
{
    Trigger(CommandId::AddCameraStation);
    CameraLayoutEditView& top = TopView();
    // No button is down here. If hovering began an action, that empty action would replace the
    // adding of the station, and Undo would leave the station in place.
    MoveTo(top, {10, 10}, Qt::ShiftModifier);
    MoveTo(top, {60, 40}, Qt::ShiftModifier);
    Trigger(CommandId::Undo);
    EXPECT_TRUE(Layout().GetStations().IsEmpty());
}

TEST_F(PlanningCommandsTest, ADragBeginsAnActionWithItsFirstMoveEvenInsideTheDeadZone)
{
    Trigger(CommandId::AddCameraStation);
    const auto station = Layout().GetStation(0);
    CameraLayoutEditView& top = TopView();
    // The station stands several metres from the box, so the view is fitted before its symbol is
    // located and pressed.
    Trigger(CommandId::ZoomToFit);
    const QPointF symbol = PixelOf(top, SymbolOf(*station));
    const Point3DDouble position = station->GetPosition().values();
    Press(top, symbol);
    // One pixel each way stays inside the dead zone: the action begins, but the station does not
    // move.
    MoveTo(top, symbol + QPointF(1, 1));
    Release(top, symbol + QPointF(1, 1));
    // Compared exactly, since a drag inside the dead zone must not write even a rounded position.
    EXPECT_EQ(station->GetPosition().values(), position);
    EXPECT_FALSE(IsEnabled(CommandId::Undo)) << "the drag, which moved nothing, is the last action";
}

TEST_F(PlanningCommandsTest, OpenPlanningAgainBringsTheWindowBack)
{
    // The constructor has opened the window once already, so this second command must find it
    // instead of creating another.
    Trigger(CommandId::OpenPlanning);
    EXPECT_EQ(Windows<PlanningView>().size(), 1u);
}

TEST_F(PlanningCommandsTest, ADraggedStationReturnsOnUndoAndMovesAgainOnRedo)
{
    Trigger(CommandId::AddCameraStation);
    const auto station = Layout().GetStation(0);
    const Point3DDouble position = station->GetPosition().values();
    // Dragging turns the station as well as moving it, so Undo has to bring back both; the angles
    // are kept here for that check.
    const Point3DDouble angles = station->GetAngles().values();

    // The station stays selected: drag it in the top view, 1 m towards -x.
    CameraLayoutEditView& top = TopView();
    Trigger(CommandId::ZoomToFit);
    DragBy(top, PixelOf(top, SymbolOf(*station)), {-PixelsFor(top, 1.0), 0.0});
    const Point3DDouble dragged = station->GetPosition().values();
    // The tolerance is wide because the distance has gone through pixels. The checks after Undo
    // use 1e-12, as old values must come back and not be worked out again from the mouse.
    EXPECT_THAT(dragged, IsNear(position.x() - 1.0, position.y(), position.z(), 0.05));
    EXPECT_NE(station->GetAngles().values(), angles);
    EXPECT_EQ(Window().GetEditMode(), EditMode::None);

    Trigger(CommandId::Undo);
    EXPECT_THAT(station->GetPosition().values(), IsNear(position.x(), position.y(), position.z(), 1e-12));
    EXPECT_THAT(station->GetAngles().values(), IsNear(angles.x(), angles.y(), angles.z(), 1e-12));
    // A second Undo is the redo: it swaps the last action back in instead of reaching for the one
    // before, which here was the adding of the station.
    Trigger(CommandId::Undo);
    EXPECT_THAT(station->GetPosition().values(), IsNear(dragged.x(), dragged.y(), dragged.z(), 1e-12));
}

TEST_F(PlanningCommandsTest, ADragThatABoxInterruptsEndsThereWhereverTheButtonGoesUp)
{
    Trigger(CommandId::AddCameraStation);
    const auto station = Layout().GetStation(0);
    CameraLayoutEditView& top = TopView();
    Trigger(CommandId::ZoomToFit);
    // Both rounds use the same station, and the second starts where the first left it. Position
    // and symbol are therefore read anew in each round.
    for (const bool releasedInTheBox : {true, false}) {
        const Point3DDouble before = station->GetPosition().values();
        const QPointF symbol = PixelOf(top, SymbolOf(*station));
        Press(top, symbol);
        MoveTo(top, symbol + QPointF(20, 0));
        MoveTo(top, symbol + QPointF(40, 0));
        const Point3DDouble dragged = station->GetPosition().values();
        // Makes sure that the drag has taken hold; otherwise the checks for a station at rest
        // would pass without proving anything.
        ASSERT_GT(Distance(dragged, before), 0.1);

        InterruptWithModalBox(top, releasedInTheBox);
        EXPECT_EQ(Window().GetEditMode(), EditMode::None) << "the other windows follow again";
        // The button may still count as pressed after the box, so these moves would carry the
        // station on if the drag were still alive.
        MoveTo(top, symbol + QPointF(80, 30));
        MoveTo(top, symbol + QPointF(120, 60));
        EXPECT_EQ(station->GetPosition().values(), dragged) << releasedInTheBox;
        // The late release must not apply the last pointer position either.
        Release(top, symbol + QPointF(120, 60));
        EXPECT_EQ(station->GetPosition().values(), dragged);
    }
}

/// A station added and saved, then pressed in the top view and dragged part-way, the button still held.
class StationDragTest : public PlanningCommandsTest {
protected:
    // The order matters: the view is fitted before the press position is computed, and the project
    // is saved before its bytes are read. The station's adding is thus already in the file, and
    // only what follows can make the project modified.
    StationDragTest()
    {
        Trigger(CommandId::AddCameraStation);
        Trigger(CommandId::ZoomToFit);
        // The answer is prepared before the command, since the file dialog is dealt with while the
        // command runs.
        dialogs.ExpectFile(path);
        Trigger(CommandId::SaveAs);
        file = ReadWholeFile(path);
        station = Layout().GetStation(0);
        start = station->GetPosition().values();
        from = PixelOf(TopView(), SymbolOf(*station));
    }

    // A failed ASSERT here leaves only this helper; the calling test goes on.
    void StartDrag() const
    {
        Press(TopView(), from);
        MoveTo(TopView(), from + QPointF(20, 0));
        MoveTo(TopView(), from + QPointF(40, 0));
        ASSERT_GT(Distance(station->GetPosition().values(), start), 0.1);
    }

    // Moves on before the release, so that a drag which outlived the command would show up as a
    // changed position.
    void EndDrag() const
    {
        MoveTo(TopView(), from + QPointF(80, 30));
        Release(TopView(), from + QPointF(80, 30));
        Settle();
    }

    // Initialized with the member, so it is ready when the constructor body saves to it.
    const std::filesystem::path path = folder / "layout.qnp";
    // The bytes of the file as first saved, against which the file is compared after the command.
    std::string file;
    // Shared ownership keeps the station valid here even while a deletion has taken it out of the
    // layout.
    std::shared_ptr<CameraStation> station;
    Point3DDouble start;
    QPointF from;
};

/// A command that acts on the project, given during the drag.
struct CommandDuringADrag {
    // Becomes the last part of the test's name, so it must be unique and hold only characters that
    // GoogleTest allows there.
    const char* name;
    // Used only if no key is given; with a key, the shortcut has to lead to the same command.
    CommandId id;
    /// Its key, or none for the menu item.
    std::optional<Qt::Key> key;
    /// Whether it has done its work, on the project and its file, before the release.
    std::function<bool(const Project& project, const Point3DDouble& start, const std::filesystem::path& file)> acted;
};

class StationCommandDuringADragTest : public StationDragTest, public testing::WithParamInterface<CommandDuringADrag> {};

// The drag is taken back before the command: what the command does, the one Undo after the release takes back, and
// Save writes the layout as it was before the press.
TEST_P(StationCommandDuringADragTest, MeetsTheProjectAsItWasBeforeThePress)
{
    // Taken before the press, as the reference for the whole project and not just for the
    // station's position.
    const std::string saved = StoreToBytes(GetProject());
    StartDrag();
    if (const auto key = GetParam().key)
        PressShortcut(*key);
    else
        Trigger(GetParam().id);
    // Checked with the button still down, so a command that merely waited for the release would
    // fail.
    EXPECT_TRUE(GetParam().acted(GetProject(), start, path));
    EXPECT_EQ(Window().GetEditMode(), EditMode::None) << "the other windows follow again";
    EndDrag();
    // Save has written the file again by now, yet its bytes must be equal: the half-done drag must
    // not reach the disk.
    EXPECT_EQ(ReadWholeFile(path), file);
    // After the deletion there is an action to take back, without which the station would still be
    // missing below. Where no action is left, the project must count as unmodified since the save
    // in the constructor.
    if (IsEnabled(CommandId::Undo))
        Trigger(CommandId::Undo);
    else
        EXPECT_FALSE(view.IsModified()) << "nothing is left to save";

    EXPECT_EQ(Layout().GetStation(0)->GetPosition().values(), start);
    EXPECT_EQ(StoreToBytes(GetProject()), saved);
}

INSTANTIATE_TEST_SUITE_P(
    , StationCommandDuringADragTest,
    testing::Values(CommandDuringADrag{"Delete", CommandId::DeleteSelection, Qt::Key_Delete,
                                       [](const Project& project, const auto&, const auto&) {
                                           return project.GetCameraLayout()->GetStations().IsEmpty();
                                       }},
                    CommandDuringADrag{"Undo",
                                       CommandId::Undo,
                                       {},
                                       [](const Project& project, const Point3DDouble& start, const auto&) {
                                           // The station must still exist: Undo during the drag
                                           // takes back the drag, not the earlier adding.
                                           return project.GetCameraLayout()->GetStation(0)->GetPosition().values() ==
                                                  start;
                                       }},
                    CommandDuringADrag{"Save",
                                       CommandId::Save,
                                       {},
                                       [](const Project&, const auto&, const std::filesystem::path& file) {
                                           // The saved bytes equal the old ones and so can't show
                                           // that Save ran; the backup beside the file can.
                                           // layout.qnp gives layout.bak. The path is copied
                                           // because replace_extension changes it in place.
                                           return std::filesystem::exists(
                                               std::filesystem::path(file).replace_extension("bak"));
                                       }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlanningCommandsTest, DraggingAFaceReshapesTheBoxButNotAcrossItsPartner)
{
    // The reference is held across drags and Undo, so the test also relies on the shape being
    // changed in place.
    const auto& shape = *Layout().GetWorldObject()->GetShape();
    CameraLayoutEditView& top = TopView();
    // At 50 pixels per metre or more, half a metre is a drag of at least 25 pixels.
    ZoomInUntil(top, 50.0);
    const QPointF face = PixelOf(top, {1.0, 0.0, 0.0});
    DragBy(top, face, {PixelsFor(top, 0.5), 0.0});
    // The face goes from x = 1 to 1.5 while its partner stays at -1, which makes the width 2.5.
    EXPECT_NEAR(shape.GetExtents().GetSize().x(), 2.5, 0.02);

    // Back across the -x face, which stays where it is.
    const QPointF moved = PixelOf(top, {shape.GetExtents().GetMaxCorner().x(), 0.0, 0.0});
    // From 1.5 this aims at x = -1.5, half a metre past the partner at -1. The dragged face has to
    // stop short of it, so that the box keeps a positive width.
    DragBy(top, moved, {-PixelsFor(top, 3.0), 0.0});
    EXPECT_NEAR(shape.GetExtents().GetMinCorner().x(), -1.0, 1e-9);
    EXPECT_GT(shape.GetExtents().GetMaxCorner().x(), -1.0);

    // Takes back the second drag only: the width returns to 2.5, not to the original 2.
    Trigger(CommandId::Undo);
    EXPECT_NEAR(shape.GetExtents().GetSize().x(), 2.5, 0.02);
}

TEST_F(PlanningCommandsTest, AMarkedFaceMovesOnlyWithADragThatStartsOnItAndStaysMarked)
{
    const auto& shape = *Layout().GetWorldObject()->GetShape();
    // Reads the extents at each call, so one lambda serves before and after the drags.
    const auto width = [&] { return shape.GetExtents().GetSize().x(); };
    Trigger(CommandId::AddCameraStation);
    const auto station = Layout().GetStation(0);
    CameraLayoutEditView& top = TopView();
    Trigger(CommandId::ZoomToFit);
    Click(top, PixelOf(top, {1.0, 0.0, 0.0}));
    const std::vector<int> marked = Window().GetRenderStore()->GetMarkedFaces();
    ASSERT_EQ(marked.size(), 1u);

    // Shift keeps the face marked; the station goes diagonally across the box, step by step over the face.
    const QPointF symbol = PixelOf(top, SymbolOf(*station));
    const QPointF beyond = PixelOf(top, {-3.0, -4.0, 0.0});
    Press(top, symbol, Qt::ShiftModifier);
    // Confirms that the press picked the station; otherwise the moves would test nothing.
    ASSERT_TRUE(Window().GetRenderStore()->HasSelectedStations());
    // Small steps make the pointer pass over the marked face instead of jumping across it. The
    // last step, 60 / 60, lands exactly on the target.
    constexpr int steps = 60;
    for (int step = 1; step <= steps; ++step)
        MoveTo(top, symbol + (beyond - symbol) * step / steps, Qt::ShiftModifier);
    Release(top, beyond, Qt::ShiftModifier);
    Settle();
    // The station began at a positive x, so a negative one proves that it crossed the box while
    // the width stayed at 2.
    EXPECT_LT(station->GetPosition().values().x(), 0.0);
    EXPECT_DOUBLE_EQ(width(), 2.0);
    EXPECT_EQ(Window().GetRenderStore()->GetMarkedFaces(), marked);

    // A drag that starts on the face moves it, and it stays marked for the next.
    DragBy(top, PixelOf(top, {1.0, 0.0, 0.0}), {-PixelsFor(top, 0.5), 0.0});
    EXPECT_NEAR(width(), 1.5, 0.05);
    EXPECT_EQ(Window().GetRenderStore()->GetMarkedFaces(), marked);
}

TEST_F(PlanningCommandsTest, UndoRestoresADraggedFace)
{
    const auto& shape = *Layout().GetWorldObject()->GetShape();
    CameraLayoutEditView& top = TopView();
    ZoomInUntil(top, 50.0);
    DragBy(top, PixelOf(top, {1.0, 0.0, 0.0}), {PixelsFor(top, 0.5), 0.0});
    Trigger(CommandId::Undo);
    // Held to 1e-9, far tighter than the 0.02 allowed for a dragged width, as Undo must bring back
    // the old size itself.
    EXPECT_NEAR(shape.GetExtents().GetSize().x(), 2.0, 1e-9);
}

TEST_F(PlanningCommandsTest, SetCameraTiltTurnsTheFirstSelectedStationUndoably)
{
    Trigger(CommandId::AddCameraStation);
    Trigger(CommandId::AddCameraStation);
    Trigger(CommandId::SelectAll);
    // Two stations are selected, and the command needs a single one. Adding the third selects it
    // alone and enables the command again.
    EXPECT_FALSE(IsEnabled(CommandId::SetCameraTilt));
    Trigger(CommandId::AddCameraStation);
    const auto station = Layout().GetStation(2);
    dialogs.Expect("cameraTilt", [](QDialog& dialog) {
        Type(dialog, "tilt", "10");
        Click(dialog, "ok");
    });
    Trigger(CommandId::SetCameraTilt);
    EXPECT_NEAR(station->GetTwist(), 10.0, 1e-9);
    // The stations that were not selected must keep their twist.
    EXPECT_NEAR(Layout().GetStation(0)->GetTwist(), 0.0, 1e-9);

    // A cancelled dialog must not count as an action. If it did, the Undo below would take back
    // nothing and the twist would stay at 10.
    dialogs.ExpectAndClick("cameraTilt", "cancel");
    Trigger(CommandId::SetCameraTilt);
    Trigger(CommandId::Undo);
    EXPECT_NEAR(station->GetTwist(), 0.0, 1e-9);
}

TEST_F(PlanningCommandsTest, HelpOpensTheWindowsTopic)
{
    PressKey(TopView(), Qt::Key_F1);
    Settle();
    const auto& page = Find<QTextBrowser>(*view.window(), "page");
    // The block near the top left corner of the page is its heading, which tells the topics apart.
    EXPECT_EQ(page.cursorForPosition({20, 20}).block().text(), "Planning Window");
}

} // namespace
} // namespace quintor

namespace quintor {
namespace {

// Has no setup of its own, because its tests need projects with different numbers of photographs.
class OpenSelectedPhotosTest : public ApplicationTest {};

TEST_F(OpenSelectedPhotosTest, OpensTheWindowsOfTheSelectedStationsPhotographs)
{
    Open(MakeUnmarkedProject(folder.Path(), 3));
    Trigger(CommandId::OpenPlanning);
    // The window opens with nothing selected, so there is no photograph to open yet.
    EXPECT_FALSE(IsEnabled(CommandId::OpenSelectedPhotos));

    Trigger(CommandId::SelectAll);
    ASSERT_EQ(ActiveWindow<PlanningView>().GetSelectedStations().size(), 3u);
    Trigger(CommandId::OpenSelectedPhotos);
    const auto windows = Windows<MdiPhotoView>();
    ASSERT_EQ(windows.size(), 3u);
    // The windows are expected in the order of the photographs in the project.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(windows[i]->GetPhotoView().GetPhotograph(), GetProject().GetPhotoCollection()[i]);
}

TEST_F(OpenSelectedPhotosTest, AnySelectedStationWithAPhotographEnablesIt)
{
    Open(MakeUnmarkedProject(folder.Path(), 2));
    Trigger(CommandId::OpenPlanning);
    // Gives a selected station without a photograph, beside the two that have one.
    Trigger(CommandId::AddCameraStation);
    auto& window = ActiveWindow<PlanningView>();
    const auto added = window.GetSelectedStations();
    ASSERT_EQ(added.size(), 1u);
    ASSERT_EQ(added[0]->GetPhotograph(), nullptr);

    // The station without a photograph comes first in the selection.
    const auto& photographed = *GetProject().GetPhotoCollection()[1]->GetCameraStation();
    window.GetRenderStore()->SelectStation(photographed);
    // The store was changed directly and not through the mouse, so the window has to be told
    // before commands look at the selection.
    window.NotifySelectionChanged();
    ASSERT_EQ(window.GetSelectedStations().size(), 2u);
    Trigger(CommandId::OpenSelectedPhotos);
    const auto windows = Windows<MdiPhotoView>();
    // The station without a photograph is passed over: it neither opens an empty window nor stops
    // the command.
    ASSERT_EQ(windows.size(), 1u);
    EXPECT_EQ(windows[0]->GetPhotoView().GetPhotograph(), GetProject().GetPhotoCollection()[1]);
}

} // namespace
} // namespace quintor
