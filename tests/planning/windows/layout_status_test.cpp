/*
 * Checks the texts that the status contents give for a camera station, a world object and a
 * restriction plane, each line being a horizontal position with its text. The station fixture
 * counts the Changed signals, so the tests can tell both that a change is announced and that an
 * object no longer shown is ignored. The last test goes through a real PlanningView and reads the
 * contents that it hands to its status callback.
 */
#include "planning/windows/layout_status.h"

#include "model/cameras/camera.h"
#include "model/cameras/camera_station.h"
#include "model/layout/layout_fixtures.h"
#include "model/layout/restriction_plane.h"
#include "model/project/project.h"
#include "planning/windows/planning_view.h"
#include "support/scenes/scene.h"
#include "support/widgets/input.h"

#include <gmock/gmock.h>

namespace quintor {
namespace {

using testing::ElementsAre;
using testing::Pair;

// Turns the texts into std::string for comparison and keeps their order, so the tests may take
// front() for the first line and back() for the last.
std::vector<std::pair<int, std::string>> LinesOf(StatusContents& contents)
{
    std::vector<std::pair<int, std::string>> lines;
    for (const auto& [x, text] : contents.GetLines())
        lines.emplace_back(x, text.toStdString());
    return lines;
}

/// A station 5 m from the origin, with a camera named "Body", and its status contents counting their changes.
class CameraStnStatusBarTest : public testing::Test {
protected:
    CameraStnStatusBarTest()
    {
        QObject::connect(&contents, &StatusContents::Changed, [this] { ++changes; });
    }

    // The order of declaration matters: At() reads the camera to make the station, and the
    // contents are built on the station.
    std::shared_ptr<Camera> camera = Named("Body");
    // The distance follows from the 3-4-5 triangle: the square root of 9 + 16 is 5.
    std::shared_ptr<CameraStation> station = At({3, 4, 0});
    CameraStnStatusBar contents{station, Units(UnitType::Metres)};
    int changes = 0;

    static std::shared_ptr<Camera> Named(const std::string& name)
    {
        auto named = std::make_shared<Camera>();
        named->SetName(name);
        return named;
    }

    std::shared_ptr<CameraStation> At(const Point3DDouble& position) const
    {
        return std::make_shared<CameraStation>(Point3DRandom(position), Point3DDouble(0, 0, 0), Point3DDouble(), camera,
                                               nullptr);
    }
};

TEST_F(CameraStnStatusBarTest, FollowsTheStationAndTheUnit)
{
    EXPECT_THAT(LinesOf(contents), ElementsAre(Pair(13, " Distance: 5.0000 m"), Pair(50, "Camera: Body")));

    station->SetPosition(Point3DRandom(Point3DDouble(0, 0, 0)), true);
    EXPECT_EQ(changes, 1);
    EXPECT_THAT(LinesOf(contents), ElementsAre(Pair(13, " Distance: 0.0000 m"), Pair(50, "Camera: Body")));

    contents.SetUnits(Units(UnitType::Millimetres));
    contents.SetSubject(At({0, 0, 2}));
    // The same length changes its number of decimals with the unit: four in metres, one in
    // millimetres.
    EXPECT_EQ(LinesOf(contents).front().second, " Distance: 2000.0 mm");
    station->SetPosition(Point3DRandom(Point3DDouble(9, 0, 0)), true);
    // One change came from the first move, and the other two from setting the units and the
    // subject. Moving the replaced station must add none.
    EXPECT_EQ(changes, 3) << "the old station is no longer followed";
}

TEST_F(CameraStnStatusBarTest, FollowsTheNameOfTheStationsCameraChangedInPlace)
{
    const auto cameraShown = [&] { return LinesOf(contents).back().second; };
    // Starts from a full copy so that only the name differs, then writes the values back into the
    // same object. The station's camera pointer stays as it was, so contents that watched the
    // station alone would miss the change.
    const auto renamed = [](Camera& renaming, const std::string& name) {
        Camera values;
        values.CopyCamera(renaming);
        values.SetName(name);
        renaming.CopyCamera(values);
    };
    EXPECT_EQ(cameraShown(), "Camera: Body");

    // As Load Camera does to a project of one camera, and as its Undo does.
    renamed(*camera, "Short lens");
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(cameraShown(), "Camera: Short lens");

    const auto second = Named("Second");
    station->SetCamera(second);
    EXPECT_EQ(cameraShown(), "Camera: Second");
    renamed(*camera, "Body");
    // The second change came from SetCamera; renaming the camera it replaced leaves the count
    // alone.
    EXPECT_EQ(changes, 2) << "the station's former camera is no longer followed";
    renamed(*second, "Wide lens");
    EXPECT_EQ(changes, 3);
    EXPECT_EQ(cameraShown(), "Camera: Wide lens");
}

TEST(WorldObjectStatusBar, GivesTheSizeOfTheShapeInThirds)
{
    // The sides run along x, y and z, and are shown as width 2, depth 3 and height 1.
    const auto box = MakeBox({2, 3, 1});
    WorldObjectStatusBar contents(box, Units(UnitType::Metres));
    EXPECT_THAT(LinesOf(contents),
                ElementsAre(Pair(13, "Height: 1.0000 m"), Pair(46, "Width: 2.0000 m"), Pair(79, "Depth: 3.0000 m")));
    contents.SetUnits(Units(UnitType::Feet));
    // One metre is 1 / 0.3048 = 3.2808 feet.
    EXPECT_EQ(LinesOf(contents).front().second, "Height: 3.2808 ft");
}

TEST(RestrictionStatusBar, TellsTheDepthAlongTheAxisThatTheNormalWholeFaces)
{
    // The depth is the point's coordinate on the axis of the normal, whichever way it faces: (-1,
    // 0, 0) gives x = 1. A slanted normal such as (0.5, 0.9, 0) has no whole component and falls
    // back to z = 3. The large coordinates guard the precision: a float near 5400000 has steps of
    // 0.5 and would lose the .125.
    const struct {
        Point3DDouble point;
        Point3DDouble normal;
        const char* depth;
    } cases[] = {{{1, 2, 3}, {0, 0, 1}, "Depth: 3.0000 m"},
                 {{1, 2, 3}, {0.5, 0.9, 0}, "Depth: 3.0000 m"},
                 {{1, 2, 3}, {-1, 0, 0}, "Depth: 1.0000 m"},
                 {{1, 2, 3}, {0, 1, 0}, "Depth: 2.0000 m"},
                 {{500000.25, 5400000.125, 0.05}, {0, -1, 0}, "Depth: 5400000.1250 m"},
                 {{500000.25, 5400000.125, 0.05}, {0, 0, 1}, "Depth: 0.0500 m"}};
    for (const auto& c : cases) {
        // The empty layout pointer shows that the depth is found from the plane alone.
        auto plane =
            std::make_shared<RestrictionPlane>(c.point, c.normal, nullptr, std::weak_ptr<const CameraLayout>());
        RestrictionStatusBar contents(plane, Units(UnitType::Metres));
        EXPECT_THAT(LinesOf(contents), ElementsAre(Pair(13, c.depth))) << c.normal.x() << " " << c.normal.y();
    }
}

TEST(LayoutStatus, APlanningWindowMakesItsOwnContents)
{
    const auto project = BuildProject({.size = {2.0, 3.0, 1.0}, .camera = {.focalLength = 50.0}});
    project->SetUnits(Units(UnitType::Millimetres));
    PlanningView window(project);
    std::vector<std::string> shown;
    // The callback also reports contents being taken away, so a text is kept only when show is
    // true.
    window.SetStatusCallback([&](StatusContents* contents, bool show) {
        if (show)
            shown.push_back(LinesOf(*contents).front().second);
    });
    window.resize(800, 600);
    Show(window);
    window.AddCameraStation();
    ASSERT_FALSE(shown.empty());
    // The distance depends on where the window places a new station, so only the form is checked;
    // the single decimal proves that the project's millimetres reached the contents.
    EXPECT_THAT(shown.back(), testing::MatchesRegex(" Distance: [0-9]+\\.[0-9] mm"));
}

} // namespace
} // namespace quintor
