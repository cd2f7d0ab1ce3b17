/*
 * Checks that the 3D viewer shows the points of the project, and keeps doing so through edits,
 * processing, undo and camera changes. The fixture opens a processed scene, and its helpers add or
 * delete points by way of marks on the photographs. ExpectShown then compares the list of meshes
 * in the viewer with the current points. Most tests therefore change the project first and look at
 * the viewer afterwards.
 */
#include "model/cameras/camera.h"
#include "model/project/point_manager.h"
#include "model/project/project.h"
#include "render/scene/render_store.h"
#include "render/viewer/mdi_project_view.h"
#include "render/viewer/project_viewer.h"
#include "support/scenes/synthetic_scene.h"
#include "support/widgets/application/running_application.h"

#include <QDialog>
#include <gmock/gmock.h>

#include <functional>

namespace quintor {
namespace {

class ViewerCommandsTest : public ApplicationTest {
protected:
    ViewerCommandsTest()
    {
        SceneOptions options;
        // ExpectShown reads an approximate position from every point, which the processed scene
        // provides.
        options.processed = true;
        Open(MakeScene(options).project);
    }

    /// Marks a new point beside an existing one, on all of its photographs.
    void AddPointNear(const ObjectPoint& neighbour) const
    {
        const PointManager manager(view.GetProject());
        manager.ClearChanges();
        // Null for the first mark, which makes AddMark create a point. Each later call passes that
        // point back in, so all the marks belong to one new point.
        std::shared_ptr<ObjectPoint> point;
        for (const auto& mark : neighbour.GetMarkedPoints()) {
            // Two pixels off in every photograph, so the rays still meet close to the neighbour.
            const Point2DDouble pixel = mark->GetImagePosition().values() + Point2DDouble(0.0, 2.0);
            point = manager.AddMark(*mark->GetPhotograph(), pixel, point)->GetObjectPoint();
        }
    }

    void DeletePoint(const ObjectPoint& point) const
    {
        for (const auto& mark : point.GetMarkedPoints())
            mark->GetPhotograph()->RemoveMarkedPoint(*mark);
        view.ClearChanges();
    }

    /// The scene must hold one marker for each point, where that point is.
    void ExpectShown(const MdiProjectView& window, std::size_t pointCount) const
    {
        // The count catches markers left over from deleted points, and the search below catches
        // points whose marker is missing or in the wrong place.
        const RenderList& scene = window.GetViewer().GetRenderStore().GetRenderList();
        EXPECT_EQ(scene.GetMeshList().size(), pointCount);
        for (const auto& point : GetProject().GetObjectPointCollection()) {
            // Meshes are stored in the coordinates of the renderer, so the model position has to
            // go through the mapping of the scene first.
            const Point3DDouble position = scene.GetMapping().ToRenderer(point->GetApproximation().value().values());
            EXPECT_TRUE(scene.GetMeshList().FindMeshAt(ToRenderPoint(position))) << point->GetId();
        }
    }
};

TEST_F(ViewerCommandsTest, AViewerOpensAndFollowsTheModes)
{
    Trigger(CommandId::Open3DViewer);
    auto& window = ActiveWindow<MdiProjectView>();
    ExpectShown(window, 40);
    // Serves as the reference for both checks: a click with the zoom-out tool leaves three
    // quarters of it, and fitting restores it.
    const double fitted = window.GetViewer().GetViewPoint().GetZoom();

    Trigger(CommandId::ZoomOut);
    Click(*window.GetViewer().viewport(), {30, 30});
    EXPECT_NEAR(window.GetViewer().GetViewPoint().GetZoom(), 0.75 * fitted, 1e-4);
    Trigger(CommandId::ZoomToFit);
    EXPECT_NEAR(window.GetViewer().GetViewPoint().GetZoom(), fitted, 1e-4);
    SaveScreenshot(view, "viewer_window");
}

TEST_F(ViewerCommandsTest, AMinimisedViewerCatchesUpWithEditsAndProcessing)
{
    Trigger(CommandId::Open3DViewer);
    auto& window = ActiveWindow<MdiProjectView>();
    window.showMinimized();
    for (int index = 0; index < 20; ++index)
        AddPointNear(*GetProject().GetObjectPointCollection()[index]);
    // The scene starts with 40 points and 20 are added, so index 45 is one of the new ones and 59
    // remain.
    DeletePoint(*GetProject().GetObjectPointCollection()[45]);
    // While minimised, the viewer still holds the 40 meshes from before the edits.
    EXPECT_EQ(window.GetViewer().GetRenderStore().GetRenderList().GetMeshList().size(), 40U);

    // Expires only when nothing owns the old project any more, so a viewer that kept a share of it
    // would be noticed.
    const std::weak_ptr<Project> unprocessed = view.GetProject();
    view.SetProject(GetProject().CopyThroughArchive());
    EXPECT_TRUE(unprocessed.expired());
    window.showNormal();
    ExpectShown(window, 59);

    // Index 58 is the last of the 59 points. The mark moves far enough to shift the point, and the
    // marker has to follow at once, then go back with the undo.
    const auto mark = GetProject().GetObjectPointCollection()[58]->GetMarkedPoints().front();
    mark->SetImagePosition(mark->GetImagePosition() + Point2DRandom(Point2DDouble(0.0, 15.0)));
    ExpectShown(window, 59);
    Trigger(CommandId::Undo);
    ExpectShown(window, 59);
}

// The photographs keep their own camera until a dialog hands them the layout's.
TEST_F(ViewerCommandsTest, ACameraFromTheDialogsMovesThePointsThatAViewerShows)
{
    // Calling this only queues the answer for the camera dialog. In the second road it is called
    // inside the outer handler, just before the click that opens the camera dialog.
    const auto okCamera = [this] { dialogs.Expect("cameraInfo", [](QDialog& camera) { Click(camera, "ok"); }); };
    const std::pair<CommandId, std::function<void()>> roads[] = {
        {CommandId::LoadSaveCamera, okCamera},
        {CommandId::ProjectInformation,
         [&] {
             dialogs.Expect("newProject", [&](QDialog& information) {
                 okCamera();
                 Click(information, "chooseCamera");
                 Click(information, "ok");
             });
         }},
    };
    for (const auto& [command, answerDialogs] : roads) {
        Open(MakeScene({.points = 10, .processed = true}).project);
        const auto shorter = std::make_shared<Camera>();
        shorter->CopyCamera(*GetProject().GetDefaultCamera());
        shorter->SetFocalLength(RandomVariable(30.0), CameraUnit::Millimetres);
        GetProject().SetDefaultCamera(shorter);
        Trigger(CommandId::Open3DViewer);
        // A copy of the numbers, since the point itself is moved by the command below.
        const Point3DDouble solved = GetProject().GetObjectPointCollection()[0]->GetPosition().values();

        answerDialogs();
        Trigger(command);
        // Every point must lie where its rays meet with the new camera. The check that follows
        // makes sure that this is a different place from before.
        for (const auto& point : GetProject().GetObjectPointCollection())
            EXPECT_LT(
                Distance(point->GetApproximation().value().values(), point->ComputeRayIntersection().value().position),
                1e-12);
        EXPECT_GT(Distance(GetProject().GetObjectPointCollection()[0]->GetPosition().values(), solved), 0.1);
        ExpectShown(ActiveWindow<MdiProjectView>(), 10);
    }
}

TEST_F(ViewerCommandsTest, AStoppedBuildOpensNoWindow)
{
    ScriptedProgress progress;
    // The build is stopped when it reaches the task titled "Points", halfway through opening the
    // viewer, so no unfinished window may remain.
    progress.quitWhen = [](const Progress& task) { return task.GetTitle() == "Points"; };
    Trigger(CommandId::Open3DViewer);
    EXPECT_THAT(messages.TakeIds(), testing::ElementsAre(620));
    EXPECT_TRUE(Windows().empty());
}

} // namespace
} // namespace quintor
