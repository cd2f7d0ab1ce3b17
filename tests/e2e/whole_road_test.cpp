/*
 * Plays a whole project through the running application: the fixture renders photographs into a
 * temporary folder, and its step methods then trigger commands, answer dialogs and click into
 * windows. The steps build on each other, so their order in the test matters: stations are placed
 * before marking, and marking comes before surfaces, scaling and measuring. Marking fills a record
 * of which corner is marked in which photograph and which point number stands for it. The later
 * steps choose photographs by that record, and the check of the DXF file uses it to match point
 * numbers to the scene's corners.
 */
#include "app/frame/reference_photo_chooser.h"
#include "model/layout/camera_layout.h"
#include "model/layout/world_object.h"
#include "model/photos/marked_point.h"
#include "model/photos/photograph.h"
#include "model/points/object_point.h"
#include "model/project/project.h"
#include "photo/marking/photo_point_manager.h"
#include "photo/overlay/display_list.h"
#include "photo/referencing/modal_ref_manager.h"
#include "photo/view/image_view.h"
#include "photo/windows/mdi_photo_view.h"
#include "planning/manual/manual_view.h"
#include "planning/views/layout_edit_view.h"
#include "render/view_points/render_view_point.h"
#include "support/readers/independent_readers.h"
#include "support/scenes/house_pictures.h"
#include "support/widgets/application/running_application.h"
#include "uikit/controls/thumb_wheel.h"
#include "uikit/qt_text.h"
#include "uikit/thumbnails/thumb_group.h"

#include <QDialog>
#include <QImage>
#include <gmock/gmock.h>

#include <map>
#include <set>
#include <sstream>

namespace quintor {
namespace {

using testing::IsEmpty;

constexpr int photoCount = 6;
// Corners are counted from 0 to 9, the same index that the scene's true points, marks, lines and
// surfaces use.
constexpr int cornerCount = 10;
/// Along the ground, from the front gable to the back.
constexpr std::array<int, 2> scaledEdge{0, 5};
// Relative, for it is applied to the ratio of a found length to the true one: an edge of 10 may
// come out between 9.98 and 10.02.
constexpr double tolerance = 0.002;

/// A new user's first project, from the empty program to the exports and back from the file, by input events alone:
/// photographs of the synthetic house, rendered through its true stations, are imported, placed by hand, marked where
/// their corners show, referenced, joined by surfaces, processed, scaled on one edge and measured.
class TheWholeRoad : public ApplicationTest {
protected:
    TheWholeRoad()
    {
        // Clicks land on whole window pixels, so the size of the view limits how closely a mark
        // can meet its corner.
        view.resize(3400, 1400);
        Show(view);
        for (int photo = 0; photo < photoCount; ++photo) {
            const HousePicture rendered = RenderHousePhotograph(scene, photo, 1);
            // The QImage uses the rendered pixels in place without copying them, so `rendered` has
            // to outlive it. Rows need no padding, as four bytes per pixel already keep them
            // aligned to 32 bits.
            const QImage picture(reinterpret_cast<const uchar*>(rendered.pixels.data()), rendered.width,
                                 rendered.height, QImage::Format_RGB32);
            // A constructor cannot use the ASSERT macros, so a failed write throws, which
            // GoogleTest reports as a failure of the test.
            if (!picture.save(PathToQString(folder / FileName(photo)), "JPEG", 92))
                throw std::runtime_error("cannot write the photographs");
        }
    }

    // Photograph 0 is "house 1.jpg". The name also finds the thumbnail, both in the import dialog
    // and in the photo control.
    static std::string FileName(int photo) { return "house " + std::to_string(photo + 1) + ".jpg"; }

    // Starting the project

    void StartTheProject()
    {
        // An expectation has to be registered before the click that opens its dialog, hence the
        // nesting: the Trigger at the end opens "newProject", whose handler announces each further
        // dialog just before it clicks the button for it.
        dialogs.Expect("newProject", [this](QDialog& information) {
            dialogs.Expect("chooseShape", [](QDialog& shapes) {
                // The shape is chosen by its place, the second thumbnail, so this step depends on
                // the order in which the shapes are listed.
                Click(*Find<ThumbGroup>(shapes, "shapes").GetThumbNails().at(1));
                Click(shapes, "ok");
            });
            Click(information, "chooseShape");
            Type(information, "height", QString::number(house::ridgeHeight));
            Type(information, "width", QString::number(house::width));
            Type(information, "depth", QString::number(house::depth));
            // The focal length has to agree with the 50 that the scene is rendered with. The
            // principal point, 18 and 12, is the middle of the 36 by 24 format, whose 3:2
            // proportion is also that of the 1500 by 1000 pixels.
            dialogs.Expect("cameraInfo", [](QDialog& camera) {
                Type(camera, "name", "Fifty");
                Choose(Find(camera, "type"), "Digital");
                Type(camera, "focalLength", "50");
                Type(camera, "formatWidth", "36");
                Type(camera, "formatHeight", "24");
                Type(camera, "principalX", "18");
                Type(camera, "principalY", "12");
                Click(camera, "ok");
            });
            Click(information, "chooseCamera");
            dialogs.Expect("choosePhotos", [this](QDialog& dialog) {
                dialogs.ExpectFile(folder.Path());
                Click(dialog, "changeDirectory");
                // Shift keeps the thumbnails clicked before selected. Later steps rely on the
                // import order: photograph `photo` is expected at that index in the collection and
                // with the number `photo + 1`.
                for (int photo = 0; photo < photoCount; ++photo)
                    Click(Find(dialog, QString::fromStdString(FileName(photo))), QPointF(20, 20), Qt::ShiftModifier);
                Click(dialog, "add");
                Click(dialog, "ok");
            });
            Click(information, "photoImport");
        });
        Trigger(CommandId::NewProject);
        ASSERT_EQ(GetProject().GetPhotoCollection().Count(), photoCount);
    }

    // Placing the stations

    /// Where the scene's origin, the house's centre, stands in the project: at the centre of the shape.
    Point3DDouble ShapeCentre() const
    {
        return GetProject().GetCameraLayout()->GetWorldObject()->GetShape()->GetExtents().GetCentre();
    }

    // The projection is taken from the middle of the view, so half the size is added: in a view
    // 400 pixels wide, a projected x of -50 is pixel 150. The result is rounded to a whole pixel,
    // as a pointer would hit it.
    static QPointF PixelOf(const CameraLayoutEditView& layoutView, const Point3DDouble& point)
    {
        const Point2DDouble projected = layoutView.GetViewPoint()->ProjectToWindow(point, true);
        return QPointF(projected.x() + layoutView.width() / 2, projected.y() + layoutView.height() / 2).toPoint();
    }

    /// "Position..." for the photograph. The user remembers roughly where the photograph was taken, but knows how far
    /// from the house's centre: a click in the top view puts the station short of where it stood, a second click aims
    /// it at the house, a drag in the front view lifts it, and the distance wheel takes it out to the known distance.
    void PlaceStation(int photo)
    {
        Trigger(CommandId::OpenPhotographs);
        QWidget& control = *FindWindow("photoControl");
        Click(Find(control, QString::fromStdString(FileName(photo))), {30, 30});
        Click(control, "position");
        Settle();
        ManualView& window = ActiveWindow<ManualView>();
        // The clicks below mean "put the station here" and "aim it there" in this mode only, so
        // the mode is checked before the first of them.
        ASSERT_EQ(window.GetMode(), ManualViewMode::MoveStation);

        const Point3DDouble centre = ShapeCentre();
        // The scene's coordinates start at the house's centre and the project's do not, so the
        // centre is added to bring the true station into the project.
        const Point3DDouble stood = scene.trueStations[photo].position + centre;
        // Nine tenths of the way out: a station that stood 20 from the centre is first put at 18.
        // The wheel then has to be turned in one direction only.
        const Point3DDouble guessed = centre + (stood - centre) * 0.9;
        CameraLayoutEditView& top = *window.GetEditViews().at(0);
        Click(top, PixelOf(top, guessed));
        MoveTo(top, PixelOf(top, centre));
        Click(top, PixelOf(top, centre));
        // The second click completes the placement, and the window falls back to selecting.
        // Without that, the drag below would not pick up the station.
        ASSERT_EQ(window.GetMode(), ManualViewMode::Select);

        const auto station = GetProject().GetPhotoCollection()[photo]->GetCameraStation();
        ASSERT_TRUE(station);
        CameraLayoutEditView& front = *window.GetEditViews().at(1);
        // The top view cannot give a height, so the drag starts where the station now stands
        // according to the project, not where the test wanted it.
        Drag(front, PixelOf(front, station->GetPosition().values()), PixelOf(front, guessed));

        const double distance = Distance(stood, centre);
        auto& wheel = Find(window.GetStationPanel().DistanceWheel(), "up");
        // The position is read again after every click, and the loop ends at the first one that
        // reaches or passes the known distance. The limit of 100 ends the loop even if the wheel
        // moves nothing, and the check below then reports the photograph.
        for (int step = 0; step < 100 && Distance(station->GetPosition().values(), centre) < distance; ++step)
            Click(wheel);
        // Whole pixels and whole wheel steps make the placement a rough one, so 0.3 is allowed
        // here, far more than the final lengths may be off.
        EXPECT_LT(Distance(station->GetPosition().values(), stood), 0.3) << photo;
        Click(window, "close");
        Settle();
    }

    // Marking and referencing

    MdiPhotoView& OpenPhoto(int photo)
    {
        // A window that is already open is returned as it is. Photograph numbers start at 1, the
        // test's indices at 0.
        for (MdiPhotoView* window : Windows<MdiPhotoView>())
            if (window->GetPhotoView().GetPhotograph()->GetNumber() == photo + 1)
                return *window;
        Trigger(CommandId::OpenPhotographs);
        QWidget& control = *FindWindow("photoControl");
        Click(Find(control, QString::fromStdString(FileName(photo))), {30, 30});
        Click(control, "open");
        Settle();
        // The second call finds the window that the click has just opened.
        return OpenPhoto(photo);
    }

    /// Only these photographs' windows, side by side.
    void ShowOnly(std::initializer_list<int> shown)
    {
        // Windows that are wanted stay open. The others close before the tiling, so that they take
        // no room from the ones shown.
        for (MdiPhotoView* window : Windows<MdiPhotoView>())
            if (std::ranges::find(shown, window->GetPhotoView().GetPhotograph()->GetNumber() - 1) == shown.end())
                window->close();
        Settle();
        for (const int photo : shown)
            OpenPhoto(photo);
        Trigger(CommandId::TileWindows);
        // Zooming follows tiling because the tile decides how large the photograph can be shown.
        Trigger(CommandId::ZoomToFitAll);
    }

    // Opens the photograph first if it has no window yet, so callers need not care.
    MarkPhotoView& PhotoView(int photo) { return OpenPhoto(photo).GetPhotoView(); }

    /// Where the corner shows in the photograph, as the pointer can click it.
    QPointF WindowPointOf(int photo, int corner)
    {
        // The window position depends on the present zoom and tile, so it has to be worked out
        // afresh for each click, after ShowOnly. Rounding moves the point by up to half a window
        // pixel each way.
        const Point2DDouble pixel = CornerPixel(photo, corner);
        return PhotoView(photo).GetImageView()->GetViewport().PhotoPointToWindow({pixel.x(), pixel.y()}).toPoint();
    }

    // Callers ask for corners that are visible or already marked in the photograph; for a pair
    // without a mark in the scene it throws.
    Point2DDouble CornerPixel(int photo, int corner) const
    {
        for (const SceneMark& mark : scene.input.marks)
            if (mark.photo == photo && mark.point == corner)
                return mark.position;
        throw std::runtime_error("no such corner");
    }

    // What the click does depends on the current mode: it places a new mark, references the
    // offered point or adds a corner to a surface.
    void ClickCorner(int photo, int corner)
    {
        Click(PhotoView(photo), WindowPointOf(photo, corner));
        Settle();
    }

    // The click goes to (3, 3), near the window's upper left corner, and so makes the window
    // active without aiming at a corner of the house.
    void Activate(int photo)
    {
        Click(PhotoView(photo), {3, 3});
        Settle();
    }

    // Answers from the test's own record, not from the project, so every mark that is placed has
    // to be followed by NoteMark.
    bool IsMarked(int photo, int corner) const { return marked.contains({photo, corner}); }

    /// The corner of the point that the reference window offers, by the highlight of its mark.
    std::optional<int> OfferedCorner(int reference)
    {
        // The offer is read from the screen state: of the photograph's marks, the one whose
        // display point is highlighted is on offer. Its point's number leads to the corner, which
        // NoteMark must have recorded earlier. No highlight means that nothing is left to offer.
        const DisplayList& list = PhotoView(reference).GetDisplayList();
        for (const auto& mark : GetProject().GetPhotoCollection()[reference]->GetMarkedPoints())
            if (list.FindDisplayPoint(*mark)->HasState(OverlayState::Reference))
                return cornerOfPoint.at(mark->GetObjectPoint()->GetId());
        return std::nullopt;
    }

    /// Remembers which corner the newest mark of the photograph shows.
    void NoteMark(int photo, int corner)
    {
        // The newest mark is the last in the collection, so this has to run straight after the
        // click that placed it. A referenced mark belongs to a known point, whose entry is merely
        // written again; a fresh mark adds an entry.
        const auto& marks = GetProject().GetPhotoCollection()[photo]->GetMarkedPoints();
        ASSERT_GT(marks.Count(), 0);
        marked.insert({photo, corner});
        cornerOfPoint[marks[marks.Count() - 1]->GetObjectPoint()->GetId()] = corner;
    }

    // Selects all marks of the reference photograph and then takes the offers one by one, clicking
    // where the offered corner shows in `photo` or passing it over.
    void ReferenceFrom(int reference, int photo)
    {
        ShowOnly({reference, photo});
        Trigger(CommandId::SelectItems);
        Activate(reference);
        Choose(view.GetReferencePhotoChooser(), QString::fromStdString("Station " + std::to_string(reference + 1)));
        Trigger(CommandId::ReferencePoints);
        // Works on the active window, so the reference has to be active here, and `photo` only
        // afterwards.
        Trigger(CommandId::SelectAll);
        Activate(photo);
        // The reference shows at most cornerCount corners, so there cannot be more offers than
        // that.
        for (int offer = 0; offer < cornerCount; ++offer) {
            const std::optional<int> corner = OfferedCorner(reference);
            if (!corner)
                break;
            // A corner may be hidden in this photograph, or already referenced from a nearer one:
            // if photograph 2 got corner 3 from photograph 1, the offer from photograph 0 is
            // passed over with Escape.
            if (IsCornerVisible(scene, photo, *corner) && !IsMarked(photo, *corner)) {
                ClickCorner(photo, *corner);
                NoteMark(photo, *corner);
            } else {
                PressShortcut(Qt::Key_Escape);
                Settle();
            }
        }
    }

    // Photograph 3, for example, is referenced from 2, then 1, then 0, and only the visible
    // corners that are still unmarked are marked as new points. Photograph 0 has no predecessor,
    // so all its corners are new.
    void MarkAndReference()
    {
        for (int photo = 0; photo < photoCount; ++photo) {
            for (int reference = photo - 1; reference >= 0; --reference)
                ReferenceFrom(reference, photo);
            // New marks wait until every earlier photograph has been used as a reference. Marked
            // sooner, a corner seen before would get a second object point.
            ShowOnly({photo});
            Trigger(CommandId::MarkPoints);
            for (int corner = 0; corner < cornerCount; ++corner)
                if (IsCornerVisible(scene, photo, corner) && !IsMarked(photo, corner)) {
                    ClickCorner(photo, corner);
                    NoteMark(photo, corner);
                }
            if (photo == 1)
                SaveScreenshot(view, "whole_road_marking");
        }
    }

    void CreateSurfaces()
    {
        // Each triangle is made in the first photograph that has all three corners marked, and the
        // break keeps it from being made again in the next. A triangle that no photograph shows
        // whole is left out and not counted.
        for (const auto& triangle : scene.input.surfaces)
            for (int photo = 0; photo < photoCount; ++photo)
                if (std::ranges::all_of(triangle, [&](int corner) { return IsMarked(photo, corner); })) {
                    ShowOnly({photo});
                    // Selecting is switched on first so that the activating click does not count
                    // as a corner. The three clicks after the command are then the surface's
                    // corners.
                    Trigger(CommandId::SelectItems);
                    Activate(photo);
                    Trigger(CommandId::CreateSurfaces);
                    for (const int corner : triangle)
                        ClickCorner(photo, corner);
                    ++surfaces;
                    break;
                }
    }

    // Processing, scaling and measuring

    void Process()
    {
        // The summary opens while the command runs, so its answer has to be registered beforehand.
        dialogs.ExpectAndClick("auditSummary", "ok");
        Trigger(CommandId::Process);
    }

    /// Selects the marks of the corners in the photograph's window, in the mode that the window is in.
    void Select(int photo, std::initializer_list<int> corners)
    {
        ShowOnly({photo});
        Activate(photo);
        // Shift adds each mark to the selection, where a plain click would replace the one before.
        // No command is triggered here, because scaling and measuring keep their own mode while
        // their window is open.
        for (const int corner : corners)
            Click(PhotoView(photo), WindowPointOf(photo, corner), Qt::ShiftModifier);
        Settle();
    }

    /// A photograph that shows both corners.
    int PhotoOf(int first, int second) const
    {
        // The lowest index wins when several photographs show both corners.
        for (int photo = 0; photo < photoCount; ++photo)
            if (IsMarked(photo, first) && IsMarked(photo, second))
                return photo;
        throw std::runtime_error("no photograph shows both corners");
    }

    /// The length of each of the house's edges, as Measure shows it.
    std::vector<std::string> MeasureEdges()
    {
        // Measure wants a photograph to pick the points on.
        ShowOnly({0});
        Trigger(CommandId::Measure);
        QWidget& measure = Window("measure");
        EXPECT_EQ(TextOf(measure, "scaleStatus"), "Scaled");
        std::vector<std::string> lengths;
        // The measuring window stays open for all edges; selecting two other points changes the
        // distance that it shows.
        for (const auto& [first, second] : scene.input.lines) {
            Select(PhotoOf(first, second), {first, second});
            lengths.push_back(TextOf(measure, "distance"));
        }
        Click(measure, "close");
        return lengths;
    }

    /// The positions that the DXF file's point numbers stand at.
    static std::map<int, Point3DDouble> PointsById(const Listing& listing)
    {
        std::map<int, Point3DDouble> points;
        for (const std::string& line : listing) {
            std::istringstream words(line);
            std::string kind, layer;
            char bracket = 0;
            Point3DDouble at;
            int id = 0;
            // Reads a line such as "TEXT Ids (0 0 0) 1 height 0.04": kind, layer, bracket, three
            // coordinates, bracket, number. Other kinds fail at a missing or unreadable number, or
            // at the comparison with TEXT.
            if (words >> kind >> layer >> bracket >> at.x() >> at.y() >> at.z() >> bracket >> id && kind == "TEXT")
                points[id] = at;
        }
        return points;
    }

    // Lengths do not depend on where the project puts its origin or axes, so they can be compared
    // without aligning it to the scene.
    double TrueLength(const std::array<int, 2>& edge) const
    {
        return Distance(scene.truePoints[edge[0]], scene.truePoints[edge[1]]);
    }

    // Throws the missing name instead of handing on a null pointer that the next click would
    // follow.
    static QWidget& Window(const QString& name)
    {
        if (QWidget* window = FindWindow(name))
            return *window;
        throw std::runtime_error(name.toStdString() + " is not shown");
    }

    // As a member, the scene is ready before the constructor's body renders the photographs from
    // it.
    SyntheticScene scene = MakeScene({.object = SceneObject::House,
                                      .photos = photoCount,
                                      .camera = {.focalLength = 50.0},
                                      .imageWidth = 1500,
                                      .imageHeight = 1000});
    std::set<std::pair<int, int>> marked; ///< Photograph and corner.
    std::map<int, int> cornerOfPoint;     ///< By the point's number.
    // Counts the triangles that were clicked; the project, the VRML file and the reopened project
    // have to show the same number.
    int surfaces = 0;
};

TEST_F(TheWholeRoad, FromTheEmptyProgramToTheExportsAndBackFromTheFile)
{
    StartTheProject();
    for (int photo = 0; photo < photoCount; ++photo)
        PlaceStation(photo);
    MarkAndReference();
    // A corner that was marked anew instead of referenced would raise this count above ten.
    EXPECT_EQ(GetProject().GetObjectPointCollection().Count(), cornerCount);
    CreateSurfaces();
    EXPECT_EQ(GetProject().GetFeatureCollection().Count(), surfaces);

    Process();
    ASSERT_TRUE(GetProject().GetProcessed());
    EXPECT_THAT(messages.TakeIds(), testing::ElementsAre(341, 343)); // no saving first

    // The true edge has to be exactly as long as the distance typed below, or all later
    // comparisons would be off by the same factor.
    ASSERT_DOUBLE_EQ(TrueLength(scaledEdge), house::depth);
    Trigger(CommandId::ScaleRotate);
    QWidget& scale = Window("scaleRotate");
    Click(scale, "scaleOnly");
    // The two points have to be selected before "defineScale", which takes them as the ends of the
    // distance.
    Select(PhotoOf(scaledEdge[0], scaledEdge[1]), {scaledEdge[0], scaledEdge[1]});
    Click(scale, "defineScale");
    Type(scale, "distance", QString::number(house::depth));
    Click(scale, "ok");

    const std::vector<std::string> measured = MeasureEdges();
    // The texts follow the order of the scene's lines, so one index serves both. A length of
    // 10.015 for a true 10 gives 1.0015 and passes; 10.03 fails.
    for (std::size_t i = 0; i < measured.size(); ++i)
        EXPECT_NEAR(std::stod(measured[i]) / TrueLength(scene.input.lines[i]), 1.0, tolerance) << measured[i];

    dialogs.Expect("exportDxf", [](QDialog& dialog) {
        // The point numbers are switched on because they are the link from the file's positions
        // back to the corners.
        Click(dialog, "pointIds");
        Click(dialog, "ok");
    });
    dialogs.ExpectFile(folder / "house.dxf");
    Trigger(CommandId::ExportDXF);
    const std::map<int, Point3DDouble> exported = PointsById(ReadWithEzdxf({folder / "house.dxf"}).at(0));
    // Checked before `corners` is filled, as a missing point would leave its entry at no position
    // from the file.
    ASSERT_EQ(exported.size(), static_cast<std::size_t>(cornerCount));
    std::vector<Point3DDouble> corners(cornerCount);
    for (const auto& [id, position] : exported)
        corners.at(cornerOfPoint.at(id)) = position;
    // Only a scale was defined, so the axes are not those of the scene: lengths can be compared,
    // coordinates cannot.
    for (const auto& edge : scene.input.lines)
        EXPECT_NEAR(Distance(corners[edge[0]], corners[edge[1]]) / TrueLength(edge), 1.0, tolerance)
            << edge[0] << "-" << edge[1];

    dialogs.ExpectAndClick("exportVrml", "ok");
    dialogs.ExpectFile(folder / "house.wrl");
    Trigger(CommandId::ExportVRML);
    const Listing model = ReadWithCoin({folder / "house.wrl"}).at(0);
    EXPECT_EQ(std::ranges::count_if(model, [](const std::string& line) { return line.starts_with("face "); }),
              surfaces);
    EXPECT_THAT(messages.TakeIds(), IsEmpty());

    dialogs.ExpectFile(folder / "house.qnp");
    Trigger(CommandId::Save);
    // Taken before the file is opened, which replaces the project. The comparison below is exact,
    // so saving may not round the coordinates.
    const std::vector<Point3DDouble> solved = PointPositions(GetProject());
    OpenFile(folder / "house.qnp");
    EXPECT_FALSE(view.IsModified());
    EXPECT_TRUE(GetProject().GetProcessed());
    EXPECT_EQ(PointPositions(GetProject()), solved);
    EXPECT_EQ(GetProject().GetFeatureCollection().Count(), surfaces);
    // The test's record of marks still fits the reopened project, provided that photographs and
    // marks come back with it, which this run through the windows shows.
    EXPECT_EQ(MeasureEdges(), measured);
    EXPECT_THAT(messages.TakeIds(), IsEmpty());
}

} // namespace
} // namespace quintor
