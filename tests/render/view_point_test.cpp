/*
 * Checks the way from a camera's settings to the integer view that the renderer works with, and
 * from there to pixels. The first tests set zoom, angles and target on view points and compare the
 * raw view, or compare ProjectToWindow with what a Drawing receives. The StationView tests place
 * the eye at a camera station instead and hold the drawn pixel against the projection onto the
 * photograph. A view point built without a store works at a scale of one, so model units can be
 * read off directly there, with y and z exchanged.
 */
#include "drawing.h"
#include "model/cameras/camera.h"
#include "model/cameras/camera_station.h"
#include "model/plg/plg_file.h"
#include "model/project/project.h"
#include "raster/output/picking.h"
#include "render/controls/view_point_status_bar.h"
#include "render/scene/project_render_store.h"
#include "render/scene/shape_render_objects.h"
#include "render/view_points/camera_stn_view_point.h"
#include "render/view_points/polar_view_point.h"
#include "support/scenes/solved_model.h"
#include "support/scenes/synthetic_scene.h"

#include <gmock/gmock.h>

#include <QPainter>

#include <random>

namespace quintor {
namespace {

using testing::ElementsAre;
using testing::Pair;

/// The sample box, in the units of its file.
struct BoxStore : RenderStore {
    // The box is a member and so exists by the time this body hands it to the list of the base.
    explicit BoxStore(const Point3DDouble& position = {}) { GetRenderList().AddObjectAt(box, position); }

    void Rebuild() override {}
    std::optional<BoundingSphere> GetShapeSphere() const override { return box.GetMesh()->GetMeshBoundingSphere(); }

    ThreeDShapeRenderObject box{*ReadPlgShape("box.plg"), 1.0};
};

TEST(ViewPoint, ZoomIsConvertedAndLimited)
{
    const struct {
        bool orthographic;
        // In perspective a zoom of 1 is 0x60000, so 3 would be 0x120000 but stops at the limit
        // 0x100000. Orthographic zooms are negative and reciprocal: 2 gives -65536 / 2 = -32768.
        double zoom;
        int raw;
    } cases[] = {{false, 1.0, 0x60000}, {false, 3.0, 0x100000}, {false, 0.0, smallestZoom},
                 {true, 2.0, -32768},   {true, 1e30, -64},      {true, 0.0, -(1 << 30)}};
    for (const auto& test : cases) {
        PolarViewPoint viewPoint(nullptr, 400, 300);
        viewPoint.SetOrthographic(test.orthographic);
        viewPoint.SetZoom(test.zoom);
        EXPECT_EQ(viewPoint.GetView().zoom, test.raw);
        // A zoom that is read and set again must not drift, not even at the limits.
        viewPoint.SetZoom(viewPoint.GetZoom());
        EXPECT_NEAR(viewPoint.GetView().zoom, test.raw, 1);
    }
}

TEST(ViewPoint, TheEyeOrbitsOrStandsRelativeToTheTarget)
{
    PolarViewPoint polar(nullptr, 400, 300);
    polar.SetDistance(1000.0);
    polar.SetRotation(90.0);
    // The direction points from the target to the eye, not the way the eye looks.
    EXPECT_EQ(polar.GetView().eye, (RenderPoint{-1000, 0, 0}));
    EXPECT_EQ(polar.GetDirection(), Point3DDouble(-1.0, 0.0, 0.0));
    polar.SetTilt(90.0);
    // At a tilt of 90 the eye is straight above the target, since the renderer's y is the model's
    // z.
    EXPECT_EQ(polar.GetView().eye, (RenderPoint{0, 1000, 0}));

    CartesianViewPoint cartesian(nullptr, 400, 300);
    cartesian.SetPosition({0.0, -500.0, 0.0});
    cartesian.SetTarget({10.0, 20.0, 30.0});
    // The position counts from the target: (10, 20 - 500, 30) with y and z exchanged.
    EXPECT_EQ(cartesian.GetView().eye, (RenderPoint{10, 30, -480}));

    // Depth runs along the line of sight, 520 + 480 = 1000, however far the sphere lies to the
    // side. Its back is at 1050, and its front at 950 gets 10 more units of room.
    cartesian.FitClipDistances({{7000, 30, 520}, 50});
    EXPECT_EQ(std::pair(cartesian.GetView().hither, cartesian.GetView().yon), std::pair(940, 1050));
    // This sphere reaches as far as the eye, where hither stops at its lower limit of 100.
    cartesian.FitClipDistances({{10, 30, 520}, 1000});
    EXPECT_EQ(std::pair(cartesian.GetView().hither, cartesian.GetView().yon), std::pair(100, 2000));
}

TEST(ViewPoint, AnglesWrapAndTheStatusBarFollows)
{
    PolarViewPoint viewPoint(nullptr, 400, 300);
    ViewPointStatusBar status(viewPoint);
    viewPoint.SetRotation(359.9);
    viewPoint.SetTilt(-10.7);
    // The status bar cuts towards zero, so -10.7 reads as -10 and not -11.
    EXPECT_THAT(status.GetLines(), ElementsAre(Pair(13, "Rotation: 359"), Pair(63, "Tilt: -10")));

    viewPoint.SetRotation(359.0);
    viewPoint.RotateBy(1.0);
    // A full turn stays 360 and does not become 0.
    EXPECT_EQ(viewPoint.GetRotation(), 360.0);
    viewPoint.SetTilt(0.0);
    // A pixel is half a degree: 360 + 2.5 wraps to 2.5, and 0 - 0.5 to 359.5.
    viewPoint.DragRotate(5, -1);
    EXPECT_EQ(std::pair(viewPoint.GetRotation(), viewPoint.GetTilt()), std::pair(2.5, 359.5));
}

TEST(ViewPoint, OrthographicConversionsAgreeWithTheDrawing)
{
    const auto project = MakeCube(10.0);
    const ProjectRenderStore store(project);
    PolarViewPoint viewPoint(&store, 400, 300);
    viewPoint.SetOrthographic(true);
    // Keeps hither and yon from cutting off any of the eight markers.
    viewPoint.DisableDepthClipping();
    viewPoint.SetTarget({3.0, 4.0, 5.0});
    viewPoint.DragRotate(70, 50);
    viewPoint.SetZoom(0.1);

    const Drawing drawing(viewPoint);
    ASSERT_EQ(drawing.markers.size(), 8);
    for (const auto& point : project->GetObjectPointCollection()) {
        const Point2DDouble at = viewPoint.ProjectToWindow(point->GetPosition().values(), true);
        // The projection counts from the middle of the window, so about half of 400 by 300 is
        // added to get to the pixels of the drawing.
        const QPointF pixel(at.x() + 199.6, at.y() + 149.6);
        EXPECT_TRUE(std::ranges::any_of(drawing.markers,
                                        [&](QPoint marker) { return (marker - pixel).manhattanLength() <= 1.1; }));
        // In an orthographic view the depth, here 25, has no influence on where the point lands
        // when projected again.
        const Point3DDouble back = viewPoint.WindowToWorld(at.x(), at.y(), 25.0, true);
        EXPECT_LT(Distance(viewPoint.ProjectToWindow(back, true), at), 0.01);
    }
    // A zoom of 0.1 is 65536 / 0.1 = 655360 in raw units, which is half the window's width. The
    // cube's scale of 250000 / 10 = 25000 turns that into model units.
    EXPECT_NEAR(viewPoint.PixelsToModelUnits(400), 2 * 655360 / 25000.0, 1e-3);
}

TEST(ViewPoint, FitsPaintsAndPicksInAShiftedWindow)
{
    const BoxStore store;
    PolarViewPoint viewPoint(&store, 120, 40);
    viewPoint.DragRotate(60, 40);
    for (const bool orthographic : {false, true}) {
        viewPoint.SetOrthographic(orthographic);
        viewPoint.SetZoom(viewPoint.ComputeFitZoom(120, 40));
        const QRect drawing = viewPoint.GetDrawingRect();
        // The fit goes by the shorter side of the window, 40 pixels, and leaves a small border.
        EXPECT_NEAR(std::max(drawing.width(), drawing.height()), 38, 2) << orthographic;
    }
    EXPECT_EQ(viewPoint.PickAt(60, 20), store.box);
    EXPECT_FALSE(viewPoint.PickAt(2, 2));

    viewPoint.SetWindowOrigin(100, 50);
    const auto centreIsPainted = [&] {
        QImage image(110, 50, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.scale(0.5, 0.5);
        viewPoint.Draw(painter);
        // The window's centre is (100 + 60, 50 + 20) = (160, 70), which the painter halves to (80,
        // 35). The pixel tested lies a little beside it, on a face but on no edge, so the
        // wireframe leaves it white.
        return image.pixelColor(78, 37) != Qt::white;
    };
    EXPECT_TRUE(centreIsPainted());
    viewPoint.SetWireframe(true);
    EXPECT_FALSE(centreIsPainted());
}

TEST(ViewPoint, AnEyeTooFarForTheRendererStaysOnItsLineOfSight)
{
    PolarViewPoint polar(nullptr, 400, 300);
    polar.SetTarget({5e8, -3e8, 2e8});
    polar.SetRotation(30.0);
    polar.SetTilt(20.0);
    for (const double distance : {3e9, 1e12, 1e300}) {
        polar.SetDistance(distance);
        const RenderPoint eye = polar.GetView().eye;
        // The eye is in the renderer's axes, so the target's y and z are exchanged here as well.
        Point3DDouble seen = Point3DDouble(eye.x, eye.y, eye.z) - Point3DDouble(5e8, 2e8, -3e8);
        seen.normalize();
        // Clipping each coordinate alone would turn it by some 20 degrees.
        EXPECT_NEAR(seen.dot(polar.GetDirection()), 1.0, 2e-5) << distance;
        // The eye is drawn in along its line until its largest coordinate just fits.
        EXPECT_EQ(std::max({std::abs(eye.x), std::abs(eye.y), std::abs(eye.z)}), INT32_MAX) << distance;
    }
}

TEST(ViewPoint, ADoorStaysOnItsWallFromEverySide)
{
    BoxStore store;
    store.box.SetShape(*ReadPlgShape("house.plg"));
    PolarViewPoint viewPoint(&store, 400, 400);
    viewPoint.SetOrthographic(true);
    viewPoint.SetZoom(10.0);
    for (const auto& [rotation, tilt] : {std::pair(-40.0, 40.0), {40.0, -40.0}, {0.0, 0.0}}) {
        viewPoint.SetRotation(rotation);
        viewPoint.SetTilt(tilt);
        const Point2DDouble door = viewPoint.ProjectToWindow({-650.0, -2200.0, -900.0}, true);
        // Half the window, 200, leads from the centred projection to the pixel. The door and its
        // wall both cover this pixel, and the door, polygon 7, has to win.
        const auto picked = PickAt(viewPoint.GetView(), store.GetRenderList().GetMeshList(),
                                   {200 + Truncated(door.x()), 200 + Truncated(door.y())});
        EXPECT_EQ(picked.value().index, 7) << rotation;
    }
}

/// One photograph of 6000 x 4000 pixels with a format of 36 x 24 mm, and one point.
class StationView : public testing::Test {
protected:
    // The default principal point is the middle of the 36 x 24 mm format.
    void SetLens(double focalLength, const Point2DDouble& principalPoint = {18.0, 12.0})
    {
        station->GetCamera()->SetFocalLength(RandomVariable(focalLength), CameraUnit::Millimetres);
        station->GetCamera()->SetPrincipalPoint(Point2DRandom(principalPoint), CameraUnit::Millimetres);
    }

    void Aim(const Point3DDouble& position, const Point3DDouble& direction, double twist = 0.0)
    {
        station->SetPositionAndTarget(Point3DRandom(position), position + direction);
        station->SetTwist(twist);
    }

    QPointF DrawnAt(const Point3DDouble& position, int width, int height)
    {
        MovePoint(*point, position);
        const ProjectRenderStore store(model);
        CameraStnViewPoint viewPoint(station, &store, width, height);
        viewPoint.PlaceAtStation();
        // Without a marker the result lies far outside the window, so a point that is not drawn
        // fails the comparison and does not crash the test.
        return Drawing(viewPoint).markers.value(0, {-1000, -1000});
    }

    SyntheticScene scene = MakeScene({.photos = 2,
                                      .points = 3,
                                      .camera = {},
                                      .imageWidth = 6000,
                                      .imageHeight = 4000,
                                      .imageFolder = {},
                                      .viewpoints = {}});
    std::shared_ptr<Photograph> photograph = scene.project->GetPhotoCollection()[0];
    std::shared_ptr<CameraStation> station = photograph->GetCameraStation();
    // A project apart from the scene's, with nothing in it but this point, so the first marker
    // drawn has to be the one asked for.
    std::shared_ptr<Project> model = std::make_shared<Project>();
    std::shared_ptr<ObjectPoint> point = PlacePoint(*model, {});
};

TEST_F(StationView, DrawsAPointAtItsPixelAtAnyMagnification)
{
    SetLens(50.0);
    Aim({0.0, -10.0, 0.0}, {0.0, 1.0, 0.0});
    // At a distance of 10 a 50 mm lens puts the point 5 mm right of the centre and 2.5 mm above
    // it. With 6000 / 36 pixels to a millimetre that is (3000 + 833, 2000 - 417), and the larger
    // windows multiply it.
    for (const auto& [magnification, x, y, tolerance] :
         {std::array{1, 3833, 1583, 1}, {8, 30667, 12667, 2}, {17, 65167, 26917, 2}}) {
        const QPointF drawn = DrawnAt({1.0, 0.0, 0.5}, 6000 * magnification, 4000 * magnification);
        EXPECT_NEAR(drawn.x(), x, tolerance);
        EXPECT_NEAR(drawn.y(), y, tolerance);
    }
}

TEST_F(StationView, AgreesWithTheProjectionOntoThePhotographForAnyLensAndPose)
{
    std::mt19937 random(3);
    const auto within = [&](double limit) { return std::uniform_real_distribution(-limit, limit)(random); };
    // 3, 4 and 5 share no divisor, so 60 rounds go through all combinations of lens, tilt and
    // direction, and 240 do so four times. The fixed seed makes a failing round repeatable.
    for (int round = 0; round < 240; ++round) {
        const double focalLength = std::array{6.0, 35.0, 600.0}[round % 3];
        // The last two values look almost or exactly straight up or down, where the direction
        // itself hardly tells which way the picture is turned.
        const double sideways = std::array{3.0, 0.002, 1e-6, 0.0}[round % 4];
        SetLens(focalLength, {18.0 + within(2.0), 12.0 + within(2.0)});
        const Point3DDouble position(500000.0 + within(9.0), 900000.0 + within(9.0), within(9.0));
        Aim(position, {within(sideways), within(sideways), round % 5 < 3 ? -1.0 : 1.0}, within(180.0));

        // The offset shrinks as the lens grows longer, to keep the point within the picture: at
        // 600 mm it is at most 4 / 608 on an axis, or some 4 mm in the format.
        const Point3DDouble aside = Point3DDouble(within(1.0), within(1.0), within(1.0)) * (4.0 / (focalLength + 8.0));
        const QPointF drawn = DrawnAt(position + (station->GetDirectionVector() + aside) * 20.0, 6000, 4000);
        const Point2DDouble expected = point->ProjectOntoPhoto(*photograph).value();
        ASSERT_NEAR(drawn.x(), expected.x(), 2.0) << round;
        ASSERT_NEAR(drawn.y(), expected.y(), 2.0) << round;
    }
}

TEST_F(StationView, IsLetterboxedToThePhotographOrElseToTheFormat)
{
    SetLens(50.0, {21.6, 12.0});
    photograph->SetImageSize(2000, 3000);
    CameraStnViewPoint viewPoint(station, nullptr, 400, 400);
    // The photograph's 2:3 makes 400 pixels of height 267 wide. The principal point is at 21.6 /
    // 36 = 0.6 of the width, a tenth off the middle, and a tenth of 267 is 27.
    EXPECT_EQ(viewPoint.GetWindowSize(), QSize(267, 400));
    EXPECT_EQ(viewPoint.GetWindowOffset(), QPoint(27, 0));

    // For the copied station the format's 3:2 decides, and the principal point causes no offset.
    viewPoint.SetCameraStation(std::make_shared<CameraStation>(*station), 400, 400);
    EXPECT_EQ(viewPoint.GetWindowSize(), QSize(400, 267));
    EXPECT_EQ(viewPoint.GetWindowOffset(), QPoint(0, 0));
    EXPECT_EQ(viewPoint.GetView().aspect, ratioOne);
}

TEST_F(StationView, KeepsAShapeThatLiesFarOffTheAxis)
{
    SetLens(18.0);
    Aim({}, {0.0, 1.0, 0.0});
    // The box is at 80000 / 100000 * 18 = 14.4 mm from the axis, with the edge of the picture at
    // 18 mm.
    const BoxStore store({80000.0, 100000.0, 0.0});
    CameraStnViewPoint viewPoint(station, &store, 600, 400);
    viewPoint.PlaceAtStation();
    EXPECT_GE(Drawing(viewPoint).surfaces.size(), 2U);
}

} // namespace
} // namespace quintor
