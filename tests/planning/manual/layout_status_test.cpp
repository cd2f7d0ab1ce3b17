/*
 * Builds three status bars on small models, flattens their lines into pairs of position and text,
 * and compares these with the expected wording. The station case also changes the model and the
 * units while a counter listens for the change signal, so it covers both the text and its
 * refreshing. The box and plane cases check which dimension is told and where it stands.
 */
#include "planning/manual/layout_status.h"

#include "model/cameras/camera.h"
#include "model/cameras/camera_station.h"
#include "model/layout/layout_fixtures.h"
#include "model/layout/restriction_plane.h"

#include <gmock/gmock.h>

namespace quintor {
namespace {

using testing::ElementsAre;
using testing::Pair;

std::vector<std::pair<int, std::string>> LinesOf(StatusContents& contents)
{
    std::vector<std::pair<int, std::string>> lines;
    for (const auto& [x, text] : contents.GetLines())
        lines.emplace_back(x, text.toStdString());
    return lines;
}

TEST(CameraStnStatusBar, FollowsTheStationAndTheUnit)
{
    auto camera = std::make_shared<Camera>();
    camera->SetName("Body");
    auto station = std::make_shared<CameraStation>(Point3DRandom(Point3DDouble(3, 4, 0)), Point3DDouble(0, 0, 0),
                                                   Point3DDouble(), camera, nullptr);
    CameraStnStatusBar contents(station, Units(UnitType::Metres));
    EXPECT_THAT(LinesOf(contents), ElementsAre(Pair(13, " Distance: 5 m"), Pair(50, "Camera: Body")));

    int changes = 0;
    QObject::connect(&contents, &StatusContents::Changed, [&] { ++changes; });
    // The target stays at the origin, so this move puts the station on its target and the distance
    // falls from 5 m to 0 m.
    station->SetPosition(Point3DRandom(Point3DDouble(0, 0, 0)), true);
    EXPECT_EQ(changes, 1);
    EXPECT_THAT(LinesOf(contents), ElementsAre(Pair(13, " Distance: 0 m"), Pair(50, "Camera: Body")));

    contents.SetUnits(Units(UnitType::Millimetres));
    contents.SetStation(std::make_shared<CameraStation>(Point3DRandom(Point3DDouble(0, 0, 2)), Point3DDouble(0, 0, 0),
                                                        Point3DDouble(), camera, nullptr));
    EXPECT_EQ(LinesOf(contents).front().second, " Distance: 2000 mm");
    station->SetPosition(Point3DRandom(Point3DDouble(9, 0, 0)), true);
    // The first move, the new units and the new station account for one change apiece, so a fourth
    // would come from the station that was replaced.
    EXPECT_EQ(changes, 3) << "the old station is no longer followed";
}

TEST(WorldObjectStatusBar, GivesTheSizeOfTheShapeInThirds)
{
    // Height is the z size, width the x size and depth the y size. The lines start 33 apart, and 1
    // m is 3.28 ft, shown as 3.3.
    const auto box = MakeBox({2, 3, 1});
    WorldObjectStatusBar contents(box, Units(UnitType::Metres));
    EXPECT_THAT(LinesOf(contents),
                ElementsAre(Pair(13, "Height: 1 m"), Pair(46, "Width: 2 m"), Pair(79, "Depth: 3 m")));
    contents.SetUnits(Units(UnitType::Feet));
    EXPECT_EQ(LinesOf(contents).front().second, "Height: 3.3 ft");
}

TEST(RestrictionStatusBar, TellsTheDepthAlongTheAxisThatTheNormalWholeFaces)
{
    // The plane passes through (1, 2, 3). A normal along x or y, of either sign, gives that
    // coordinate; the slanted (0.5, 0.9, 0) is whole along neither, so the depth falls back to z,
    // which is 3.
    const struct {
        Point3DDouble normal;
        const char* depth;
    } cases[] = {{{0, 0, 1}, "Depth: 3 m"},
                 {{0.5, 0.9, 0}, "Depth: 3 m"},
                 {{-1, 0, 0}, "Depth: 1 m"},
                 {{0, 1, 0}, "Depth: 2 m"}};
    for (const auto& c : cases) {
        auto plane = std::make_shared<RestrictionPlane>(Point3DDouble(1, 2, 3), c.normal, nullptr,
                                                        std::weak_ptr<const CameraLayout>());
        RestrictionStatusBar contents(plane, Units(UnitType::Metres));
        EXPECT_THAT(LinesOf(contents), ElementsAre(Pair(13, c.depth))) << c.normal.x() << " " << c.normal.y();
    }
}

} // namespace
} // namespace quintor
