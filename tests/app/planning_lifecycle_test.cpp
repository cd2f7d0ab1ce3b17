/*
 * Keeps one planning window open while the project under it is processed, loses links and
 * photographs, and has its stations deleted and restored. After each change the window's render
 * store is compared with the layout of the current project, which processing replaces.
 */
#include "model/cameras/camera_station.h"
#include "model/layout/camera_layout.h"
#include "model/photos/photograph.h"
#include "model/project/point_manager.h"
#include "model/project/project.h"
#include "planning/store/layout_render_store.h"
#include "planning/windows/planning_view.h"
#include "support/scenes/synthetic_scene.h"
#include "support/widgets/application/running_application.h"
#include "support/widgets/blank_photographs.h"

#include <gmock/gmock.h>

namespace quintor {
namespace {

using testing::ElementsAre;

/// The planning window stays open while the project is processed, its photographs lose their stations and one of
/// them leaves the project.
class PlanningLifecycleTest : public ApplicationTest {
protected:
    // The pictures are written before the project is moved into the application; scene.project is
    // empty afterwards, so tests must go through GetProject().
    PlanningLifecycleTest()
    {
        WriteBlankPictures(*scene.project);
        Open(std::move(scene.project));
        Trigger(CommandId::OpenPlanning);
        Trigger(CommandId::SelectAll);
    }

    PlanningView& Window() const { return *Windows<PlanningView>().at(0); }

    /// Every station of the layout, and no other, has its symbol.
    void ExpectShowsLayout() const
    {
        const LayoutRenderStore& store = *Window().GetRenderStore();
        EXPECT_EQ(store.GetCameraLayout(), GetProject().GetCameraLayout());
        for (const auto& station : GetProject().GetCameraLayout()->GetStations())
            EXPECT_TRUE(store.HasSymbol(*station));
        // The loop finds missing symbols, this count finds leftovers: four stations must give five
        // meshes, one of which belongs to no station.
        EXPECT_EQ(store.GetRenderList().GetMeshList().size(),
                  GetProject().GetCameraLayout()->GetStations().Count() + 1U);
    }

    SyntheticScene scene = MakeScene(
        {.size = 2.5, .photos = 4, .points = 20, .imageWidth = 900, .imageHeight = 600, .imageFolder = folder.Path()});
};

TEST_F(PlanningLifecycleTest, TheWindowFollowsProcessingDeassigningAndRemoving)
{
    // The constructor's SelectAll brought up the view finder, so its absence after processing
    // shows that the selection was dropped.
    ASSERT_NE(Window().GetViewFinder(), nullptr);
    dialogs.ExpectAndClick("auditSummary", "ok");
    Trigger(CommandId::Process);
    EXPECT_THAT(messages.TakeIds(), ElementsAre(343));
    ASSERT_EQ(Windows<PlanningView>().size(), 1U);
    ExpectShowsLayout();
    // The selection belonged to the scene of the previous project.
    EXPECT_EQ(Window().GetViewFinder(), nullptr);

    Trigger(CommandId::SelectAll);
    const auto photograph = GetProject().GetPhotoCollection()[0];
    const auto station = photograph->GetCameraStation();
    view.ClearChanges();
    // The link is held at both ends, so both are cleared before the window is checked.
    station->SetPhotograph(nullptr);
    photograph->SetCameraStation(nullptr, true);
    Settle();
    ExpectShowsLayout();

    PointManager(view.GetProject()).RemovePhotograph(*GetProject().GetPhotoCollection()[1]);
    Settle();
    ExpectShowsLayout();

    // Removing a photograph may have changed the selection, so it is made again before the
    // deletion.
    Trigger(CommandId::SelectAll);
    Trigger(CommandId::DeleteSelection);
    EXPECT_TRUE(GetProject().GetCameraLayout()->GetStations().IsEmpty());
    EXPECT_EQ(Window().GetViewFinder(), nullptr);
    Trigger(CommandId::Undo);
    // Undo has to bring back the symbols along with the stations.
    ExpectShowsLayout();
    EXPECT_EQ(Window().GetEditMode(), EditMode::None);

    Window().close();
    Settle();
    EXPECT_TRUE(Windows<PlanningView>().empty());
}

} // namespace
} // namespace quintor
