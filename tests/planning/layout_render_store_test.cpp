/*
 * Checks the scenes built from a camera layout: which objects have a symbol, what is selected, and
 * the scale that fits the scene to the view. The fixture makes a project with a shape of 2 x 3 x
 * 1, and tests add stations aimed at the origin before they build a store. A later change to the
 * layout is followed by Rebuild, which has to carry the selection over. The marker of the centre
 * point is tested separately, without a layout.
 */
#include "model/cameras/camera_station.h"
#include "model/layout/camera_layout.h"
#include "model/layout/restriction_plane.h"
#include "model/layout/world_object.h"
#include "model/project/project.h"
#include "planning/store/center_point.h"
#include "planning/store/layout_render_store.h"
#include "support/scenes/scene.h"

#include <gmock/gmock.h>

namespace quintor {
namespace {

class LayoutRenderStoreTest : public testing::Test {
protected:
    CameraLayout& Layout() const { return *project->GetCameraLayout(); }
    std::shared_ptr<CameraStation> AddStationAt(const Point3DDouble& position) const
    {
        const auto station = Layout().AddNewStation(project->GetDefaultCamera());
        station->SetPositionAndTarget(Point3DRandom(position), {0, 0, 0});
        return station;
    }

    std::shared_ptr<Project> project = BuildProject({.size = {2.0, 3.0, 1.0}, .camera = {.focalLength = 50.0}});
};

TEST_F(LayoutRenderStoreTest, ALayoutWithoutStationsIsFramedByThreeTimesItsShape)
{
    const LayoutRenderStore store(project->GetCameraLayout());
    // The longest side of the shape is 3, and three times that is the 9 in the divisor.
    EXPECT_DOUBLE_EQ(store.GetRenderList().GetScale(), 250000.0 / 9.0);
    EXPECT_FALSE(store.HasStations());
}

TEST_F(LayoutRenderStoreTest, TheSingleStationSceneSpansTheOriginTheStationAndTheShape)
{
    // Not quite the origin, because the station is aimed at the origin and needs a direction to
    // look in.
    const auto near = AddStationAt({1e-9, 0, 0});
    // Belongs to the layout but not to the scene of a single station: if it counted, the scale
    // below would be far smaller.
    AddStationAt({40, 0, 0});
    // A station at the origin would otherwise give a box without size, and so an enormous scale.
    const CameraStnRenderStore atOrigin(near, project->GetCameraLayout());
    EXPECT_DOUBLE_EQ(atOrigin.GetRenderList().GetScale(), 250000.0 / 3.0);
    EXPECT_TRUE(atOrigin.HasSymbol(*near));
    EXPECT_EQ(atOrigin.GetRenderList().GetMeshList().size(), 2U);

    const auto far = AddStationAt({10, 0, 5});
    const CameraStnRenderStore distant(far, project->GetCameraLayout());
    // Along x the shape reaches from -1 to 1 and the station stands at 10, which makes a span of
    // 11.
    EXPECT_DOUBLE_EQ(distant.GetRenderList().GetScale(), 250000.0 / 11.0);
}

TEST_F(LayoutRenderStoreTest, SelectingAStationTwiceThroughItsSymbolDeselectsItAndKeepsTheCentrePoint)
{
    const auto first = AddStationAt({5, 0, 0});
    const auto second = AddStationAt({0, 5, 0});
    LayoutRenderStore store(project->GetCameraLayout());
    // Selects everything just to get hold of the symbols, then clears the selection so that the
    // test starts from none.
    const auto symbols = [&] {
        store.SelectAllStations();
        auto objects = store.GetSelectedStationObjects();
        store.ClearSelection();
        return objects;
    }();
    ASSERT_EQ(symbols.size(), 2U);
    EXPECT_TRUE(store.SelectStationObject(symbols[1], true));
    EXPECT_TRUE(store.SelectStationObject(symbols[0], true));
    // The stations come in the order in which they were selected, not in the order of the layout.
    EXPECT_THAT(store.GetSelectedStations(), testing::ElementsAre(second, first));
    EXPECT_TRUE(store.SelectStationObject(symbols[0], true));
    EXPECT_THAT(store.GetSelectedStations(), testing::ElementsAre(second));
    ASSERT_NE(store.GetCenterPoint(), nullptr);
    // The point stays at the first station's x of 5, although that station was the one just
    // deselected.
    EXPECT_DOUBLE_EQ(store.GetCenterPoint()->GetPosition().x(), 5.0);

    // The shape is not a station, so the call reports false and leaves the selection alone.
    EXPECT_FALSE(store.SelectStationObject(*store.GetWorldObjectRenderObject(), true));
    EXPECT_THAT(store.GetSelectedStations(), testing::ElementsAre(second));
}

TEST_F(LayoutRenderStoreTest, ARebuildKeepsWhatIsStillInTheLayoutWithItsSelection)
{
    const auto kept = AddStationAt({5, 0, 0});
    const auto removed = AddStationAt({0, 5, 0});
    const auto plane = Layout().CreateRestriction({0, 0, 1});
    LayoutRenderStore store(project->GetCameraLayout());
    store.SelectStation(*kept);
    store.SelectStation(*removed);
    store.SelectRestriction(*plane);

    // The store has symbols and a selection for this station, and both must be gone after the
    // rebuild.
    Layout().RemoveStation(*removed);
    const auto added = AddStationAt({0, -5, 0});
    store.Rebuild();
    EXPECT_THAT(store.GetSelectedStations(), testing::ElementsAre(kept));
    EXPECT_TRUE(store.HasSymbol(*added) && !store.HasSymbol(*removed));
    EXPECT_THAT(store.GetSelectedRestrictions(), testing::ElementsAre(plane));
    // A symbol left over from the removed station would raise this count.
    EXPECT_EQ(store.GetRenderList().GetMeshList().size(), 3U);
}

TEST(CenterPoint, TheMarkerIsCentredOnTheTruncatedTarget)
{
    CenterPoint centre;
    centre.PlaceOnScreen({301, 200}, {10.7, -5.2}, {-20.9, 30.5});
    // Half of the width 301 is taken as the whole number 150, and 150 + 10.7 = 160.7; vertically
    // it is 100 - 5.2 = 94.8.
    EXPECT_DOUBLE_EQ(centre.GetScreenPosition().x(), 160.7);
    EXPECT_DOUBLE_EQ(centre.GetScreenPosition().y(), 94.8);
    // The arms reach 4 pixels each way from (160, 94), the truncated position. The last point fits
    // an offset truncated before it is added: 150 - 20 = 130 and 100 + 30 = 130, whereas
    // truncating the sum 129.1 would give 129.
    EXPECT_THAT(centre.GetMarker(),
                testing::ElementsAre(QPoint(156, 94), QPoint(164, 94), QPoint(160, 94), QPoint(160, 98),
                                     QPoint(160, 90), QPoint(160, 94), QPoint(130, 130)));
}

} // namespace
} // namespace quintor
