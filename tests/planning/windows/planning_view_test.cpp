/*
 * Drives a real PlanningView inside a QMdiArea with mouse and dialog input, and checks what
 * becomes of the layout, the render store's selection and the grabbed pictures. PixelOf links the
 * two worlds: it turns a point of the layout into the pixel that a test then clicks, drags or
 * examines. Tests that alter the layout directly call Settle before they rely on the views. The
 * edit views are numbered 0 for top, 1 for front and 2 for right. Two tests at the end use a bare
 * project to see how the window refuses one without a camera or a shape.
 */
#include "core/undo/change_agent.h"
#include "model/cameras/camera_station.h"
#include "model/layout/camera_layout.h"
#include "model/layout/restriction_plane.h"
#include "model/layout/world_object.h"
#include "model/project/project.h"
#include "planning/store/layout_render_store.h"
#include "planning/views/layout_edit_view.h"
#include "planning/views/layout_view_point.h"
#include "planning/windows/planning_view.h"
#include "raster/pipeline/renderer.h"
#include "render/scene/render_list.h"
#include "support/scenes/scene.h"
#include "support/scripted_sinks.h"
#include "support/widgets/dialog_script.h"
#include "support/widgets/input.h"

#include <QApplication>
#include <QMdiArea>
#include <QPushButton>
#include <QRadioButton>
#include <gmock/gmock.h>

#include <cmath>

namespace quintor {
namespace {

/// The planning window of a 2 x 3 x 1 m box, in a frame of its own, with the frame's updates followed.
class PlanningViewTest : public testing::Test {
protected:
    PlanningViewTest()
    {
        project->SetChangeAgent(&agent);
        area.resize(1000, 700);
        window = new PlanningView(project);
        // Each suspension of the other windows' updates adds one and each resumption takes one
        // off, so zero after a drag means that the calls were balanced.
        window->SetGroupUpdateCallbacks([this] { ++suspended; }, [this] { --suspended; });
        // The area takes over the window and deletes it, so the fixture keeps a plain pointer.
        area.addSubWindow(window);
        window->setGeometry(0, 0, 1000, 700);
        Show(area);
        window->show();
        Settle();
    }

    CameraLayout& Layout() const { return *project->GetCameraLayout(); }
    LayoutRenderStore& Store() const { return *window->GetRenderStore(); }
    CameraLayoutEditView& EditView(int index) const { return *window->GetEditViews().at(index); }

    // ProjectToWindow gives an offset from the middle of the view, so half the size is added. The
    // halves are whole numbers: a view 501 pixels wide has its middle at 250.
    static QPointF PixelOf(const CameraLayoutView& view, const Point3DDouble& point)
    {
        const Point2DDouble projected = view.GetViewPoint()->ProjectToWindow(point, true);
        return {projected.x() + view.width() / 2, projected.y() + view.height() / 2};
    }

    // Settles before returning, so that callers can pick or grab the new plane straight away.
    std::shared_ptr<RestrictionPlane> AddPlane(const Point3DDouble& point, const Point3DDouble& normal) const
    {
        auto plane = std::make_shared<RestrictionPlane>(point, normal, &agent, project->GetCameraLayout());
        Layout().AddRestrictionPlane(plane);
        Settle();
        return plane;
    }

    // Declared before the project and the area, so it is destroyed after both, which hold its
    // address or own things that do. It is mutable because AddPlane is const and passes on a
    // non-const pointer.
    mutable ChangeAgent agent;
    std::shared_ptr<Project> project = BuildProject({.size = {2.0, 3.0, 1.0}, .camera = {.focalLength = 50.0}});
    QMdiArea area;
    PlanningView* window;
    int suspended = 0;
    ScriptedMessages messages;
};

TEST_F(PlanningViewTest, APlaneThroughTheOriginRunsAcrossItsNormalAndIsPickedWithinNinePixels)
{
    // A normal along x makes the plane x = 0, which the top view sees edge-on as a line.
    AddPlane({0, 0, 0}, {1, 0, 0});
    CameraLayoutEditView& top = EditView(0);
    const QPointF centre = PixelOf(top, {0, 0, 0});
    LayoutViewPoint& viewPoint = top.GetLayoutViewPoint();
    // The line is vertical: far above the centre it is still hit, and 10 pixels beside it not.
    EXPECT_FALSE(viewPoint.SelectAt(static_cast<int>(centre.x()) + 10, 5));
    EXPECT_TRUE(viewPoint.SelectAt(static_cast<int>(centre.x()) + 9, 5));
    EXPECT_EQ(Store().GetSelectedRestrictions().size(), 1U);
    // A second hit on a selected plane takes it out of the selection but still returns true, so an
    // empty selection is right here.
    EXPECT_TRUE(viewPoint.SelectAt(static_cast<int>(centre.x()) - 9, 5));
    EXPECT_TRUE(Store().GetSelectedRestrictions().empty());
}

TEST_F(PlanningViewTest, APlaneFacingTheViewIsNeitherDrawnNorHit)
{
    // The plane z = -0.5 lies parallel to the top view, where it has no line to hit. The front
    // view sees it edge-on, as a line that reaches almost to the left border at x = 5.
    AddPlane({0, 0, -0.5}, {0, 0, 1});
    CameraLayoutEditView& top = EditView(0);
    EXPECT_FALSE(top.GetLayoutViewPoint().SelectAt(top.width() / 2, top.height() / 2 + 100));
    CameraLayoutEditView& front = EditView(1);
    const QPointF floor = PixelOf(front, {0, 0, -0.5});
    EXPECT_TRUE(front.GetLayoutViewPoint().SelectAt(5, static_cast<int>(floor.y())));
}

TEST_F(PlanningViewTest, PlanesAreDrawnInTheScenesColoursWhateverTheDesktopsTheme)
{
    // A dark desktop: light text on dark windows, for as long as the test runs.
    struct DarkDesktop {
        DarkDesktop()
        {
            // QPalette derives its other colours from the one given; the text roles are then set
            // explicitly, to be sure of light text.
            QPalette dark(QColor(40, 40, 40));
            for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::BrightText})
                dark.setColor(role, QColor(235, 235, 235));
            QApplication::setPalette(dark);
        }
        ~DarkDesktop() { QApplication::setPalette(before); }
        // Initialised before the constructor's body runs, so it holds the palette from before the
        // change, and the destructor can put it back however the test ends.
        const QPalette before = QApplication::palette();
    } desktop;
    // The wall will be selected and the other plane not, so that one picture shows both ways of
    // drawing.
    const auto wall = AddPlane({-1.0, 0.0, 0.0}, {1, 0, 0});
    AddPlane({0.0, 1.5, 0.0}, {0, -1, 0});
    Store().SelectRestriction(*wall);
    CameraLayoutEditView& top = EditView(0);
    const QImage picture = top.grab().toImage();

    const auto brightness = [&](int x, int y) { return qGray(picture.pixel(x, y)); };
    // The selected wall: a white line down the middle of a dark one.
    const int wallX = static_cast<int>(PixelOf(top, {-1.0, 0.0, 0.0}).x());
    // The line of a plane crosses the whole view, so a row near the bottom edge still meets it.
    const int row = top.height() - 40;
    bool marked = false;
    // Tries the computed column and its two neighbours, because rounding can shift the line by a
    // pixel. A hit needs a bright pixel with a dark one on either side.
    for (int x = wallX - 1; x <= wallX + 1; ++x)
        marked = marked || (brightness(x, row) > 200 && brightness(x - 1, row) < 80 && brightness(x + 1, row) < 80);
    EXPECT_TRUE(marked) << brightness(wallX - 2, row) << " " << brightness(wallX - 1, row) << " "
                        << brightness(wallX, row) << " " << brightness(wallX + 1, row) << " "
                        << brightness(wallX + 2, row);
    // The other, on the white scene, is dark.
    const int otherY = static_cast<int>(PixelOf(top, {0.0, 1.5, 0.0}).y());
    int darkest = 255;
    // Takes the darkest of five rows, so the exact row of the line does not matter.
    for (int y = otherY - 2; y <= otherY + 2; ++y)
        darkest = std::min(darkest, brightness(top.width() - 60, y));
    EXPECT_LT(darkest, 80);

    // From here on only a screenshot is prepared; nothing more is checked.
    window->AddCameraStation();
    window->ZoomToFit();
    Store().SelectRestriction(*wall);
    SaveScreenshot(area, "planning_dark_palette");
}

TEST_F(PlanningViewTest, ADragThatChangesNothingGivesTheOtherWindowsTheirUpdatesBack)
{
    // The floor, dragged sideways in the front view, cannot move.
    const auto floor = AddPlane({0, 0, -0.5}, {0, 0, 1});
    CameraLayoutEditView& front = EditView(1);
    // A quarter of the way in from the left, on the line of the floor.
    const QPointF at(front.width() / 4.0, PixelOf(front, {0, 0, -0.5}).y());
    Press(front, at);
    MoveTo(front, at + QPointF(20, 0));
    // The second move of the same drag must not suspend the updates again, or one resumption at
    // the end would not bring the count to zero.
    EXPECT_EQ(suspended, 1);
    MoveTo(front, at + QPointF(40, 0));
    Release(front, at + QPointF(40, 0));
    EXPECT_EQ(suspended, 0);
    // A drag without effect must also end the edit mode, not just resume the updates.
    EXPECT_EQ(window->GetEditMode(), EditMode::None);
    EXPECT_DOUBLE_EQ(floor->GetPoint().z(), -0.5);

    // Dragged up, it moves, and only along its normal.
    Press(front, at);
    // The pointer goes as far sideways as up, so an unchanged x shows that the sideways part is
    // dropped.
    MoveTo(front, at + QPointF(20, -20));
    Release(front, at + QPointF(20, -20));
    EXPECT_EQ(suspended, 0);
    EXPECT_GT(floor->GetPoint().z(), -0.5);
    EXPECT_DOUBLE_EQ(floor->GetPoint().x(), 0.0);
}

TEST_F(PlanningViewTest, AMarkedFaceMovesOnlyWhenTheDragStartsOnIt)
{
    window->AddCameraStation();
    const auto station = Layout().GetStation(0);
    // A fixed place in front of the box, 4 m along negative y, keeps the station's symbol apart
    // from the face at x = 1.
    station->SetPositionAndTarget(Point3DRandom(Point3DDouble{0.0, -4.0, 0.0}), {0.0, 0.0, 0.0});
    Settle();
    // Measured afresh from the layout at each call; the box starts 2 m wide.
    const auto width = [this] {
        const Extents box = Layout().GetShapeExtents();
        return box.GetMaxCorner().x() - box.GetMinCorner().x();
    };
    CameraLayoutEditView& top = EditView(0);
    // The middle of the face on the positive x side, which the top view sees edge-on at the right
    // of the box.
    const QPointF face = PixelOf(top, {1.0, 0.0, 0.0});
    Click(top, face);
    ASSERT_EQ(Store().GetMarkedFaces().size(), 1U);

    // Shift keeps the face marked while the station is dragged; the face, never touched, stays where it is.
    const QPointF symbol = PixelOf(top, station->GetPosition().values());
    Press(top, symbol, Qt::ShiftModifier);
    ASSERT_TRUE(Store().HasSelectedStations());
    // Without this, the width below would stay the same merely because no face was marked, and the
    // test would prove nothing.
    ASSERT_EQ(Store().GetMarkedFaces().size(), 1U);
    MoveTo(top, symbol + QPointF(15, 0), Qt::ShiftModifier);
    MoveTo(top, symbol + QPointF(30, 0), Qt::ShiftModifier);
    Release(top, symbol + QPointF(30, 0), Qt::ShiftModifier);
    // The station did move, so the unchanged width that follows does not come from a drag that
    // never began.
    EXPECT_GT(station->GetPosition().values().x(), 0.0);
    EXPECT_DOUBLE_EQ(width(), 2.0);

    // Dragged on itself, it follows the pointer.
    Click(top, {5, 5});
    Press(top, face);
    MoveTo(top, face + QPointF(15, 0));
    MoveTo(top, face + QPointF(30, 0));
    Release(top, face + QPointF(30, 0));
    // How far 30 pixels reach depends on the zoom, so only the direction is checked: pulling the
    // right face to the right widens the box.
    EXPECT_GT(width(), 2.0);
}

/// The share of the sides of the marked faces, as the view projects them, along which the picture has the outline.
double DrawnShareOfMarkedOutline(const CameraLayoutView& view, const QImage& picture)
{
    // A sink that draws nothing: it receives the projected polygons and keeps the sides of the
    // highlighted ones. The unshaded colour is asked, so the lighting of a face does not matter.
    struct MarkedSides : PolygonSink {
        void DrawRendererPolygon(const ScreenPolygon& polygon) override
        {
            if (polygon.points.size() < 3 || !IsHighlighted(polygon.unshadedColour))
                return;
            // The modulo closes the outline: four points give the sides 0-1, 1-2, 2-3 and 3-0.
            for (std::size_t index = 0; index < polygon.points.size(); ++index)
                sides.emplace_back(polygon.points[index], polygon.points[(index + 1) % polygon.points.size()]);
        }
        std::vector<std::pair<Pixel, Pixel>> sides;
    } marked;
    // Projects the store's own mesh list through the view's own projection, so the expected sides
    // belong to the same scene as the picture.
    DrawMeshList(view.GetViewPoint()->GetView(), view.GetRenderStore()->GetRenderList().GetMeshList(), marked);
    // The projected points count from the corner of the view's window rectangle, the picture from
    // the corner of the widget; this offset joins them.
    const QPoint origin = view.GetViewPoint()->GetWindowRect().topLeft();
    // Accepts a dark pixel in the 3 x 3 block around the place, which allows for one pixel of
    // rounding. Places outside the picture count as not dark, so a marked face that runs out of
    // view lowers the share.
    const auto dark = [&](int x, int y) {
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy)
                if (picture.valid(x + dx, y + dy) && qGray(picture.pixel(x + dx, y + dy)) < 60)
                    return true;
        return false;
    };
    int walked = 0;
    int drawn = 0;
    for (const auto& [from, to] : marked.sides) {
        // A side of 100 pixels is probed at 3, 4, and so on to 97, which is 95 places. Sides
        // shorter than 6 pixels are not probed, and so a length of zero never reaches the
        // division.
        const double length = std::hypot(to.x - from.x, to.y - from.y);
        // The corners, where other lines meet, say nothing.
        for (double along = 3.0; along <= length - 3.0; along += 1.0) {
            const double t = along / length;
            ++walked;
            drawn += dark(origin.x() + static_cast<int>(std::lround(from.x + (to.x - from.x) * t)),
                          origin.y() + static_cast<int>(std::lround(from.y + (to.y - from.y) * t)));
        }
    }
    // With no side to walk the share is 0, so a face that was not highlighted fails the check and
    // does not pass unnoticed.
    return walked > 0 ? static_cast<double>(drawn) / walked : 0.0;
}

TEST_F(PlanningViewTest, TheOutlineOfAMarkedFaceIsWholeInThePerspectiveViewAndTheViewFinder)
{
    window->AddCameraStation();
    CameraLayoutEditView& top = EditView(0);
    const QPointF face = PixelOf(top, {1.0, 0.0, 0.0});
    ASSERT_TRUE(top.GetLayoutViewPoint().PickWorldObject(static_cast<int>(face.x()), static_cast<int>(face.y()), true));
    ASSERT_EQ(Store().GetMarkedFaces().size(), 1U);
    // The view finder came with the new station and is one of the two views compared below.
    ASSERT_NE(window->GetViewFinder(), nullptr);
    // Both views are invalidated before they are grabbed, so that the pictures include the new
    // mark.
    window->InvalidateAll();
    SaveScreenshot(area, "planning_marked_face");
    // The list's type is written out so that both pointers convert to the common base.
    for (CameraLayoutView* view :
         std::initializer_list<CameraLayoutView*>{window->GetPerspectiveView(), window->GetViewFinder()})
        EXPECT_GT(DrawnShareOfMarkedOutline(*view, view->grab().toImage()), 0.98) << view->GetTitle().toStdString();
}

TEST_F(PlanningViewTest, FlippingTheTopViewShowsTheBottomWithYStillUp)
{
    CameraLayoutEditView& top = EditView(0);
    Click(top, "flip_view");
    EXPECT_EQ(top.GetTitle(), "Bottom View");
    // Tilting alone would turn the picture upside down; the half turn brings y up again at the
    // price of x running to the left.
    EXPECT_DOUBLE_EQ(top.GetViewPoint()->GetTilt(), -90.0);
    EXPECT_DOUBLE_EQ(top.GetViewPoint()->GetRotation(), 180.0);
    // As the axis letters say: y up, and x to the left.
    EXPECT_LT(PixelOf(top, {0, 1, 0}).y(), top.height() / 2.0);
    EXPECT_LT(PixelOf(top, {1, 0, 0}).x(), top.width() / 2.0);

    // A second flip must return to the exact starting angles, not merely to the title.
    Click(top, "flip_view");
    EXPECT_EQ(top.GetTitle(), "Top View");
    EXPECT_DOUBLE_EQ(top.GetViewPoint()->GetTilt(), 90.0);
    EXPECT_DOUBLE_EQ(top.GetViewPoint()->GetRotation(), 0.0);

    CameraLayoutEditView& front = EditView(1);
    Click(front, "flip_view");
    EXPECT_EQ(front.GetTitle(), "Back View");
    Click(front, "flip_view");
    EXPECT_EQ(front.GetTitle(), "Front View");
    CameraLayoutEditView& right = EditView(2);
    Click(right, "flip_view");
    EXPECT_EQ(right.GetTitle(), "Left View");
}

// An orthographic view does not shrink things with distance, so a station's height above the shape
// must not hide it.
TEST_F(PlanningViewTest, AStationFarBeyondTheShapeStillShowsInTheOrthographicViews)
{
    window->AddCameraStation();
    const auto station = Layout().GetStation(0);
    // Far above the eye of the top view, which stands 400000 renderer units above the shape.
    station->SetPositionAndTarget(Point3DRandom(Point3DDouble{0.0, 0.0, 200.0}), {0.0, 0.0, 0.0});
    Settle();
    CameraLayoutEditView& top = EditView(0);
    const QPointF pixel = PixelOf(top, station->GetPosition().values());
    EXPECT_TRUE(top.GetLayoutViewPoint().PickAt(static_cast<int>(pixel.x()), static_cast<int>(pixel.y())));
}

TEST_F(PlanningViewTest, ZoomToFitShowsEveryStationAndTheShapeHoweverFarApart)
{
    // Distances from a few metres to 900 km, on one side or on both. The near layout has to stay
    // last, because the check after the loop measures the views as this one leaves them.
    const std::vector<std::vector<Point3DDouble>> layouts{
        {{100.0, 0.0, 0.0}},    {{0.0, 10000.0, 30.0}}, {{-10000.0, 0.0, 0.0}, {10000.0, 5.0, -200.0}},
        {{900000.0, 0.0, 0.0}}, {{4.0, -6.0, 2.0}},
    };
    for (const auto& positions : layouts) {
        // Removing a station moves the next one to index 0, so the first is taken until none is
        // left.
        while (!Layout().GetStations().IsEmpty())
            Layout().RemoveStation(*Layout().GetStation(0));
        for (const Point3DDouble& position : positions) {
            window->AddCameraStation();
            // The new station is the last in the list, which is why it is fetched by the count.
            const auto station = Layout().GetStation(Layout().GetStations().Count() - 1);
            station->SetPositionAndTarget(Point3DRandom(position), {0.0, 0.0, 0.0});
        }
        Settle();
        window->ZoomToFit();
        if (positions.front().x() == 100.0)
            SaveScreenshot(area, "planning_fit_station_at_100m");
        // The stations and the eight corners of the box all have to fall inside each of the three
        // edit views.
        std::vector<Point3DDouble> shown = positions;
        for (const double x : {-1.0, 1.0})
            for (const double y : {-1.5, 1.5})
                for (const double z : {-0.5, 0.5})
                    shown.push_back({x, y, z});
        for (int index = 0; index < 3; ++index) {
            const CameraLayoutEditView& view = EditView(index);
            for (const Point3DDouble& point : shown) {
                const QPointF pixel = PixelOf(view, point);
                EXPECT_TRUE(QRectF(view.rect()).contains(pixel))
                    << "view " << index << ", point " << point.x() << " " << point.y() << " " << point.z() << " at "
                    << pixel.x() << " " << pixel.y();
            }
        }
        // Each station has a symbol that can be seen, and picked, beside its position in the top view.
        const CameraLayoutEditView& top = EditView(0);
        for (const auto& station : Layout().GetStations()) {
            const QPoint pixel = PixelOf(top, station->GetPosition().values()).toPoint();
            bool picked = false;
            // Searches a square of 17 x 17 pixels around the position and stops at the first place
            // where this very station is picked; hits on other objects do not count.
            for (int dx = -8; dx <= 8 && !picked; ++dx)
                for (int dy = -8; dy <= 8 && !picked; ++dy)
                    if (const auto object = top.GetLayoutViewPoint().PickAt(pixel.x() + dx, pixel.y() + dy))
                        picked = Store().GetStationOf(*object) == station;
            EXPECT_TRUE(picked) << station->GetPosition().values().x();
        }
    }
    // The nearest layout is not shrunk to a dot: its farthest station lies in the outer half of some view.
    const auto reach = [](const CameraLayoutEditView& view, const QPointF& pixel) {
        return std::max(std::abs(pixel.x() - view.width() / 2.0) / view.width(),
                        std::abs(pixel.y() - view.height() / 2.0) / view.height());
    };
    // One view is enough, since a station can lie near the middle of a view that looks along its
    // direction.
    double farthest = 0.0;
    for (int index = 0; index < 3; ++index)
        farthest = std::max(farthest, reach(EditView(index), PixelOf(EditView(index), {4.0, -6.0, 2.0})));
    EXPECT_GT(farthest, 0.25);
}

TEST_F(PlanningViewTest, ZoomingStopsAtTheRenderersLimits)
{
    CameraLayoutEditView& top = EditView(0);
    top.SetMouseMode(ZoomMode::ZoomIn);
    // Far more clicks than useful zooming needs, so that the zoom runs into its limit and would
    // otherwise risk growing to infinity.
    for (int i = 0; i < 200; ++i)
        Click(top, {top.width() / 2.0, top.height() / 2.0});
    const double largest = top.GetZoom();
    EXPECT_TRUE(std::isfinite(largest) && largest > 0.0);
    top.SetMouseMode(ZoomMode::ZoomOut);
    // Twice as many as before: the first half may only undo the zooming in, and the rest has to
    // meet the lower limit without reaching zero.
    for (int i = 0; i < 400; ++i)
        Click(top, {top.width() / 2.0, top.height() / 2.0});
    EXPECT_GT(top.GetZoom(), 0.0);
    EXPECT_LT(top.GetZoom(), largest);
}

TEST_F(PlanningViewTest, TheCentrePointIsPickedWithinFourPixels)
{
    window->AddCameraStation();
    CameraLayoutEditView& top = EditView(0);
    const QPointF target = PixelOf(top, Layout().GetStation(0)->GetTarget());
    // Truncates the offset from the middle, not the pixel itself, which differs to the left of the
    // middle and above it. With a width of 500 and a target at 246.3, the offset -3.7 becomes -3
    // and gives 247, where plain truncation would give 246.
    const int x = static_cast<int>(std::trunc(target.x() - top.width() / 2)) + top.width() / 2;
    const int y = static_cast<int>(std::trunc(target.y() - top.height() / 2)) + top.height() / 2;
    // The miss is tried first, so that the selection found afterwards comes from the hit at 4
    // pixels.
    EXPECT_FALSE(top.GetLayoutViewPoint().PickCentrePoint(x + 5, y + 5));
    EXPECT_TRUE(top.GetLayoutViewPoint().PickCentrePoint(x + 4, y + 4));
    EXPECT_TRUE(Store().IsCenterPointSelected());
}

TEST_F(PlanningViewTest, RemovingAnyStationClosesTheViewFinder)
{
    window->AddCameraStation();
    window->AddCameraStation();
    ASSERT_NE(window->GetViewFinder(), nullptr);
    // Removes the first of the two stations, not the one added last.
    Layout().RemoveStation(*Layout().GetStation(0));
    EXPECT_EQ(window->GetViewFinder(), nullptr);
    // With the view finder gone, the perspective view is as wide as an edit view.
    EXPECT_EQ(window->GetPerspectiveView()->width(), EditView(0).width());
}

TEST_F(PlanningViewTest, AddRestrictionOffersTheKindsThatTheLayoutLacksAndSelectsTheNewPlane)
{
    // Answers the dialog that AddRestriction opens, so the script has to be set up before that
    // call. It checks that the refused kinds are disabled, picks the given kind, or none if that
    // is empty, and presses OK.
    const auto choose = [this](const QString& kind, const std::vector<QString>& refused) {
        DialogScript script;
        script.Expect("addRestriction", [&](QDialog& dialog) {
            for (const QString& name : refused)
                EXPECT_FALSE(Find<QRadioButton>(dialog, name).isEnabled()) << name.toStdString();
            if (!kind.isEmpty())
                Click(dialog, kind);
            Click(dialog, "ok");
        });
        return window->AddRestriction();
    };
    window->AddCameraStation();
    ASSERT_NE(window->GetViewFinder(), nullptr);

    const auto floor = choose("floor", {});
    ASSERT_NE(floor, nullptr);
    // The floor faces up and lies at the underside of the box, z = -0.5.
    EXPECT_EQ(floor->GetNormal(), Point3DDouble(0, 0, 1));
    EXPECT_DOUBLE_EQ(floor->GetPoint().z(), -0.5);
    EXPECT_THAT(Layout().GetRestrictions().Elements(), testing::ElementsAre(floor));
    EXPECT_THAT(Store().GetSelectedRestrictions(), testing::ElementsAre(floor));
    // The new plane becomes the whole selection: the station is deselected and the view finder
    // closes with it.
    EXPECT_FALSE(Store().HasSelectedStations());
    EXPECT_EQ(window->GetViewFinder(), nullptr);

    // The floor now exists, so its button must be disabled the second time.
    const auto wall = choose("wallPlusX", {"floor"});
    ASSERT_NE(wall, nullptr);
    // The wall on the positive x side faces inwards, hence the negative normal.
    EXPECT_EQ(wall->GetNormal(), Point3DDouble(-1, 0, 0));
    EXPECT_THAT(Store().GetSelectedRestrictions(), testing::ElementsAre(wall));

    // OK without a choice adds nothing and leaves nothing selected.
    EXPECT_EQ(choose({}, {"floor", "wallPlusX"}), nullptr);
    // The two planes stay, but the wall selected before is no longer selected.
    EXPECT_EQ(Layout().GetRestrictions().Count(), 2);
    EXPECT_TRUE(Store().GetSelectedRestrictions().empty());
}

TEST(PlanningViewRefusal, AProjectWithoutACameraGetsNoStation)
{
    ScriptedMessages messages;
    const auto project = std::make_shared<Project>();
    // Gives the layout a shape, without which the window could not be made, but no camera.
    project->GetCameraLayout()->SetWorldObject(
        std::make_shared<EditWorldObject>("box.plg", nullptr, Point3DDouble(), UnitCube()));
    PlanningView window(project);
    // The call returns true although no station is added, so the result does not tell whether
    // there is a new one; the message and the empty list do.
    EXPECT_TRUE(window.AddCameraStation());
    EXPECT_THAT(messages.TakeIds(), testing::ElementsAre(453));
    EXPECT_TRUE(project->GetCameraLayout()->GetStations().IsEmpty());
}

TEST(PlanningViewRefusal, ALayoutWithoutAShapeIsRefusedWithTheWindowsText)
{
    const auto project = std::make_shared<Project>();
    // Catches the exception by hand, since its text number is to be read as well as its type. FAIL
    // is reached only if the constructor returns.
    try {
        PlanningView window(project);
        FAIL() << "the window was made";
    } catch (const MessageException& refusal) {
        EXPECT_EQ(refusal.GetTextId(), 374);
    }
}

} // namespace
} // namespace quintor
