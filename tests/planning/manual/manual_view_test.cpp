/*
 * Drives a whole manual orientation window with simulated mouse, keyboard and focus events and
 * checks what reaches the photograph's station, the layout views, the photo pane and the undo
 * history. Most tests place a station or take it out of the project, clear the history, open the
 * window and then click, drag or turn a wheel. Positions in a view come from projecting model
 * points through its view point, so the expected values can be given in metres. Undo is part of
 * many checks, because a drag, a wheel run or a placing with its aim has to count as one action.
 */
#include "planning/manual/manual_view_fixture.h"

#include "core/angles.h"
#include "core/undo/change_agent.h"
#include "model/cameras/camera.h"
#include "planning/store/layout_render_store.h"
#include "support/environment.h"
#include "uikit/controls/buttons.h"
#include "uikit/controls/thumb_wheel.h"

#include <QApplication>
#include <QCheckBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>

namespace quintor {
namespace {

using testing::DoubleNear;
using testing::ElementsAre;

class ManualViewWindowTest : public ManualViewTest {
protected:
    /// Places photograph 0's station at (4, -6, 2), aimed at the origin.
    std::shared_ptr<CameraStation> PlaceFirstStation(double tilt = 0.0)
    {
        // The tilt is set after the position and target, and the history is cleared last, so that
        // a later UndoChanges takes back something the test did and not this preparation.
        const auto station = PhotoAt(0)->GetCameraStation();
        station->SetPositionAndTarget(Point3DRandom(Point3DDouble(4, -6, 2)), Point3DDouble(0, 0, 0));
        station->SetTwist(tilt);
        changeAgent.ClearChanges();
        return station;
    }

    /// Places photograph 0's station `distance` in front of the origin, along -y, aimed at it.
    std::shared_ptr<CameraStation> PlaceFirstStationInFront(double distance)
    {
        // The first call resets the tilt to zero and the second line replaces the pose. With the
        // target at the origin, the distance wheel then moves the station along the y axis alone.
        const auto station = PlaceFirstStation();
        station->SetPositionAndTarget(Point3DRandom(Point3DDouble(0, -distance, 0)), Point3DDouble(0, 0, 0));
        changeAgent.ClearChanges();
        return station;
    }

    static std::string ButtonText(const ManualView& window)
    {
        return Find<QPushButton>(window, "relocate").text().toStdString();
    }

    // Counts the stations of whatever project the fixture holds at the time of the call, including
    // planned ones without a photograph.
    int StationCount() const { return project->GetCameraLayout()->GetStations().Count(); }
};

/// Whether the photo pane shows the wireframe within `tolerance` window pixels of a pixel of the photograph, where the
/// picture is plain grey.
bool DrawsOver(const WirePhotoView& pane, QPointF imagePixel, int tolerance)
{
    const ImageView& view = *pane.GetImageView();
    // grab() is not const, hence the cast. It returns device pixels, so the window position is
    // multiplied by the picture's pixel ratio before it is used as an index.
    const QImage picture = const_cast<ImageView&>(view).grab().toImage();
    const QPointF at = view.GetViewport().ImagePointToWindow(imagePixel) * picture.devicePixelRatio();
    // The top left pixel serves as the background colour, so the pane must show nothing but plain
    // grey there.
    const QColor grey = picture.pixelColor(QPoint(0, 0));
    for (int dy = -tolerance; dy <= tolerance; ++dy)
        for (int dx = -tolerance; dx <= tolerance; ++dx) {
            const QPoint probe(qRound(at.x()) + dx, qRound(at.y()) + dy);
            // Probes outside the picture are passed over, so a point that is scrolled out of view
            // counts as not drawn.
            if (picture.rect().contains(probe) && picture.pixelColor(probe) != grey)
                return true;
        }
    return false;
}

TEST_F(ManualViewWindowTest, DrawsTheShapeWhereTheStationSeesIt)
{
    const auto station = PlaceFirstStation();
    // The line of sight runs along (-4, 6, -2). The first angle is atan(6 / 2) = 71.57°, the
    // second asin(4 / √56) = 32.31°, and the third, 10.10°, keeps the picture level when the tilt
    // is zero.
    const Point3DRandom angles = station->GetAngles();
    EXPECT_THAT((std::array{angles.x().Value(), angles.y().Value(), angles.z().Value()}),
                ElementsAre(DoubleNear(71.57 * DegToRad, 0.0001), DoubleNear(32.31 * DegToRad, 0.0001),
                            DoubleNear(10.10 * DegToRad, 0.0001)));

    ManualView& window = Open(0);
    SaveScreenshot(window, "manual_orientation");
    WirePhotoView& pane = window.GetPhotoView();
    // The corner is (-1, -1.5, -0.5) of the box, 6.949 m ahead of the station and 1.664 m to its
    // left. The lens is 50 mm * 6000 / 36 = 8333 pixels long, so the corner falls 1995.7 pixels
    // left of the centre at 3000, which is 1004.3. A tilt of 10° turns that point about the
    // picture's centre.
    const struct {
        double tilt;
        QPointF corner;
    } cases[] = {{0.0, {1004.3, 2800.0}}, {10.0, {895.7, 2441.3}}};
    for (const auto& c : cases) {
        station->SetTwist(c.tilt);
        Settle();
        for (const double magnification : {1.0, 4.0}) {
            pane.FitWindowToImage();
            const auto zoom = [&] { return pane.GetImageView()->GetViewport().GetZoom().GetMagnification(); };
            // Zooming about the corner keeps it in view. The count bounds the loop, and the check
            // after it demands the exact magnification, since the offset below is divided by it.
            for (int step = 0; step < 100 && zoom() < magnification; ++step)
                pane.ZoomIn(c.corner.toPoint());
            Settle();
            ASSERT_EQ(zoom(), magnification);
            EXPECT_TRUE(DrawsOver(pane, c.corner, 2)) << c.tilt << " at " << magnification;
            // Dividing by the magnification keeps this probe 12 window pixels down and to the left
            // of the corner at both zooms, just outside the outline. It would catch a shape drawn
            // too large or out of place.
            EXPECT_FALSE(DrawsOver(pane, c.corner + QPointF(-12, 12) / magnification, 2))
                << c.tilt << " at " << magnification;
        }
    }
}

TEST_F(ManualViewWindowTest, CancellingAPlacementLeavesNoStation)
{
    Unplace(1);
    // Counted after the station was taken out, so a cancelled placing must come back to this
    // number and a station under way makes it one more.
    const int stations = StationCount();
    ManualView& window = Open(1);
    window.StartRelocation();
    EXPECT_EQ(ButtonText(window), "Cancel Locate");
    EXPECT_EQ(ViewOf(window, 0).GetZoomMode(), ZoomMode::PlaceStation);
    EXPECT_FALSE(window.GetStationPanel().DistanceWheel().isEnabled());
    window.SetMode(ManualViewMode::Select);
    EXPECT_EQ(window.GetMode(), ManualViewMode::MoveStation) << "a repeated mode keeps the relocation";

    // The same button starts and cancels a relocation; its text tells which of the two a click
    // will do.
    Click(window, "relocate");
    EXPECT_EQ(ButtonText(window), "Relocate Station");
    EXPECT_EQ(window.GetMode(), ManualViewMode::Select);
    EXPECT_FALSE(PhotoAt(1)->GetCameraStation());

    // Once more, cancelled while aiming the station that the click made.
    Click(window, "relocate");
    CameraLayoutEditView& top = ViewOf(window, 0);
    Click(top, WindowPointOf(top, {3, -5, 0}));
    ASSERT_TRUE(PhotoAt(1)->GetCameraStation());
    EXPECT_EQ(StationCount(), stations + 1);
    // The first click in the view has already made a station and begun the aim. Cancelling here
    // has to remove it from both the photograph and the layout and also end the pointer drag.
    Click(window, "relocate");
    EXPECT_FALSE(PhotoAt(1)->GetCameraStation());
    EXPECT_EQ(StationCount(), stations);
    EXPECT_FALSE(window.GetCameraStation());
    EXPECT_FALSE(top.IsDragging());

    // A placing that is finished, and then undone.
    Click(window, "relocate");
    Click(top, WindowPointOf(top, {3, -5, 0}));
    Click(top, WindowPointOf(top, {0, 0, 0}));
    ASSERT_TRUE(window.GetCameraStation());
    // One undo must take back the new station, its aim and its link to the photograph together,
    // which leaves the window without a station and the panel disabled.
    changeAgent.UndoChanges();
    EXPECT_FALSE(PhotoAt(1)->GetCameraStation());
    EXPECT_FALSE(window.GetCameraStation());
    EXPECT_EQ(StationCount(), stations);
    EXPECT_FALSE(window.GetStationPanel().DistanceWheel().isEnabled());
}

TEST_F(ManualViewWindowTest, PlacesWhereClickedAtTheShapesCentreAndAimsWhereThePointerGoes)
{
    // Moves the shape off the origin so that its centre, (1, 2, 0.5), differs on each axis and a
    // coordinate wrongly taken as zero would show.
    project->GetCameraLayout()->GetWorldObject()->GetShape()->Translate({1, 2, 0.5});
    const struct {
        int view;
        Point3DDouble clicked, placed;
    } cases[] = {{0, {4, -6, 9}, {4, -6, 0.5}}, {1, {4, 9, 2}, {4, 2, 2}}, {2, {9, -6, 2}, {1, -6, 2}}};
    // A view cannot tell the depth of a click, so that coordinate comes from the shape's centre.
    // View 1 looks along y: a click at (4, 9, 2) places the station at (4, 2, 2), and the 9 is
    // lost. The first case makes a new station, the other two relocate it.
    Unplace(1);
    ManualView& window = Open(1);
    for (const auto& c : cases) {
        window.StartRelocation();
        CameraLayoutEditView& view = ViewOf(window, c.view);
        Click(view, WindowPointOf(view, c.clicked));
        const auto station = PhotoAt(1)->GetCameraStation();
        ASSERT_TRUE(station);
        // Pointer events fall on whole pixels, so positions are compared within two pixels' worth
        // of model units at this view's scale.
        const double pixel = view.GetViewPoint()->PixelsToModelUnits(1.0);
        EXPECT_THAT(station->GetPosition().values(), LiesAt(c.placed.x(), c.placed.y(), c.placed.z(), 2 * pixel))
            << c.view;
        EXPECT_EQ(window.GetMode(), ManualViewMode::StationEdit);

        // The pointer drags the target, without a button, until the next press.
        MoveTo(view, WindowPointOf(view, {1, 2, 0.5}));
        Press(view, WindowPointOf(view, {1, 2, 0.5}));
        Release(view, WindowPointOf(view, {1, 2, 0.5}));
        EXPECT_EQ(window.GetMode(), ManualViewMode::Select);
        EXPECT_EQ(ButtonText(window), "Relocate Station");
        EXPECT_THAT(station->GetTarget(), LiesAt(1, 2, 0.5, 2 * pixel)) << c.view;
        EXPECT_TRUE(window.GetStationPanel().DistanceWheel().isEnabled());
    }

    // Placing and aiming are one action: Undo takes back the last one whole.
    const auto station = PhotoAt(1)->GetCameraStation();
    // The last case moved the station from about (4, 2, 2) to (1, -6, 2), some 8.5 m. Going back
    // by more than 1 m shows that the undo reached past the aim to the placing.
    const Point3DDouble before = station->GetPosition().values();
    changeAgent.UndoChanges();
    EXPECT_GT(Distance(station->GetPosition().values(), before), 1.0);
}

TEST_F(ManualViewWindowTest, CancellingAfterTheClickRestoresTheStationExactly)
{
    const auto station = PlaceFirstStation(10.0);
    const Point3DRandom position = station->GetPosition();
    const Point3DDouble target = station->GetTarget();
    ManualView& window = Open(0);
    Click(window, "relocate");
    // The station's own symbol is hidden while a new place is being chosen and must return after
    // the cancelling.
    EXPECT_FALSE(window.GetRenderStore()->HasSymbol(*station));
    CameraLayoutEditView& top = ViewOf(window, 0);
    Click(top, WindowPointOf(top, {-4, 5, 0}));
    MoveTo(top, WindowPointOf(top, {-1, 1, 0}));
    // The click puts the station near (-4, 5, 0), almost 14 m from where it was, so the exact
    // comparisons after the cancelling cannot pass by accident.
    EXPECT_GT(Distance(station->GetPosition().values(), position.values()), 5.0);
    Click(window, "relocate");
    EXPECT_EQ(station->GetPosition().values(), position.values());
    EXPECT_EQ(station->GetTarget(), target);
    EXPECT_EQ(PhotoAt(0)->GetCameraStation(), station);
    EXPECT_TRUE(window.GetRenderStore()->HasSymbol(*station));
    EXPECT_TRUE(window.GetStationPanel().DistanceWheel().isEnabled());
}

TEST_F(ManualViewWindowTest, ShowsOnlyItsOwnStationAndLetsAPlannedOneBePicked)
{
    const auto own = PlaceFirstStation();
    const auto other = PhotoAt(1)->GetCameraStation();
    // This station belongs to no photograph, which is what allows it to be picked; the one of
    // photograph 1 is in use.
    const auto planned = project->GetCameraLayout()->AddNewStation(project->GetCameraLayout()->GetCamera());
    planned->SetPositionAndTarget(Point3DRandom(Point3DDouble(-5, -5, 1)), Point3DDouble(0, 0, 0.2));
    changeAgent.ClearChanges();
    const int stations = StationCount();
    const auto& mark = PhotoAt(0)->GetMarkedPoints()[0];
    // Copied before the pose changes, since the marked point's ray is derived from its station and
    // is compared again at the end.
    const Point3DDouble oldRay = mark->GetRayDirection().value();
    ManualView& window = Open(0);
    const LayoutRenderStore& store = *window.GetRenderStore();
    EXPECT_TRUE(store.HasSymbol(*own));
    EXPECT_FALSE(store.HasSymbol(*other));
    EXPECT_FALSE(store.HasSymbol(*planned));

    Click(window, "relocate");
    Settle();
    SaveScreenshot(window, "manual_orientation_relocating");
    EXPECT_TRUE(window.GetRenderStore()->HasSymbol(*planned)) << "the one planned station is offered";
    EXPECT_FALSE(window.GetRenderStore()->HasSymbol(*other));
    window.ApplyStation(other);
    EXPECT_EQ(other->GetPhotograph(), PhotoAt(1)) << "another photograph's station cannot be taken";

    CameraLayoutEditView& top = ViewOf(window, 0);
    // Picking a planned station hands its pose to the photograph's existing station and removes
    // the planned one from the layout. The station object, its photograph and its camera stay the
    // same, and the count falls by one.
    Click(top, WindowPointOf(top, {-5, -5, 1}));
    EXPECT_EQ(window.GetMode(), ManualViewMode::Select);
    EXPECT_EQ(StationCount(), stations - 1);
    EXPECT_FALSE(planned->GetPhotograph());
    EXPECT_EQ(PhotoAt(0)->GetCameraStation(), own);
    EXPECT_EQ(own->GetPhotograph(), PhotoAt(0));
    EXPECT_EQ(own->GetCamera(), PhotoAt(0)->GetCamera());
    EXPECT_THAT(own->GetPosition().values(), LiesAt(-5, -5, 1));
    EXPECT_THAT(own->GetTarget(), LiesAt(0, 0, 0.2));
    EXPECT_TRUE(window.GetRenderStore()->HasSymbol(*own));
    EXPECT_FALSE(window.GetRenderStore()->HasSymbol(*planned));
    EXPECT_GT(Distance(mark->GetRayDirection().value(), oldRay), 0.01) << "the marks follow the new pose";
}

TEST_F(ManualViewWindowTest, UndoTakesBackADragAndASecondUndoRedoesIt)
{
    const auto station = PlaceFirstStation(5.0);
    const Point3DDouble position = station->GetPosition().values();
    const Point3DRandom angles = station->GetAngles();
    ManualView& window = Open(0);
    CameraLayoutEditView& top = ViewOf(window, 0);
    const QPointF from = WindowPointOf(top, position);
    Drag(top, from, from + QPointF(40, -25));
    const Point3DDouble dragged = station->GetPosition().values();
    EXPECT_GT(Distance(dragged, position), 0.5);
    EXPECT_EQ(station->GetTarget(), Point3DDouble(0, 0, 0)) << "the station turns towards its target";

    changeAgent.UndoChanges();
    EXPECT_THAT(station->GetPosition().values(), LiesAt(position.x(), position.y(), position.z(), 1e-12));
    EXPECT_THAT(station->GetAngles().values(),
                LiesAt(angles.x().Value(), angles.y().Value(), angles.z().Value(), 1e-12));
    // The undo is itself recorded as an action, so a second one brings the dragged position back.
    changeAgent.UndoChanges();
    EXPECT_THAT(station->GetPosition().values(), LiesAt(dragged.x(), dragged.y(), dragged.z(), 1e-12));
}

TEST_F(ManualViewWindowTest, ADragThatABoxInterruptsEndsThereWhereverTheButtonGoesUp)
{
    const auto station = PlaceFirstStation();
    ManualView& window = Open(0);
    CameraLayoutEditView& top = ViewOf(window, 0);
    auto& distance = Find<ThumbWheel>(window, "distance");
    for (const bool releasedInTheBox : {true, false}) {
        // Taken anew in each round, because the first drag stays in force and the second has to
        // start on the station's present place.
        const QPointF from = WindowPointOf(top, station->GetPosition().values());
        Press(top, from);
        MoveTo(top, from + QPointF(20, -10));
        MoveTo(top, from + QPointF(40, -25));
        const Point3DDouble dragged = station->GetPosition().values();
        const double shown = distance.GetValue();

        // The box ends the drag where it stands. The argument tells whether the button goes up
        // inside the box or later over the view, and neither may let the following moves shift the
        // station or the wheel's value.
        InterruptWithModalBox(top, releasedInTheBox);
        EXPECT_EQ(window.GetEditMode(), EditMode::None);
        MoveTo(top, from + QPointF(-30, 20));
        MoveTo(top, from + QPointF(-60, 40));
        EXPECT_EQ(station->GetPosition().values(), dragged) << releasedInTheBox;
        EXPECT_EQ(distance.GetValue(), shown);
        Release(top, from + QPointF(-60, 40));
    }
}

TEST_F(ManualViewWindowTest, ADragEndsAtOnceWhenItsButtonCanNoLongerBeHeld)
{
    const auto station = PlaceFirstStation();
    ManualView& window = Open(0);
    CameraLayoutEditView& top = ViewOf(window, 0);
    QWidget& other = Find(window, "relocate");
    QWidget elsewhere;
    // Five ways in which a view can lose a drag without seeing its own button release. In each,
    // the station must stay at its last dragged place and the edit must be closed.
    const struct {
        const char* ending;
        std::function<void()> happen;
    } endings[] = {
        {"the button goes up on another widget",
         [&] {
             Release(other, {5, 5});
         }},
        {"a move arrives without the button",
         [&] {
             QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), other.mapToGlobal(QPointF(5, 5)), Qt::NoButton,
                              Qt::NoButton, {});
             QApplication::sendEvent(&other, &move);
         }},
        {"the view loses its grab",
         [&] {
             QEvent ungrab(QEvent::UngrabMouse);
             QApplication::sendEvent(&top, &ungrab);
         }},
        {"a box takes over", [&] { InterruptWithModalBox(top, false); }},
        {"another window takes the focus", [&] { Show(elsewhere); }},
    };
    for (const auto& [ending, happen] : endings) {
        SCOPED_TRACE(ending);
        area.activateWindow();
        // Losing the focus is itself one of the endings, so a round must begin with an active
        // window or its drag could end too early.
        ASSERT_TRUE(WaitUntil([&] { return area.isActiveWindow(); }));
        const QPointF from = WindowPointOf(top, station->GetPosition().values());
        Press(top, from);
        MoveTo(top, from + QPointF(20, -10));
        MoveTo(other, {8, 8});
        ASSERT_TRUE(top.IsDragging()) << "a move with the button held goes on with the drag, wherever it arrives";
        // Read after the move over the other widget, because that move still belongs to the drag
        // and may carry the station further.
        const Point3DDouble dragged = station->GetPosition().values();
        happen();
        EXPECT_FALSE(top.IsDragging());
        EXPECT_EQ(window.GetEditMode(), EditMode::None);
        MoveTo(top, from + QPointF(-30, 20));
        EXPECT_EQ(station->GetPosition().values(), dragged);
        Release(top, from + QPointF(-30, 20));
    }
}

TEST_F(ManualViewWindowTest, AHeldArrowStopsWhenABoxTakesOver)
{
    const auto station = PlaceFirstStationInFront(10);
    ManualView& window = Open(0);
    ThumbWheel& wheel = window.GetStationPanel().DistanceWheel();
    QWidget& up = Find(wheel, "up");
    for (const bool releasedInTheBox : {true, false}) {
        SCOPED_TRACE(releasedInTheBox);
        const double before = DistanceOf(*station);
        Press(up, {4, 4});
        // More than one and a half steps means that at least a second step has come, so the arrow
        // is known to be repeating when the box opens.
        ASSERT_TRUE(WaitUntil([&] { return DistanceOf(*station) > before + 1.5 * wheel.GetStep(); }));
        InterruptWithModalBox(up, releasedInTheBox);
        const double stopped = DistanceOf(*station);
        const double shown = wheel.GetValue();
        // Waits for five repeat periods, in which an arrow that was still running would have moved
        // the station again.
        QTest::qWait(5 * static_cast<int>(RepeatingButton::repeatPeriod.count()));
        Release(up, {4, 4});
        EXPECT_EQ(DistanceOf(*station), stopped);
        EXPECT_EQ(wheel.GetValue(), shown);
        EXPECT_FALSE(Find<RepeatingButton>(wheel, "up").IsPressed());
        EXPECT_EQ(window.GetEditMode(), EditMode::None) << "the run is committed";
        // Undoing takes the whole run back and also gives the second round the same starting
        // distance.
        changeAgent.UndoChanges();
        EXPECT_NEAR(DistanceOf(*station), before, 1e-9) << "and is one action";
    }
}

TEST_F(ManualViewWindowTest, AnAimGoesOnAfterABoxOrAnotherWindowUntilTheClickThatEndsIt)
{
    Unplace(1);
    ManualView& window = Open(1);
    window.StartRelocation();
    CameraLayoutEditView& top = ViewOf(window, 0);
    QWidget elsewhere;
    // Neither interruption may end the aim. It follows the pointer without a held button, so a
    // lost grab or focus does not finish it as it does a drag; the next click does.
    const std::function<void()> interruptions[] = {[&] { InterruptWithModalBox(top, false); },
                                                   [&] { Show(elsewhere); }};
    Click(top, WindowPointOf(top, {3, -5, 0}));
    const auto station = PhotoAt(1)->GetCameraStation();
    ASSERT_TRUE(station);
    const double pixel = top.GetViewPoint()->PixelsToModelUnits(1.0);
    MoveTo(top, WindowPointOf(top, {1, 1, 0}));
    for (const auto& interrupt : interruptions) {
        interrupt();
        EXPECT_EQ(window.GetMode(), ManualViewMode::StationEdit);
        MoveTo(top, WindowPointOf(top, {-1, 2, 0}));
        EXPECT_THAT(station->GetTarget(), LiesAt(-1, 2, 0, 2 * pixel)) << "the aim follows the pointer again";
    }
    MoveTo(top, WindowPointOf(top, {0, 1, 0}));
    Click(top, WindowPointOf(top, {0, 1, 0}));
    EXPECT_THAT(station->GetTarget(), LiesAt(0, 1, 0, 2 * pixel));
    EXPECT_EQ(window.GetMode(), ManualViewMode::Select);
    EXPECT_EQ(ButtonText(window), "Relocate Station");
    EXPECT_TRUE(window.GetStationPanel().DistanceWheel().isEnabled());
}

TEST_F(ManualViewWindowTest, TheDistanceWheelMovesAStationOneMetreAwayAlsoFinely)
{
    const auto station = PlaceFirstStationInFront(1);
    ManualView& window = Open(0);
    ThumbWheel& wheel = window.GetStationPanel().DistanceWheel();
    Click(wheel, "up");
    const double coarse = DistanceOf(*station);
    EXPECT_NEAR(coarse, 1.0029, 1e-9);
    // The station stays on its line through the target; the wheel changes the distance and not the
    // direction.
    EXPECT_THAT(station->GetPosition().values(), LiesAt(0, -coarse, 0));

    Click(window, "fine_adjust");
    EXPECT_TRUE(window.IsFineAdjust());
    EXPECT_DOUBLE_EQ(ViewOf(window, 0).GetMoveFactor(), 0.1);
    Click(wheel, "up");
    // The fine step is a tenth of 0.003, so the click adds one quantum of 0.0003 to 1.0029.
    EXPECT_NEAR(DistanceOf(*station), 1.0032, 1e-9);

    // A wheel run is one action.
    changeAgent.UndoChanges();
    EXPECT_NEAR(DistanceOf(*station), coarse, 1e-12);
    Click(window, "fine_adjust");
    EXPECT_DOUBLE_EQ(wheel.GetStep(), 0.003);
    EXPECT_DOUBLE_EQ(ViewOf(window, 0).GetMoveFactor(), 1.0);
}

TEST_F(ManualViewWindowTest, TheDistanceWheelMovesAStationCloseToTheShapeByOneStepEitherWay)
{
    // The distance is measured to the target at the box's centre, not to its surface. At 0.3 m the
    // station is inside the box, which reaches 1.5 m along y, and the wheel must still work there.
    const auto station = PlaceFirstStationInFront(0.3);
    ManualView& window = Open(0);
    ThumbWheel& wheel = window.GetStationPanel().DistanceWheel();
    for (const char* arrow : {"up", "down", "down"}) {
        const double before = DistanceOf(*station);
        Click(wheel, arrow);
        EXPECT_NEAR(std::abs(DistanceOf(*station) - before), wheel.GetStep(), wheel.GetQuantum()) << arrow;
    }
    Type(wheel, "0.01");
    PressKey(wheel, Qt::Key_Return);
    EXPECT_NEAR(DistanceOf(*station), 0.01, 1e-12);
}

/// Counts the paints of a widget.
class PaintCounter : public QObject {
public:
    // Qt passes a widget's events to an installed filter first, so paints are counted without
    // subclassing the view.
    explicit PaintCounter(QWidget& widget) { widget.installEventFilter(this); }

    // Returns the paints since the last call and starts again from zero.
    int TakeCount() { return std::exchange(paints, 0); }

protected:
    bool eventFilter(QObject* /*watched*/, QEvent* event) override
    {
        paints += event->type() == QEvent::Paint;
        // Returning false lets the event go on to the widget, which must still paint itself.
        return false;
    }

private:
    int paints = 0;
};

TEST_F(ManualViewWindowTest, AWheelRunHoldsTheOtherWindowsAndWithFastDrawTheLayoutViewsUntilItsCommit)
{
    const auto station = PlaceFirstStation();
    ManualView& window = Open(0);
    int held = 0;
    // The window calls the first function when a run starts and the second when it is committed,
    // so the counter is 1 during a run and must be 0 after it.
    window.SetGroupUpdateCallbacks([&] { ++held; }, [&] { --held; });
    PaintCounter topPaints(ViewOf(window, 0));
    PaintCounter photoPaints(*window.GetPhotoView().GetImageView());
    for (const bool fast : {false, true}) {
        if (fast != window.IsFastDraw())
            Click(window, "fast_draw");
        // Switching fast draw may repaint the views, so those paints are let through and dropped
        // before the run is measured.
        Settle();
        topPaints.TakeCount();
        photoPaints.TakeCount();
        EXPECT_EQ(held, 0);
        ThumbWheel& tilt = window.GetStationPanel().TiltWheel();
        tilt.StepUp();
        Settle();
        EXPECT_EQ(held, 1) << fast;
        // With fast draw the layout view waits for the commit, while the photo pane is repainted
        // at each step in both settings.
        EXPECT_EQ(topPaints.TakeCount(), fast ? 0 : 1) << fast;
        EXPECT_EQ(photoPaints.TakeCount(), 1) << fast;
        // Pressing and releasing the arrow ends the run that StepUp began. The commit repaints the
        // layout view once, also when fast draw had held it back.
        Click(tilt, "up");
        Settle();
        EXPECT_EQ(held, 0) << fast;
        EXPECT_EQ(window.GetEditMode(), EditMode::None);
        EXPECT_EQ(topPaints.TakeCount(), 1) << fast;
    }
    EXPECT_NEAR(station->GetTwist(), 0.2, 1e-9) << "StepUp is one repeat of a held arrow, whose release adds no step";
}

TEST_F(ManualViewWindowTest, FollowsItsPhotographThroughDeassignmentRemovalAndProcessing)
{
    PlaceFirstStation();
    ManualView& window = Open(0);
    // The copy has its own photographs and stations, so the window has to find its photograph's
    // counterpart and leave the old objects.
    const auto copy = project->CopyThroughArchive();
    copy->SetChangeAgent(&changeAgent);
    window.SetProject(copy);
    EXPECT_EQ(window.GetPhotograph(), copy->GetPhotoCollection()[0]);
    EXPECT_EQ(window.GetPhotoView().GetPhotograph(), copy->GetPhotoCollection()[0]);
    const auto station = copy->GetPhotoCollection()[0]->GetCameraStation();
    EXPECT_EQ(window.GetCameraStation(), station);
    EXPECT_TRUE(window.GetRenderStore()->HasSymbol(*station));
    // From here on PhotoAt and the fixture's cleaning up work on the project that the window now
    // shows.
    project = copy;

    // It follows the new station.
    station->SetTwist(7.0);
    EXPECT_NEAR(window.GetStationPanel().TiltWheel().GetValue(), 7.0, 1e-12);

    // De-assigned: no station, a disabled panel.
    PhotoAt(0)->SetCameraStation(nullptr);
    // The link between photograph and station is kept on both sides, so both are cut. The single
    // undo after the checks restores them.
    station->SetPhotograph(nullptr);
    EXPECT_FALSE(window.GetCameraStation());
    EXPECT_FALSE(window.GetStationPanel().DistanceWheel().isEnabled());
    EXPECT_FALSE(window.GetRenderStore()->HasSymbol(*station));
    changeAgent.UndoChanges();
    EXPECT_EQ(window.GetCameraStation(), station);

    // Removed: the window closes.
    QPointer<ManualView> open(&window);
    project->GetPhotoCollection().RemovePhotograph(*PhotoAt(0));
    EXPECT_TRUE(window.IsClosed());
    Settle();
    EXPECT_FALSE(open);
}

TEST_F(ManualViewWindowTest, HelpOpensTheTopicOfTheWindow)
{
    ManualView& window = Open(0);
    Click(window, "help");
    Settle();
    QWidget* viewer = FindWindow("helpViewer");
    ASSERT_TRUE(viewer);
    const auto& page = Find<QTextBrowser>(*viewer, "page");
    // A point near the top left of the page lies in its first line, which is the heading of the
    // topic.
    EXPECT_EQ(page.cursorForPosition({20, 20}).block().text(), "Manual Orientation Window");
    viewer->close();
}

TEST_F(ManualViewWindowTest, TheCameraChangesGoIntoThePhotographsCameraAsOneActionEach)
{
    const auto station = PlaceFirstStation();
    ManualView& window = Open(0);
    Camera& camera = *PhotoAt(0)->GetCamera();
    // The first value is still stepping and the second commits, so the two form one action that
    // ends at 55 mm.
    window.SetFocalLength(52.0, true);
    window.SetFocalLength(55.0, false);
    window.SetPrincipalPointX(18.5, false);
    window.SetFormatHeight(23.0, false);
    EXPECT_DOUBLE_EQ(camera.GetFocalLength(CameraUnit::Millimetres).Value(), 55.0);
    EXPECT_DOUBLE_EQ(camera.GetPrincipalPoint(CameraUnit::Millimetres).x().Value(), 18.5);
    EXPECT_DOUBLE_EQ(camera.GetFormatSize(CameraUnit::Millimetres).y().Value(), 23.0);
    EXPECT_EQ(window.GetEditMode(), EditMode::None);
    // Takes back the format height alone, from 23 to 24 mm; the focal length was an earlier action
    // of its own and stays at 55 mm.
    changeAgent.UndoChanges();
    EXPECT_DOUBLE_EQ(camera.GetFormatSize(CameraUnit::Millimetres).y().Value(), 24.0);
    EXPECT_DOUBLE_EQ(camera.GetFocalLength(CameraUnit::Millimetres).Value(), 55.0);

    window.SetScaleLock(true);
    // The ratio divides the distance in metres by the focal length in millimetres: √56 = 7.483 m
    // over 55 mm is about 0.136.
    EXPECT_DOUBLE_EQ(window.GetScaleRatio(), DistanceOf(*station) / 55.0);
}

} // namespace
} // namespace quintor
