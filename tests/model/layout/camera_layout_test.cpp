/*
 * Checks how a layout places camera stations and restriction planes around a world object, keeps
 * them in a template and reads older archives. The fixture sets up one box and one camera, and its
 * tests compare positions with a distance derived from those two. Edits are recorded by one change
 * agent, so some tests clear it first to make their own edit the one that is undone. The tests of
 * old archives nest hand-written records, from the polygon out to the layout, then store the
 * outermost to bytes and load it.
 */
#include "model/layout/camera_layout.h"

#include "layout_fixtures.h"
#include "model/cameras/camera_types.h"
#include "model/files/archived_classes.h"
#include "support/old_record.h"

#include <cmath>
#include <functional>

namespace quintor {
namespace {

using testing::ElementsAre;

class CameraLayoutTest : public testing::Test {
protected:
    // The members are initialised before this body runs. The agent is declared ahead of the
    // layout, which receives its address, so the agent is still there when the fixture lets go of
    // the layout.
    CameraLayoutTest()
    {
        camera->SetFocalLength(RandomVariable(50.0), CameraUnit::Millimetres);
        camera->SetFormatSize(Point2DRandom(Point2DDouble(36.0, 24.0)), CameraUnit::Millimetres);
        layout->SetChangeAgent(&agent);
        layout->SetCamera(camera);
        layout->SetWorldObject(MakeBox({2, 3, 1}));
    }

    // The station must exist, because GetStation returns null for an index without one.
    Point3DDouble StationAt(int index) const { return layout->GetStation(index)->GetPosition().values(); }

    // 1.8 times the longest side of the box (3), times the focal length over the format's
    // diagonal: 270 / 43.27, about 6.24. Changing the camera or the box in the constructor means
    // changing this too.
    const double distance = 1.8 * 3.0 * 50.0 / std::hypot(36.0, 24.0);
    ChangeAgent agent;
    const std::shared_ptr<Camera> camera = MakeBuiltInCamera(CameraType::Digital);
    const std::shared_ptr<CameraLayout> layout = std::make_shared<CameraLayout>();
};

TEST_F(CameraLayoutTest, ANewStationLooksAtTheShapeWithTheLayoutsDeviations)
{
    layout->GetWorldObject()->GetShape()->Translate({10, 0, 5});
    // The sign of a deviation matters: -4 for z has to come back as the variance 16 with the last
    // argument of RandomVariable true.
    layout->SetStationWeights({2, 3, -4}, {0.1, 0.2, 0.3});
    const auto station = layout->AddNewStation(camera);

    EXPECT_THAT(StationAt(0), LiesAt(10 + distance, distance, 5));
    EXPECT_THAT(station->GetTarget(), LiesAt(10, 0, 5));
    EXPECT_EQ(station->GetPosition().z(), RandomVariable(5, 16, true));
    EXPECT_DOUBLE_EQ(station->GetAngles().phi().GetStdDev(), 0.2);
    // The extents take in both station and shape. The station gives x and y, the top of the box
    // gives z: 5 + 0.5.
    EXPECT_THAT(layout->GetExtents().GetMaxCorner(), LiesAt(10 + distance, distance, 5.5));
    agent.UndoChanges();
    EXPECT_EQ(layout->GetStation(0), nullptr);
}

TEST_F(CameraLayoutTest, EnforcingLiftsOnlyTheStationsBelowTheFloor)
{
    layout->CreateDefaultLayout();
    agent.ClearChanges();
    layout->EnforceRestrictions();
    // Stations 2 and 3 differ in the sign of z. The floor is the underside of the box, at -0.5, so
    // station 2 stays at about 6.24 and station 3 rises from -6.24 to -0.5, keeping its x, y and
    // target.
    EXPECT_THAT(StationAt(2), LiesAt(distance, -distance, distance));
    EXPECT_THAT(StationAt(3), LiesAt(distance, -distance, -0.5));
    EXPECT_THAT(layout->GetStation(3)->GetTarget(), LiesAt(0, 0, 0));
    agent.UndoChanges();
    EXPECT_THAT(StationAt(3), LiesAt(distance, -distance, -distance));
}

TEST_F(CameraLayoutTest, APlaneStopsAtTheOneThatFacesItAndItsDragIsOneUndoStep)
{
    const auto ceiling = layout->CreateRestriction({0, 0, -1});
    layout->CreateRestriction({0, 0, -1});
    layout->CreateRestriction({1, 0, 0});
    layout->CreateRestriction({0, 0, 1});
    agent.ClearChanges();

    ceiling->SetPoint({-9, 0, 4});
    EXPECT_THAT(ceiling->GetPoint(), LiesAt(-9, 0, 4));
    // The plane with the opposite normal was created at the underside of the box, so the move to
    // -3 ends at -0.5. The planes with the same or a perpendicular normal do not hold it back.
    ceiling->SetPoint({0, 0, -3});
    EXPECT_THAT(ceiling->GetPoint(), LiesAt(0, 0, -0.5));
    // One call takes back both SetPoint calls, to the top of the box where the plane began. The
    // next call redoes them.
    agent.UndoChanges();
    EXPECT_THAT(ceiling->GetPoint(), LiesAt(0, 0, 0.5));
    agent.UndoChanges();
    EXPECT_THAT(ceiling->GetPoint(), LiesAt(0, 0, -0.5));
}

TEST_F(CameraLayoutTest, ATemplateCarriesTheArrangementToAnObjectOfAnotherSize)
{
    layout->SetDescription("Eight corners");
    layout->CreateDefaultLayout();
    layout->NormalizeForTemplate();
    const std::string bytes = StoreToBytes(*layout);
    EXPECT_EQ(CameraLayout::ReadTemplateHeader(bytes), "Eight corners");
    EXPECT_EQ(CameraLayout::ReadTemplateHeader(StoreToBytes(*camera)), "");

    const auto restored = LoadFromBytes<CameraLayout>(bytes, ArchivedClasses());
    // The longest side grows from 3 to 30, so the stations move ten times as far out, and the
    // floor goes to half the new height, 8 / 2 below the centre.
    restored->RestoreFromTemplate({30, 10, 8});
    EXPECT_THAT(restored->GetShapeExtents().GetSize(), LiesAt(30, 10, 8));
    EXPECT_THAT(restored->GetStation(7)->GetPosition().values(),
                LiesAt(-10 * distance, -10 * distance, -10 * distance));
    EXPECT_THAT(restored->GetRestrictions()[0]->GetPoint(), LiesAt(0, 0, -4));

    // Pairs and attachments have come through the archive too.
    auto& box = dynamic_cast<EditWorldObject&>(*restored->GetWorldObject());
    // The box is 10 deep. Moving the front by 11 would take it through the back and is ignored;
    // moving it by 1 leaves a depth of 9.
    box.MoveFace(boxFront, {0, 11, 0});
    box.MoveFace(boxFront, {0, 1, 0});
    EXPECT_THAT(restored->GetShapeExtents().GetSize(), LiesAt(30, 9, 8));
}

struct OldLayout {
    double version = 1.0; ///< Of the layout and of each of its parts.
    std::string shapeName = "old.plg";
    int pointCount = 3;
    bool foreignPoint = false;
};

// Each lambda must write its values in the order in which the loader reads them.
std::shared_ptr<CameraLayout> Load(const OldLayout& old)
{
    ShapePoints points;
    for (const Point3DDouble& corner : {Point3DDouble(0, 0, 0), {1, 0, 0}, {0, 1, 0}})
        points.push_back(std::make_shared<ShapePoint>(corner));
    // A point that is missing from the shape's own list, for the polygon to refer to instead of
    // the shared corners.
    const ShapePoints foreign{std::make_shared<ShapePoint>()};
    // Versions above 1.0 carry additional values at the end of the polygon, shape and object, but
    // at the start of the layout.
    const bool second = old.version > 1.0;

    const OldRecord polygon("PolygonData", old.version, [&](ArchiveWriter& out) {
        out.WriteInt(0x24B9);
        out.WriteInt(77);
        out.WriteObjects(old.foreignPoint ? foreign : points);
        if (second)
            out.WriteCount(0);
    });
    const OldRecord shape("ThreeDEditShape", old.version, [&](ArchiveWriter& out) {
        out.WriteVersion(1.0);
        out.WriteInt(old.pointCount);
        out.WriteInt(1);
        out.WriteObjects(points);
        out.WriteObjects(std::array{&polygon});
        out.WriteString(old.shapeName);
        out.WriteInt(1);
        WriteFacePairs(out, {{0, 5}});
        if (second)
            Point3DDouble(0, 0, 90).storeTo(out);
    });
    const OldRecord object("WorldObject", old.version, [&](ArchiveWriter& out) {
        Point3DDouble(1, 2, 3).storeTo(out);
        out.WriteObject(&shape);
        Point3DDouble(0, 0, 90).storeTo(out);
        if (second)
            out.WriteBool(false);
    });
    const OldRecord layout("CameraLayout", old.version, [&](ArchiveWriter& out) {
        if (second)
            out.WriteString("described");
        out.WriteObject(nullptr);
        ChangableCollection<CameraStation>().storeTo(out);
        out.WriteObject(&object);
        ChangableCollection<RestrictionPlane>().storeTo(out);
    });
    return LoadFromBytes<CameraLayout>(StoreToBytes(layout), ArchivedClasses());
}

TEST(OldLayouts, BecomeEditableWithTheFacePairsOfTheirShape)
{
    for (const auto& [version, description] : {std::pair(1.0, ""), std::pair(1.1, "described")}) {
        const auto layout = Load({.version = version});
        EXPECT_EQ(layout->GetDescription(), description);
        const auto& object = dynamic_cast<const EditWorldObject&>(*layout->GetWorldObject());
        EXPECT_THAT(object.GetPosition(), LiesAt(1, 2, 3));
        EXPECT_THAT(object.GetOrientation(), LiesAt(0, 0, 90));
        EXPECT_THAT(object.GetFacePairs(), ElementsAre(FacePair{0, 5}));
        EXPECT_EQ(object.GetShape()->GetFeature(0)->GetColour(), 0x24B9);
        // The record holds the polygon as its one feature, yet each of the three corners has a
        // point feature after loading.
        EXPECT_EQ(object.GetShape()->GetPointFeatures().size(), 3u);
    }
}

TEST(OldLayouts, AreRefusedWhenTheyCannotBeUsed)
{
    EXPECT_THROW(Load({.version = 1.3}), VersionException);
    EXPECT_THROW(Load({.shapeName = "old.dxf"}), MessageException);
    EXPECT_THROW(Load({.pointCount = -3}), FileException);
    EXPECT_THROW(Load({.foreignPoint = true}), FileException);
}

} // namespace
} // namespace quintor
