/*
 * Checks the viewers as a user meets them: fitting, zooming, scrolling, turning, the options
 * dialog, and the way the scene keeps up with edits of a project. The Viewer fixture opens a
 * project in a real widget and reads the picture back by running the renderer into a Drawing,
 * mostly judged by how far the markers fill the viewport. Edits reach the viewer without a call
 * from the test, one at a time or, while updates are deferred, together at the end. The scripted
 * progress counts the rebuilds that this takes.
 */
#include "drawing.h"
#include "model/plg/plg_file.h"
#include "model/project/project.h"
#include "model/transforms/affine.h"
#include "render/controls/thumb_nail_view.h"
#include "render/scene/project_render_store.h"
#include "render/viewer/project_viewer.h"
#include "render/viewer/shape_viewer.h"
#include "support/scenes/solved_model.h"
#include "support/scripted_sinks.h"
#include "support/widgets/dialog_script.h"
#include "support/widgets/input.h"

#include <gmock/gmock.h>

#include <QDialog>
#include <QRadioButton>
#include <QScrollBar>

namespace quintor {
namespace {

using testing::AllOf;
using testing::Ge;
using testing::Le;

/// How much of the area's shorter side the markers span; 0 when one of them is cut by its edge.
double FillOf(const QPolygon& markers, QSize area)
{
    const QRect box = markers.boundingRect();
    // The border of three pixels also catches a drawing without markers: its empty box, widened by
    // three, sticks out of the area and gives 0.
    if (!QRect({}, area).contains(box.adjusted(-3, -3, 3, 3)))
        return 0.0;
    return std::max(box.width(), box.height()) / static_cast<double>(std::min(area.width(), area.height()));
}

TEST(ViewNavigator, FitShowsACubeWholeInAnyWindowOnAnyScreen)
{
    const auto project = MakeCube(7.0);
    const ProjectRenderStore store(project);
    for (const int screenWidth : {800, 3840, 7680}) {
        for (const QSize client : {QSize(300, 200), QSize(200, 900), QSize(1920, 1080), QSize(3840, 2160)}) {
            for (const bool orthographic : {false, true}) {
                // The view point starts without a size and gets one from Resize, so the fit has to
                // come after that.
                PolarViewPoint viewPoint(&store, 0, 0);
                viewPoint.SetTarget({3.5, 3.5, 3.5});
                viewPoint.SetDistance(400000.0);
                viewPoint.DragRotate(-20, 50);
                viewPoint.SetOrthographic(orthographic);
                ViewNavigator navigator(viewPoint, screenWidth);
                navigator.Resize(client);
                navigator.FitView();

                const Drawing drawing(viewPoint);
                SCOPED_TRACE(testing::Message() << screenWidth << ' ' << client.width() << ' ' << orthographic);
                EXPECT_EQ(drawing.markers.size(), 8);
                EXPECT_GT(FillOf(drawing.markers, client), 0.88);
                // The window may be larger than the client area but must not leave a strip of it
                // uncovered.
                EXPECT_TRUE(viewPoint.GetWindowRect().contains(QRect({}, client)));
                EXPECT_EQ(navigator.GetScrollPositions(), 0);
            }
        }
    }
}

TEST(ViewNavigator, AGrowingWindowKeepsTheDrawingsSize)
{
    const auto project = MakeCube(7.0);
    const ProjectRenderStore store(project);
    PolarViewPoint viewPoint(&store, 0, 0);
    viewPoint.SetTarget({3.5, 3.5, 3.5});
    viewPoint.SetDistance(400000.0);
    ViewNavigator navigator(viewPoint, 800);
    navigator.Resize({400, 400});
    navigator.FitView();
    const int width = viewPoint.GetDrawingRect().width();
    navigator.Resize({3000, 2000});
    // Resizing does not fit again. The zoom has to make up for the larger window, so that the
    // drawing keeps its width in pixels.
    EXPECT_NEAR(viewPoint.GetDrawingRect().width(), width, 2);
}

class Viewer : public testing::Test {
protected:
    void Open(const std::shared_ptr<Project>& model)
    {
        project = model;
        viewer = std::make_unique<ProjectViewer>(project);
        viewer->resize(600, 400);
        Show(*viewer);
        // Forgets the build that opening has caused, so that Rebuilds counts from here.
        progress.titles.clear();
    }

    // Runs the renderer anew on each call, so two results can be compared across an edit.
    Drawing Drawn() const { return Drawing(viewer->GetViewPoint()); }
    double Fill() const { return FillOf(Drawn().markers, viewer->viewport()->size()); }
    const std::shared_ptr<ObjectPoint>& PointAt(int index) const { return project->GetObjectPointCollection()[index]; }
    /// Since the last call.
    std::ptrdiff_t Rebuilds() { return std::ranges::count(std::exchange(progress.titles, {}), "Build 3D Viewer"); }

    /// The followed scene must be the one that a rebuild gives; the model's box must not have changed.
    void ExpectUpToDate()
    {
        // Makes two drawings comparable whatever order their polygons come in. A line goes in as
        // the sum of its two ends, which is the same from either direction. Surfaces are not
        // compared.
        const auto sorted = [](const Drawing& drawing) {
            std::vector<std::pair<int, int>> pixels;
            for (const QPoint marker : drawing.markers)
                pixels.emplace_back(marker.x(), marker.y());
            for (const QPolygon& line : drawing.lines)
                pixels.emplace_back(line[0].x() + line[1].x(), line[0].y() + line[1].y());
            std::ranges::sort(pixels);
            return pixels;
        };
        const auto followed = sorted(Drawn());
        // The followed picture has to be taken before this, since the rebuild replaces the scene.
        // A model whose box has changed would get another scale here and differ for that reason
        // alone.
        viewer->GetRenderStore().Rebuild();
        EXPECT_EQ(followed, sorted(Drawn()));
        // Drops the rebuild made above from the count.
        Rebuilds();
    }

    void ScaleByFirstEdge(double length)
    {
        const auto transform = std::make_shared<Affine>();
        transform->SetType(TransformType::ScaleOnly);
        // Declares the distance from point 0 to point 1 to be this length. For a cube of side 10,
        // a length of 2 shrinks the model to a fifth.
        transform->SetScaleDefinition({length, PointAt(0), PointAt(1)});
        project->SetAxesTransform(transform);
    }

    // The two scripts are in place before a viewer opens and outlive it, because members are
    // destroyed in reverse order.
    ScriptedMessages messages;
    ScriptedProgress progress;
    std::shared_ptr<Project> project;
    std::unique_ptr<ProjectViewer> viewer;
};

TEST_F(Viewer, ALargeModelIsDrawnWholeInOrderAndTheSameFarFromTheOrigin)
{
    Open(MakeLargeFacade(0.2));
    viewer->SetOptions({.showSurfaces = true});
    viewer->FitView();
    SaveScreenshot(*viewer, "viewer_facade");
    const Drawing near = Drawn();
    EXPECT_EQ(near.markers.size(), 5000);
    EXPECT_EQ(near.surfaces.size(), 10000U);
    // The farthest polygon comes first, so that nearer ones paint over it.
    EXPECT_TRUE(std::ranges::is_sorted(near.depths, std::greater{}));
    EXPECT_GT(Fill(), 0.88);

    const auto far = MakeLargeFacade(0.2, {500000.0, 900000.0, 0.0});
    viewer->SetProject(far);
    const Drawing moved = Drawn();
    ASSERT_EQ(moved.surfaces.size(), 10000U);
    QImage reach(viewer->size(), QImage::Format_Mono);
    reach.fill(0);
    for (const QPoint marker : near.markers) {
        // Marks the pixel and its eight neighbours: 0 to 8 run through the columns by the
        // remainder and the rows by the quotient, so 5 is (1, 0). The border that the fill above
        // asks for keeps them inside the image.
        for (int neighbour = 0; neighbour < 9; ++neighbour)
            reach.setPixel(marker + QPoint(neighbour % 3 - 1, neighbour / 3 - 1), 1);
    }
    // The model far away may differ by rounding, but by no more than one pixel for any of its
    // markers.
    EXPECT_EQ(std::ranges::count_if(moved.markers, [&](QPoint at) { return reach.pixelIndex(at) == 1; }), 5000);

    for (const bool orthographic : {false, true}) {
        viewer->GetViewPoint().SetOrthographic(orthographic);
        // Far beyond the largest zoom, so the value is limited, and the step after it starts from
        // the limit.
        viewer->GetViewPoint().SetZoom(1e9);
        viewer->ZoomIn();
        viewer->repaint();
        EXPECT_FALSE(Drawn().surfaces.empty());
    }
}

TEST_F(Viewer, AnEmptyProjectSurvivesEverythingAndShowsItsFirstPoints)
{
    Open(std::make_shared<Project>());
    for (const bool orthographic : {true, false}) {
        viewer->SetOptions({.orthographic = orthographic});
        for (const auto zoom : {&ModelViewer::ZoomIn, &ModelViewer::ZoomOut}) {
            viewer->FitView();
            // A hundred steps run well into the limit of the zoom, without a model that could give
            // the view a size.
            for (int click = 0; click < 100; ++click)
                std::invoke(zoom, *viewer);
        }
    }
    // A viewport without an area makes the fit divide nothing by nothing unless it is caught. The
    // pending events have to run before the fit sees the new size.
    viewer->resize(0, 0);
    Settle();
    viewer->FitView();
    viewer->resize(600, 400);
    Settle();

    // The first point gives a box of size zero at large coordinates. The view has to move there by
    // itself, as the test does not ask for a fit.
    PlacePoint(*project, {500000.0, 900000.0, 10.0});
    ASSERT_EQ(Drawn().markers.size(), 1);
    EXPECT_LE((Drawn().markers[0] - viewer->viewport()->rect().center()).manhattanLength(), 4);
    PlacePoint(*project, {500020.0, 900000.0, 10.0});
    // The second point gives the model an extent, 20 units, and the view fits itself to it.
    EXPECT_GT(Fill(), 0.88);
    EXPECT_TRUE(messages.ids.empty());
}

TEST_F(Viewer, FitTakesInAModelThatHasGrownAlsoByWeakPoints)
{
    Open(MakeCube(1.0));
    // At the cube's scale of 250000 this point would be at 90000 * 250000 = 2.25e10, past the
    // largest 32-bit coordinate. The fit therefore has to choose a new scale and not just another
    // zoom.
    PlacePoint(*project, {0.0, -90000.0, 0.0});
    PlacePoint(*project, {0.0, -400000.0, 90000.0})->SetStatus(AuditStatus::Weak);
    viewer->FitView();
    // The cube's eight points and both new ones, the weak one included.
    EXPECT_EQ(Drawn().markers.size(), 10);
    EXPECT_GT(Fill(), 0.88);
}

TEST_F(Viewer, FitBringsBackAModelWithAWeakPointFarAway)
{
    // A little farther than the eye may be, farther than the scene can hold, and farther than that by far.
    for (const double away : {5400.0, 9000.0, 3e4, 1e9}) {
        SCOPED_TRACE(away);
        Open(MakeCube(1.0));
        // With the cube's scale of 250000, a distance of 5400 comes to 1.35e9, which still fits
        // into 32 bits, while 9000 comes to 2.25e9, which does not.
        PlacePoint(*project, Point3DDouble(0.3, -1.0, 0.2) * away)->SetStatus(AuditStatus::Weak);
        viewer->FitView();
        const Drawing drawing = Drawn();
        ASSERT_EQ(drawing.markers.size(), 9);
        EXPECT_GT(Fill(), 0.88);
        // The cube stays where the eye looks, however small it becomes.
        const QPoint centre = viewer->GetViewPoint().GetWindowRect().center();
        EXPECT_LE((drawing.markers[0] - centre).manhattanLength(), 4);
    }
}

TEST_F(Viewer, TheEdgesOfAShadedModelAreDrawnOverItsFaces)
{
    Open(MakeCube(1.0));
    // Two triangles on each side of the cube, each of both windings, so that the eye sees the outer ones.
    for (const int axis : {1, 2, 4}) {
        for (const int side : {0, axis}) {
            std::vector<int> corners;
            for (int index = 0; index < 8; ++index) {
                // Each axis is one bit of a corner's index. For axis 2 the corners 0, 1, 4 and 5
                // lie on one side and 2, 3, 6 and 7 on the other.
                if ((index & axis) == side)
                    corners.push_back(index);
            }
            // The corners are in rising order, so 0 and 3 are opposite each other and the diagonal
            // between them splits the side. The last two triangles are the first two turned round.
            for (const auto& [a, b, c] : {std::tuple(0, 1, 3), {0, 3, 2}, {0, 3, 1}, {0, 2, 3}}) {
                project->GetFeatureCollection().Append(
                    std::make_shared<SurfaceElement>(PointAt(corners[a]), PointAt(corners[b]), PointAt(corners[c])));
            }
        }
    }
    viewer->SetOptions({.showSurfaces = true});

    // Keeps all polygons in one list, as their order across the kinds is what counts here and a
    // Drawing separates them.
    struct Sequence : PolygonSink {
        void DrawRendererPolygon(const ScreenPolygon& polygon) override
        {
            drawn.emplace_back(polygon.points.begin(), polygon.points.end());
        }
        std::vector<std::vector<Pixel>> drawn;
    };
    const auto borders = [](const std::vector<Pixel>& face, const std::vector<Pixel>& line) {
        for (std::size_t corner = 0; corner < face.size(); ++corner) {
            // Puts both ends in a fixed order, so that a side matches a line that runs the other
            // way. The remainder joins the last corner to the first.
            const auto side = std::minmax({face[corner], face[(corner + 1) % face.size()]},
                                          [](Pixel a, Pixel b) { return std::pair(a.x, a.y) < std::pair(b.x, b.y); });
            const auto ends = std::minmax({line.front(), line.back()},
                                          [](Pixel a, Pixel b) { return std::pair(a.x, a.y) < std::pair(b.x, b.y); });
            if (side == ends)
                return true;
        }
        return false;
    };
    std::ptrdiff_t under = 0;
    std::ptrdiff_t over = 0;
    for (const auto& [rotation, tilt] : {std::pair(-10.0, 25.0), {30.0, -40.0}, {120.0, 60.0}, {200.0, 10.0}}) {
        viewer->GetViewPoint().SetRotation(rotation);
        viewer->GetViewPoint().SetTilt(tilt);
        Sequence sequence;
        DrawMeshList(viewer->GetViewPoint().GetView(), viewer->GetRenderStore().GetRenderList().GetMeshList(),
                     sequence);
        const std::span drawn(sequence.drawn);
        for (std::size_t line = 0; line < drawn.size(); ++line) {
            const auto bordered = [&](const std::vector<Pixel>& face) {
                return face.size() > 2 && borders(face, drawn[line]);
            };
            if (drawn[line].size() == 2) {
                // Faces drawn before a line lie beneath it, and those drawn after would cover it.
                // Only faces that have this very line as a side are counted, pixel for pixel.
                over += std::ranges::count_if(drawn.first(line), bordered);
                under += std::ranges::count_if(drawn.subspan(line + 1), bordered);
            }
        }
    }
    EXPECT_EQ(under, 0);
    // Shows that the comparison found pairs at all. Without it, the zero above would also hold if
    // nothing matched.
    EXPECT_GT(over, 20);
}

TEST_F(Viewer, FollowsEachEditWithoutARebuild)
{
    Open(MakeCube(10.0));
    const auto point = PlacePoint(*project, {5.0, 5.0, 5.0});
    const auto line = std::make_shared<Line>(PointAt(0), point);
    project->GetFeatureCollection().Append(line);
    project->GetFeatureCollection().RemoveObject(project->GetFeatureCollection()[0].get());
    // Inside the cube, like the other positions here, so that the box and with it the scale stay
    // as they are.
    MovePoint(*point, {2.0, 3.0, 9.0});
    line->ReplaceElement(PointAt(7), 0);
    // Adds a point and takes it out at once. The temporary pointer lives until the end of the
    // statement, so the raw pointer is valid during the removal.
    project->GetObjectPointCollection().RemoveObject(PlacePoint(*project, {1.0, 1.0, 1.0}).get());
    EXPECT_EQ(Rebuilds(), 0);
    ExpectUpToDate();
}

TEST_F(Viewer, ElevenDeferredChangesAreAppliedSinglyAndMoreByARebuild)
{
    Open(MakeCube(10.0));
    std::vector<std::shared_ptr<ObjectPoint>> inner(12);
    std::ranges::generate(inner, [&] { return PlacePoint(*project, {5.0, 5.0, 5.0}); });
    for (const int count : {11, 12}) {
        viewer->SetDeferUpdates(true);
        const QPolygon before = Drawn().markers;
        // Moves each point twice, which counts as one change: 22 moves of 11 points are still 11.
        // The largest x is 0.4 * 23 = 9.2, within the cube.
        for (int move = 0; move < 2 * count; ++move)
            MovePoint(*inner[move % count], {0.4 * move, 1.0, 0.5 * count});
        // While updates are deferred, the picture stays as it was.
        EXPECT_EQ(Drawn().markers, before);
        viewer->SetDeferUpdates(false);
        // None for 11 changed points and one for 12.
        EXPECT_EQ(Rebuilds(), count - 11);
        ExpectUpToDate();
    }
}

TEST_F(Viewer, DeferredElementsMayDieAndLateOnesAreStillWatched)
{
    Open(MakeCube(10.0));
    viewer->SetDeferUpdates(true);
    // The point is gone before the deferred changes are applied, so the viewer must neither need
    // it then nor draw it.
    project->GetObjectPointCollection().RemoveObject(PlacePoint(*project, {1.0, 1.0, 1.0}).get());
    viewer->SetDeferUpdates(false);
    ExpectUpToDate();

    viewer->SetDeferUpdates(true);
    for (int count = 0; count < 20; ++count)
        PlacePoint(*project, {0.5 * count, 5.0, 5.0});
    viewer->SetDeferUpdates(false);
    // The last of the 20 new points, 8 + 20 - 1 = 27. So many changes end in a rebuild, after
    // which the new points have to be watched as well.
    MovePoint(*PointAt(27), {1.0, 1.0, 9.0});
    ExpectUpToDate();
}

TEST_F(Viewer, TheScaledModelFollowsItsDefiningPointsAndANewProject)
{
    Open(MakeCube(10.0));
    const auto side = [&] {
        return static_cast<ProjectRenderStore&>(viewer->GetRenderStore()).GetExtents().GetSize().z();
    };
    // The project has no transform yet, so the option alone leaves the size at 10.
    viewer->SetOptions({.showScaleRotation = true});
    EXPECT_NEAR(side(), 10.0, 1e-9);
    ScaleByFirstEdge(2.0);
    EXPECT_NEAR(side(), 2.0, 1e-9);
    EXPECT_GT(Fill(), 0.88);
    MovePoint(*PointAt(1), {5.0, 0.0, 0.0});
    // The first edge is now 5 long and still stands for 2, so the factor rises from 0.2 to 0.4 and
    // the side of 10 becomes 4. Moving one defining point changes the whole model.
    EXPECT_NEAR(side(), 4.0, 1e-9);

    const std::weak_ptr<ObjectPoint> oldPoint = PointAt(1);
    viewer->SetDeferUpdates(true);
    // Leaves a change of the old project waiting while the project is exchanged.
    MovePoint(*PointAt(1), {10.0, 0.0, 0.0});
    project = MakeCube(10.0);
    // Acts on the new cube, as PointAt reads the member that was replaced just above.
    ScaleByFirstEdge(3.0);
    viewer->SetProject(project);
    // Neither the waiting change nor the watching may keep the old project alive.
    EXPECT_TRUE(oldPoint.expired());
    EXPECT_NEAR(side(), 3.0, 1e-9);
}

TEST_F(Viewer, ANewProjectAtAnotherScaleIsSeenFromTheSameTarget)
{
    Open(MakeCube(10.0));
    const auto larger = MakeCube(10.0);
    // Stretches the box to 15 in x, which lowers the scale and moves the box's centre to 7.5.
    PlacePoint(*larger, {15.0, 5.0, 5.0});
    // Marks the old cube's centre, at which the view was aimed. It has to show up in the middle
    // again, so the target must be carried over in model units and not in scaled ones.
    PlacePoint(*larger, {5.0, 5.0, 5.0});
    const QPoint centre = viewer->GetViewPoint().GetWindowRect().center();
    viewer->SetProject(larger);
    EXPECT_TRUE(std::ranges::any_of(Drawn().markers, [=](QPoint at) { return (at - centre).manhattanLength() <= 3; }));
}

TEST_F(Viewer, ClicksZoomByTheModeAndScrollBarsMoveALargeDrawing)
{
    Open(MakeCube(10.0));
    const double fitted = viewer->GetViewPoint().GetZoom();
    const auto click = [&](ZoomMode mode) {
        viewer->SetZoomMode(mode);
        Click(*viewer->viewport(), {20, 20});
        Settle();
    };
    click(ZoomMode::None);
    // None is not kept as a mode but turns into Select.
    EXPECT_EQ(viewer->GetZoomMode(), ZoomMode::Select);
    click(ZoomMode::ZoomIn);
    click(ZoomMode::ZoomIn);
    // Each click enlarges by 4 / 3, and two make 16 / 9.
    EXPECT_NEAR(viewer->GetViewPoint().GetZoom(), fitted * 16 / 9, 1e-4);
    ASSERT_TRUE(viewer->horizontalScrollBar()->isVisible() && viewer->verticalScrollBar()->isVisible());
    SaveScreenshot(*viewer, "viewer_zoomed");

    const QPoint centre = viewer->GetViewPoint().GetWindowRect().center();
    // Zooming keeps the middle of the window where it is, although the click was at (20, 20).
    EXPECT_LE((centre - viewer->viewport()->rect().center()).manhattanLength(), 2);
    viewer->horizontalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    const QPoint step = viewer->GetViewPoint().GetWindowRect().center() - centre;
    // One step to the right moves the drawing to the left, by an amount that may depend on the
    // window's size.
    EXPECT_THAT(step.x(), AllOf(Le(-20), Ge(-75)));
    EXPECT_EQ(step.y(), 0);

    viewer->FitView();
    Settle();
    EXPECT_FALSE(viewer->horizontalScrollBar()->isVisible());
    EXPECT_GT(Fill(), 0.88);
    click(ZoomMode::ZoomOut);
    // One step out leaves three quarters of the fitted size.
    EXPECT_LT(Fill(), 0.75);
}

TEST_F(Viewer, ThePanelTurnsTheView)
{
    Open(MakeCube(10.0));
    const auto angles = [&] {
        return std::pair(viewer->GetViewPoint().GetRotation(), viewer->GetViewPoint().GetTilt());
    };
    Click(*viewer, "view_up");
    Click(*viewer, "view_right");
    // A button turns by one degree. A step up from a negative rotation leaves it negative.
    EXPECT_EQ(angles(), std::pair(-9.0, 24.0));
    Click(*viewer, "view_down");
    Click(*viewer, "view_left");
    // The step back from -9 gives -10, which wraps to 350.
    EXPECT_EQ(angles(), std::pair(350.0, 25.0));
    Drag(Find(*viewer, "view_drag"), {9, 9}, {49, -1});
    // At half a degree a pixel, 40 to the right give 350 + 20 = 370, or 10, and 10 upwards give 25
    // - 5 = 20.
    EXPECT_EQ(angles(), std::pair(10.0, 20.0));

    // A drag that a box interrupts ends there, whether the box gets the release or the button stays down.
    QWidget& pad = Find(*viewer, "view_drag");
    for (const bool releasedInTheBox : {true, false}) {
        Press(pad, {9, 9});
        MoveTo(pad, {19, 9});
        // Taken after the first move, so it holds what the drag had reached when the box came up.
        // The move after the box must add nothing to it.
        const auto dragged = angles();
        InterruptWithModalBox(pad, releasedInTheBox);
        MoveTo(pad, {39, 19});
        EXPECT_EQ(angles(), dragged) << releasedInTheBox;
        EXPECT_FALSE(pad.property("down").toBool());
        // Ends the round with the button up, so the next press starts anew.
        Release(pad, {39, 19});
    }

    viewer->resize(500, 300);
    Settle();
    // The panel has to follow the corner of the viewport when the window shrinks.
    EXPECT_EQ(Find(*viewer, "view_drag").parentWidget()->geometry().bottomRight(),
              viewer->viewport()->rect().bottomRight());
}

TEST_F(Viewer, TheOptionsDialogSetsProjectionAndDirection)
{
    Open(MakeCube(10.0));
    DialogScript script;
    const auto answer = [&](const DialogScript::Answer& steps) {
        // The answer has to be registered before the click that opens the dialog and needs it.
        script.Expect("modelViewOptions", steps);
        Click(*viewer, "view_options");
    };
    answer([](QDialog& dialog) {
        EXPECT_FALSE(Find(dialog, "top").isEnabled());
        // Clicking a projection that is on turns it off, so this ends in the orthographic view.
        // The click on the other one further down leads back in the same way.
        Click(dialog, "perspective");
        Click(dialog, "bottom");
        Click(dialog, "lines");
        SaveScreenshot(dialog, "viewer_options");
        Click(dialog, "ok");
    });
    const PolarViewPoint& viewPoint = viewer->GetViewPoint();
    EXPECT_TRUE(viewPoint.IsOrthographic());
    EXPECT_EQ(std::pair(viewPoint.GetTilt(), viewPoint.GetRotation()), std::pair(-90.0, 180.0));
    EXPECT_TRUE(Drawn().lines.empty());
    EXPECT_GT(Fill(), 0.88);

    // Moves the zoom away from the fit, so that a fit made by mistake would show in the markers.
    viewer->ZoomOut();
    const QPolygon zoomedOut = Drawn().markers;
    answer([](QDialog& dialog) {
        Click(dialog, "points");
        Click(dialog, "top");
        Click(dialog, "cancel");
    });
    answer([](QDialog& dialog) {
        // The direction is not remembered: the dialog opens without one, and accepting it
        // unchanged leaves angles and zoom alone.
        EXPECT_TRUE(Find<QRadioButton>(dialog, "none").isChecked());
        Click(dialog, "ok");
    });
    EXPECT_EQ(Drawn().markers, zoomedOut);

    answer([](QDialog& dialog) {
        Click(dialog, "orthographic");
        Click(dialog, "ok");
    });
    EXPECT_FALSE(viewPoint.IsOrthographic());
    EXPECT_EQ(viewPoint.GetTilt(), -90.0);
    // Changing the projection fits the view again, which undoes the step out, but keeps the
    // direction.
    EXPECT_GT(Fill(), 0.88);
}

TEST(ShapeViewer, OpensOneStepBackFromTheFitAndHasNoOptions)
{
    ShapeViewer viewer(ReadPlgShape("house.plg"));
    Show(viewer);
    SaveScreenshot(viewer, "shape_viewer");
    // A fit fills somewhat over 0.9, and one step back takes three quarters of that, about 0.7.
    EXPECT_NEAR(FillOf(Drawing(viewer.GetViewPoint()).markers, viewer.viewport()->size()), 0.7, 0.05);
    EXPECT_EQ(viewer.findChild<QWidget*>("view_options"), nullptr);
}

TEST(ThumbNailView, ShowsTheShapeAsItIsTurned)
{
    // Grabbing renders the widget without a window on the screen.
    const auto picture = [](ThumbNailView&& thumbnail) { return thumbnail.grab().toImage(); };
    const QImage upright = picture(ThumbNailView("house.plg", Point3DDouble()));
    EXPECT_NE(upright, picture(ThumbNailView("house.plg", Point3DDouble(90.0, 0.0, 0.0))));
    // The middle differs from the corner, so something has been drawn there and the comparison
    // above is not one of two empty pictures.
    EXPECT_NE(upright.pixel(40, 40), upright.pixel(3, 3));

    const QImage blank = picture(ThumbNailView(""));
    EXPECT_EQ(blank.pixel(40, 40), blank.pixel(3, 3));
}

} // namespace
} // namespace quintor
