/*
 * Processes a synthetic project in the running application and checks what becomes of the model,
 * the messages and the open windows. The fixture moves three points to known corners, so lengths
 * and areas can be worked out by hand, and keeps the true positions for comparison. Processing
 * that succeeds puts a new project in place of the old, so tests fetch project, marks and views
 * again through the helpers. Audit, scale and measuring dialogs stay open beside the photographs
 * and are driven through clicks on marks.
 */
#include "model/photos/marked_point.h"
#include "model/project/project.h"
#include "photo/overlay/display_list.h"
#include "photo/view/image_view.h"
#include "photo/windows/mdi_photo_view.h"
#include "render/viewer/mdi_project_view.h"
#include "render/viewer/project_viewer.h"
#include "support/scenes/similarity_fit.h"
#include "support/scenes/synthetic_scene.h"
#include "support/widgets/application/running_application.h"
#include "support/widgets/blank_photographs.h"
#include "uikit/guard.h"
#include "uikit/progress/progress_monitor.h"

#include <QDialog>
#include <gmock/gmock.h>

namespace quintor {
namespace {

using testing::ElementsAre;

/// Four photographs of a cloud of points, of which the first three are corners of a unit square.
class ProcessingTest : public ApplicationTest {
protected:
    ProcessingTest()
    {
        // Points 1, 2 and 3 form a right angle at point 1 with legs of length 1, so their triangle
        // has an area of 0.5 before scaling.
        const Point3DDouble corners[] = {{-0.5, 0, -0.5}, {0.5, 0, -0.5}, {-0.5, 0, 0.5}};
        for (int i = 0; i < 3; ++i)
            MovePoint(i, corners[i]);
        WriteBlankPictures(*scene.project);
        Open(scene.project);
    }

    void MovePoint(int index, const Point3DDouble& place)
    {
        // The truth moves along with the marks, or the comparison after processing would measure
        // the shift as an error.
        scene.truePoints[index] = place;
        const auto point = scene.project->GetObjectPointCollection()[index];
        Point3DRandom position;
        position.setValues(place);
        for (const auto& mark : point->GetMarkedPoints()) {
            point->SetApproximation(position);
            // Starts from the mark's present position, so only the coordinates are replaced and
            // whatever else it carries stays.
            Point2DRandom pixel = mark->GetImagePosition();
            // Projects the place just set as the approximation. The result is dereferenced
            // unchecked, so the new place must be visible on every photograph that has a mark of
            // it.
            pixel.setValues(*point->ProjectOntoPhoto(*mark->GetPhotograph()));
            mark->SetImagePosition(pixel);
        }
    }

    // The photographs are open before processing, so their windows live through the change of
    // project. Taking the ids leaves an empty list for the test, and the first photograph ends up
    // in front for commands that act on the active window.
    void ProcessAndOpenWindows()
    {
        Trigger(CommandId::OpenAllPhotos);
        Process();
        EXPECT_THAT(messages.TakeIds(), ElementsAre(343));
        Trigger(CommandId::Open3DViewer);
        view.BringToFront(Windows<MdiPhotoView>().front());
    }

    void Process()
    {
        // Must come before the command, which shows the summary while it runs.
        dialogs.ExpectAndClick("auditSummary", "ok");
        Trigger(CommandId::Process);
    }

    MarkPhotoView& Photo() const { return Windows<MdiPhotoView>().front()->GetPhotoView(); }

    std::shared_ptr<MarkedPoint> MarkOf(int id, const MarkPhotoView& photo) const
    {
        return GetProject().FindObjectPointById(id)->GetMarkedPointOnPhoto(*photo.GetPhotograph());
    }

    QPointF PlaceOf(int id, const MarkPhotoView& photo) const
    {
        const Point2DDouble pixel = MarkOf(id, photo)->GetImagePosition().values();
        // Depends on the zoom and scroll of the moment, so ask again after either has changed.
        return photo.GetImageView()->GetViewport().PhotoPointToWindow({pixel.x(), pixel.y()});
    }

    void Select(const std::vector<int>& ids, MarkPhotoView& photo) const
    {
        // A plain click near the corner clears the old selection; the clicks with Shift then add
        // one mark after another.
        Click(photo, {2, 2});
        for (const int id : ids)
            Click(photo, PlaceOf(id, photo), Qt::ShiftModifier);
        Settle();
    }

    void Select(const std::vector<int>& ids) const { Select(ids, Photo()); }

    bool IsOnlyHighlight(int id, OverlayState state) const
    {
        // The bounds enclose everything drawn in that state. A second highlight elsewhere would
        // stretch them, so a box under 40 pixels that contains the mark means that it is the only
        // one.
        const QRect bounds = Photo().GetDisplayList().GetBoundsOfState(state);
        return bounds.contains(PlaceOf(id, Photo()).toPoint()) && std::max(bounds.width(), bounds.height()) < 40;
    }

    ProjectViewer& Viewer() const { return Windows<MdiProjectView>().front()->GetViewer(); }
    QImage ViewerPicture() const { return Viewer().grab().toImage(); }

    static QWidget& Window(const QString& name)
    {
        if (QWidget* window = FindWindow(name))
            return *window;
        // Stops the test with the name of the window instead of handing out a null reference.
        throw std::runtime_error(name.toStdString() + " is not shown");
    }

    SyntheticScene scene = MakeScene({.size = 2.5,
                                      .photos = 4,
                                      .points = 20,
                                      .lines = 12,
                                      .imageWidth = 900,
                                      .imageHeight = 600,
                                      .imageFolder = folder.Path()});
};

TEST_F(ProcessingTest, SuccessPutsTheSolvedModelIntoEveryWindow)
{
    ProcessAndOpenWindows();
    // Watches the project made by the first run. The fixture still owns the original one, which
    // therefore could not expire.
    const std::weak_ptr<Project> replaced = view.GetProject();
    Process();
    // The first run left the project modified, and 341 comes ahead of the result in such a case; a
    // run from an unmodified project gives 343 alone.
    EXPECT_THAT(messages.ids, ElementsAre(341, 343));
    EXPECT_TRUE(replaced.expired());
    EXPECT_TRUE(GetProject().GetProcessed() && view.IsModified());
    // The solved model may differ from the truth in place, turn and scale, so it is fitted before
    // the distances are taken.
    EXPECT_LT(RmsDistanceAfterFit(PointPositions(GetProject()), scene.truePoints), 1e-4);
    EXPECT_EQ(Window("valueGraph").windowTitle(), "Total Error :log. scale");

    ASSERT_EQ(Windows<MdiPhotoView>().size(), 4U);
    for (const MdiPhotoView* window : Windows<MdiPhotoView>())
        EXPECT_TRUE(GetProject().GetPhotoCollection().Contains(window->GetPhotoView().GetPhotograph().get()));
    const QImage solved = ViewerPicture();
    FeatureCollection& features = GetProject().GetFeatureCollection();
    // Changing the new project must alter the viewer's picture, which shows that the viewer no
    // longer draws the old one.
    features.RemoveObject(features[0].get());
    Settle();
    EXPECT_NE(ViewerPicture(), solved);
}

TEST_F(ProcessingTest, FailureLeavesTheCoordinatesUntouched)
{
    // Puts all marks of a photograph on one spot, which leaves nothing to solve the geometry from.
    for (const auto& photograph : GetProject().GetPhotoCollection())
        for (const auto& mark : photograph->GetMarkedPoints())
            mark->SetImagePosition(photograph->GetMarkedPoints()[0]->GetImagePosition());
    const auto stations = StationPositions(GetProject());
    const auto points = PointPositions(GetProject());
    Process();
    EXPECT_THAT(messages.ids, ElementsAre(341, 345));
    EXPECT_FALSE(GetProject().GetProcessed());
    EXPECT_EQ(StationPositions(GetProject()), stations);
    EXPECT_EQ(PointPositions(GetProject()), points);
}

TEST_F(ProcessingTest, OnlyASolutionMakesTheProjectUnsaved)
{
    dialogs.ExpectAndClick("auditSummary", "cancel");
    Trigger(CommandId::Process);
    // A cancelled summary means no run, so nothing may count as changed.
    EXPECT_FALSE(view.IsModified());

    for (const auto& photograph : GetProject().GetPhotoCollection())
        for (const auto& mark : photograph->GetMarkedPoints())
            mark->SetImagePosition(photograph->GetMarkedPoints()[0]->GetImagePosition());
    view.GetChangeAgent().ClearModified(); // As if these marks had been saved.
    Process();
    EXPECT_THAT(messages.TakeIds(), ElementsAre(345));
    EXPECT_FALSE(view.IsModified());
}

TEST_F(ProcessingTest, QuittingInTheProgressDialogDoesTheSame)
{
    std::chrono::steady_clock::time_point time;
    std::chrono::seconds tick{0};
    // Every reading moves this clock on by the current tick. It stands still until the summary is
    // accepted and then gains a second per reading, so the run seems slow without any waiting.
    ProgressMonitor slowMonitor([&] { return time += tick; });
    slowMonitor.SetAppView(&view);
    slowMonitor.SetOwnerHook([this](bool closed) {
        if (!closed)
            Later(&view, [] { Click(Window("progressDialog"), "quit"); });
    });
    dialogs.Expect("auditSummary", [&](QDialog& summary) {
        tick = std::chrono::seconds(1);
        Click(summary, "ok");
    });
    // Answers the question that follows the click on quit; afterwards the run ends with 345, just
    // like a failed one.
    messages.answers = {Answer::Yes};
    const auto points = PointPositions(GetProject());
    Trigger(CommandId::Process);
    EXPECT_THAT(messages.ids, ElementsAre(457, 345));
    EXPECT_FALSE(GetProject().GetProcessed());
    EXPECT_EQ(PointPositions(GetProject()), points);
}

TEST_F(ProcessingTest, ThePointAuditFindsAWrongReferenceAndForbidsEditing)
{
    ProcessAndOpenWindows();
    // Point 3 now has a badly wrong mark on this photograph, so sorting with the largest first
    // must begin with it.
    MarkOf(3, Photo())->SetImagePosition(MarkOf(2, Photo())->GetImagePosition());
    Trigger(CommandId::PointAuditAll);
    QWidget& audit = Window("pointAudit");
    // Leaves the photograph and comes back, as the highlight must follow the window in front.
    view.BringToFront(Windows<MdiPhotoView>().back());
    view.BringToFront(Windows<MdiPhotoView>().front());
    EXPECT_TRUE(IsOnlyHighlight(1, OverlayState::Reference));
    for (const char* button : {"sort", "by tightness", "by largest first", "start"})
        Click(audit, button);
    EXPECT_EQ(TextOf(audit, "id"), "3");
    EXPECT_TRUE(IsOnlyHighlight(3, OverlayState::Reference));

    // Zooms in on the top left corner so far that the next point may be out of sight; the audit
    // has to scroll to it.
    for (int step = 0; step < 6; ++step)
        Photo().ZoomIn({0, 0});
    Click(audit, "next");
    const int following = std::stoi(TextOf(audit, "id"));
    EXPECT_TRUE(following != 3 && IsOnlyHighlight(following, OverlayState::Reference));
    EXPECT_TRUE(Photo().GetImageView()->rect().contains(PlaceOf(following, Photo()).toPoint()));
    SaveScreenshot(view, "point_audit_windows");

    Photo().SelectAll();
    PressShortcut(Qt::Key_Delete);
    // All 20 marks are still there: the deletion is refused while the audit is open.
    EXPECT_EQ(Photo().GetPhotograph()->GetMarkedPoints().Count(), 20);
    EXPECT_FALSE(IsEnabled(CommandId::Process));

    Click(audit, "close");
    Settle();
    EXPECT_TRUE(Photo().GetDisplayList().GetBoundsOfState(OverlayState::Reference).isEmpty());
    EXPECT_TRUE(IsEnabled(CommandId::Process));
}

TEST_F(ProcessingTest, AScaledEdgeGivesLengthsAndAreas)
{
    ProcessAndOpenWindows();
    Trigger(CommandId::ScaleRotate);
    QWidget& scale = Window("scaleRotate");
    Click(scale, "scaleOnly");
    Select({1, 2});
    Click(scale, "defineScale");
    Type(scale, "distance", "10 ft");
    Click(scale, "ok");

    Trigger(CommandId::Measure);
    // Given twice on purpose: the second command must leave the window usable.
    Trigger(CommandId::Measure);
    QWidget& measure = Window("measure");
    Select({1, 2});
    // Ten feet are 3.048 m, and the result is shown in metres although the length was typed in
    // feet.
    EXPECT_EQ(TextOf(measure, "distance"), "3.0480");
    EXPECT_EQ(TextOf(measure, "scaleStatus"), "Scaled");
    Select({1, 2, 3});
    // Half of 3.048 x 3.048, which is 9.290304 / 2 = 4.645152.
    EXPECT_EQ(TextOf(measure, "area"), "4.645152");

    Process();
    EXPECT_FALSE(measure.isVisible() || scale.isVisible());
    Trigger(CommandId::Measure);
    Select({1, 3});
    // The other leg has the same length, so the scale still holds in the new project.
    EXPECT_EQ(TextOf(measure, "distance"), "3.0480");
    Click(measure, "close");
    EXPECT_TRUE(IsPressed(CommandId::SelectItems));
}

TEST_F(ProcessingTest, AThreePointDefinitionTurnsTheViewerAndCountsAsAChangeEvenAfterASave)
{
    ProcessAndOpenWindows();
    Trigger(CommandId::ScaleRotate);
    Click(Window("scaleRotate"), "threePoint");
    QWidget& dialog = Window("threePointDialog");
    const char* const targets[] = {"0", "0", "0", "0", "2", "0", "2", "0", "0"};
    // Builds the field names from the index: i = 4 gives "y2" and i = 6 gives "x3", each of which
    // gets a "2".
    for (int i = 0; i < 9; ++i)
        Type(dialog, QChar('x' + i % 3) + QString::number(i / 3 + 1), targets[i]);
    for (int id = 1; id <= 3; ++id) {
        Select({id});
        Click(dialog, "define" + QString::number(id));
    }
    dialogs.ExpectFile(folder / "site.qnp");
    // Saved before the definition is accepted, so only the definition can be what makes the
    // closing ask.
    Trigger(CommandId::SaveAs);

    Viewer().SetOptions({.showScaleRotation = true});
    const QImage before = ViewerPicture();
    Click(dialog, "ok");
    Settle();
    EXPECT_NE(ViewerPicture(), before);

    messages.TakeIds();
    messages.answers = {Answer::Cancel};
    // Cancel keeps the application open, and the question itself proves that the project counts as
    // modified.
    EXPECT_FALSE(view.close());
    EXPECT_THAT(messages.ids, ElementsAre(330));
}

TEST_F(ProcessingTest, WindowsAndDialogsSurviveReprocessingDeletionAndClosing)
{
    ProcessAndOpenWindows();
    Trigger(CommandId::ScaleRotate);
    Trigger(CommandId::Measure);
    Process();
    Process();

    Click(Window("scaleRotate"), "scaleOnly");
    Click(Window("scaleRotate"), "threePoint");
    Click(Window("threePointDialog"), "scaleOnly");
    Select({1, 2});
    Click(Window("scaleRotate"), "defineScale");
    for (MdiPhotoView* window : Windows<MdiPhotoView>()) {
        // The deletion acts on the window in front, so each photograph is brought there first.
        view.BringToFront(window);
        Select({1}, window->GetPhotoView());
        Trigger(CommandId::DeleteSelection);
    }
    messages.TakeIds();
    // Point 1 has lost its marks since the scale was defined with it, so accepting must end in a
    // message and not in the use of a deleted point.
    Click(Window("scaleRotate"), "ok");
    EXPECT_THAT(messages.ids, ElementsAre(509));

    Trigger(CommandId::PointAuditAll);
    EXPECT_NE(FindWindow("pointAudit"), nullptr);
    EXPECT_TRUE(view.close());
    Settle();
    // The audit is a window of its own and has to go when the main window closes.
    EXPECT_EQ(FindWindow("pointAudit"), nullptr);
}

} // namespace
} // namespace quintor
