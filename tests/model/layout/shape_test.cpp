/*
 * Checks the geometry of shapes, from single faces up to world objects whose faces can be dragged.
 * Shapes are built from small faces by hand, from the scaled sample box, or from the sample files
 * named in the preferences. The face tests rely on faces being paired with the opposite one and on
 * attached features following the face they belong to. Drags go through MoveFace directly, or
 * through MoveSelectedFace where undo, notices and locking matter.
 */
#include "layout_fixtures.h"

#include "core/preferences.h"
#include "core/undo/change_agent.h"
#include "model/layout/shape_3d.h"
#include "model/plg/plg_file.h"

namespace quintor {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

std::shared_ptr<PolygonData> MakeFace(std::initializer_list<Point3DDouble> corners)
{
    auto face = std::make_shared<PolygonData>();
    for (const Point3DDouble& corner : corners)
        face->AddPoint(corner);
    return face;
}

TEST(ThreeDShape, FeaturesShareEqualPointsAndPointFeaturesAreFound)
{
    ThreeDShape shape;
    shape.AddFeature(MakeFace({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}));
    shape.AddFeature(MakeFace({{1, 0, 0}, {1, 1, 0}, {0, 1, 0}}));
    shape.AddPointFeature(std::make_shared<GeomPoint>(Point3DDouble(1, 1, 0), "corner"));
    shape.CreateMissingPointFeatures();

    // The two triangles have six corners, but (1, 0, 0) and (0, 1, 0) occur in both, which leaves
    // four points. The named point feature sits on one of them and the other three get theirs, so
    // 2 faces + 4 point features = 6.
    EXPECT_EQ(shape.GetNumberOfPoints(), 4);
    EXPECT_EQ(shape.CountAllFeatures(), 6);
    EXPECT_EQ(shape.GetFeature(0)->GetPoint(1), shape.GetFeature(1)->GetPoint(0));

    const auto corner = shape.FindPointFeatureByName("corner");
    EXPECT_EQ(corner, shape.FindPointFeature(*shape.GetPoint(3)));
    EXPECT_EQ(shape.FindPointFeatureByName(""), nullptr);
    // The corner at (1, 1, 0) is exactly 2 away. A negative limit means no limit, while a limit of
    // 2.0 already excludes a point at that distance.
    EXPECT_EQ(shape.FindNearestPointFeature({1, 3, 0}, -1.0), corner);
    EXPECT_EQ(shape.FindNearestPointFeature({1, 3, 0}, 2.0), nullptr);
    // A copy with the same position and name is not equal to its original.
    EXPECT_FALSE(GeomPoint(*corner) == *corner);
}

// Each angle is tried alone, so the order in which the three are applied is not covered. The turns
// run against the right-hand rule: a positive omega takes y to -z, where that rule would give +z.
TEST(ThreeDShape, RotatesByOmegaPhiKappaInDegrees)
{
    const auto turned = [](const Point3DDouble& p, double omega, double phi, double kappa) {
        ThreeDShape shape;
        shape.AddPointXYZ(p.x(), p.y(), p.z());
        shape.Rotate(omega, phi, kappa);
        return Point3DDouble(*shape.GetPoint(0));
    };
    EXPECT_THAT(turned({0, 1, 0}, 90, 0, 0), LiesAt(0, 0, -1));
    EXPECT_THAT(turned({1, 0, 0}, 0, 90, 0), LiesAt(0, 0, 1));
    EXPECT_THAT(turned({1, 0, 0}, 0, 0, 90), LiesAt(0, -1, 0));
}

TEST(ThreeDShape, AFlatShapeStaysFlatWhenFittedEvenAfterAQuarterTurn)
{
    ThreeDShape shape;
    shape.AddFeature(MakeFace({{0, 0, 0}, {2000, 0, 0}, {0, 4000, 0}}));
    shape.Rotate(90, 0, 0);
    // The turn can leave rounding errors in y, since the cosine of 90 degrees is not exactly zero
    // in floating point. Those must not be stretched to the full height of the cube. The real
    // sides, 2000 and 4000, are scaled separately to 1 each.
    shape.FitToExtents(UnitCube());
    EXPECT_THAT(shape.GetExtents().GetMinCorner(), LiesAt(-0.5, 0, -0.5));
    EXPECT_THAT(shape.GetExtents().GetMaxCorner(), LiesAt(0.5, 0, 0.5));

    // A target without any size must not collapse the shape, which keeps its earlier size.
    shape.FitToExtents(Extents(Point3DDouble(7, 7, 7)));
    EXPECT_THAT(shape.GetExtents().GetSize(), LiesAt(1, 0, 1));
}

TEST(PolygonData, OnlyAFaceThatFollowsOneAxisMoves)
{
    const auto firstCornerAfterMove = [](const std::shared_ptr<PolygonData>& face) {
        face->MoveAlongNormal({3, 4, 5});
        return Point3DDouble(*face->GetPoint(0));
    };
    // The normal points along -z here, yet the face moves by +5: the normal selects the axis, not
    // the direction. The next three faces stay put because one is sloping, one has its corners in
    // line and one has just two corners.
    EXPECT_THAT(firstCornerAfterMove(MakeFace({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}})), LiesAt(0, 0, 5));
    EXPECT_THAT(firstCornerAfterMove(MakeFace({{0, 0, 0}, {1, 0, 1}, {0, 1, 0}})), LiesAt(0, 0, 0));
    EXPECT_THAT(firstCornerAfterMove(MakeFace({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}})), LiesAt(0, 0, 0));
    EXPECT_THAT(firstCornerAfterMove(MakeFace({{0, 0, 0}, {1, 0, 0}})), LiesAt(0, 0, 0));

    const auto face = MakeFace({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    const auto attached = MakeFace({{5, 5, 5}});
    attached->AddPoint(face->GetPoint(0));
    face->AttachFeature(attached);
    // The first corner belongs to both the face and the attached feature but must move once, to 5
    // and not to 10.
    EXPECT_THAT(firstCornerAfterMove(face), LiesAt(0, 0, 5));
    EXPECT_THAT(*attached->GetPoint(0), LiesAt(5, 5, 10));
}

TEST(EditWorldObject, PicksFacesSeenEdgeOnWithThoseAttached)
{
    const auto box = MakeBox({2, 2, 2});
    const ThreeDShape& shape = *box->GetShape();
    const Point3DDouble fromAbove(0, 0, 1);
    // Seen from above, z = 99 does not count. The front lies at y = -1, so the point is 0.1 away,
    // within the tolerance.
    EXPECT_THAT(box->FindFaceAt({0.3, -1.1, 99}, fromAbove, 0.25),
                ElementsAre(shape.GetFeature(boxFront), shape.GetFeature(boxArrow)));
    // The point lies on the top face, but that is seen flat and not edge-on.
    EXPECT_THAT(box->FindFaceAt({0, 0, 1}, fromAbove, 0.25), IsEmpty());
    // Exactly 0.25 from the right face, so a distance equal to the tolerance is already too far.
    EXPECT_THAT(box->FindFaceAt({1.25, 0, 0}, fromAbove, 0.25), IsEmpty());

    // With this colour the right face can no longer be picked, even by a point that lies on it.
    shape.GetFeature(boxRight)->SetColour(0x100F);
    EXPECT_THAT(box->FindFaceAt({1, 0, 0}, fromAbove, 0.25), IsEmpty());
}

TEST(EditWorldObject, AFaceMayReachItsPairButNotCrossOrLeaveIt)
{
    EditWorldObject box("box.plg", nullptr); // Unscaled, its coordinates are whole numbers.
    const auto depth = [&] { return box.GetShape()->GetExtents().GetSize().y(); };
    // The back moves outwards by whatever is missing, which makes the box exactly 100 deep.
    box.MoveFace(boxBack, {0, 100 - depth(), 0});
    EXPECT_EQ(depth(), 100.0);
    // A move that goes too far is dropped as a whole, not cut short at the back.
    box.MoveFace(boxFront, {0, 101, 0});
    EXPECT_EQ(depth(), 100.0);
    box.MoveFace(boxFront, {0, 100, 0});
    EXPECT_EQ(depth(), 0.0);
    // Once the front has met the back, even a move outwards leaves it there.
    box.MoveFace(boxFront, {0, -1, 0});
    EXPECT_EQ(depth(), 0.0);
}

TEST(EditWorldObject, TheFrontsArrowStaysOnTheFrontAsTheSidesMove)
{
    const auto box = MakeBox({2, 3, 1});
    const auto& arrow = *box->GetShape()->GetFeature(boxArrow);
    const auto arrowSpan = [&] {
        const Extents extents = arrow.GetExtents();
        return std::pair{extents.GetMinCorner().x(), extents.GetMaxCorner().x()};
    };
    const auto [left, right] = arrowSpan();
    // Inwards past the arrow, to 0.88 m wide: the arrow shrinks with the front, and the box is as wide as drawn.
    box->MoveFace(boxRight, {-1.12, 0, 0});
    EXPECT_NEAR(box->GetShape()->GetExtents().GetSize().x(), 0.88, 1e-12);
    EXPECT_NEAR(arrowSpan().first, -1.0 + (left + 1.0) * 0.44, 1e-12);
    EXPECT_NEAR(arrowSpan().second, -1.0 + (right + 1.0) * 0.44, 1e-12);
    // Out again, it is back as it was; the arrow moves with the front itself as before.
    box->MoveFace(boxRight, {1.12, 0, 0});
    EXPECT_NEAR(arrowSpan().first, left, 1e-12);
    EXPECT_NEAR(arrowSpan().second, right, 1e-12);
    const double depth = arrow.GetPoint(0)->y();
    box->MoveFace(boxFront, {0, -0.5, 0});
    EXPECT_NEAR(arrow.GetPoint(0)->y(), depth - 0.5, 1e-12);
    EXPECT_NEAR(arrowSpan().first, left, 1e-12);
}

TEST(EditWorldObject, ADragIsOneUndoStepAndALockedShapeIgnoresIt)
{
    ChangeAgent agent;
    const auto box = MakeBox({2, 2, 2});
    box->SetChangeAgent(&agent);
    int notices = 0;
    RegisteredObject observer([&] { ++notices; });
    observer.RegisterWith(*box);
    const auto width = [&] { return box->GetShape()->GetExtents().GetSize().x(); };

    // Two faces are selected, but the first one moves: after both calls the width is 2 + 1 + 1
    // while the depth is still 2.
    box->MoveSelectedFace({boxRight, boxBack}, {1, 1, 1});
    box->MoveSelectedFace({boxRight}, {1, 1, 1});
    EXPECT_THAT(box->GetShape()->GetExtents().GetSize(), LiesAt(4, 2, 2));
    agent.UndoChanges();
    EXPECT_DOUBLE_EQ(width(), 2.0);
    // A second call redoes what the first one took back.
    agent.UndoChanges();
    EXPECT_DOUBLE_EQ(width(), 4.0);
    // One notice for each of the two moves, the undo and the redo.
    EXPECT_EQ(notices, 4);

    // Starting from an empty record shows that neither setting the flag nor the ignored move adds
    // a change.
    agent.ClearChanges();
    box->SetFlag(true);
    box->MoveSelectedFace({boxRight}, {1, 0, 0});
    EXPECT_DOUBLE_EQ(width(), 4.0);
    EXPECT_TRUE(agent.HasNoChanges());
    EXPECT_EQ(notices, 4);
}

TEST(SampleShapes, AllFaceOutwardsAndCanBeResizedFromEveryFront)
{
    const int count = gPreferences.ReadInt("NumShapes", 0);
    ASSERT_GE(count, 5);
    for (int number = 1; number <= count; ++number) {
        const std::string name = gPreferences.ReadString("Shape" + std::to_string(number), "");
        const WorldObject sample(name);
        ASSERT_GE(sample.GetPlgPoints().size(), 4u) << name;
        for (const Point3DDouble& front : sample.GetPlgPoints()) {
            // Each point may serve as the front. Fitted to the unit cube, the object surrounds the
            // origin, so a normal that faces outwards has a positive product with any corner of
            // its face.
            EditWorldObject object(name, nullptr, front, UnitCube());
            for (const auto& face : object.GetShape()->GetFeatures())
                EXPECT_GT(face->GetNormal().dot(*face->GetPoint(0)), 0.0) << name;

            const FacePair pair = object.GetFacePairs().at(0);
            const Point3DDouble outwards = object.GetShape()->GetFeature(pair.first)->GetNormal();
            // The object is 1 deep along this normal, so a move of 1.5 inwards would cross the
            // paired face and is ignored. The move of 1 outwards then gives 2; had the first taken
            // effect, the result would be smaller.
            object.MoveFace(pair.first, outwards * -1.5);
            object.MoveFace(pair.first, outwards);
            EXPECT_NEAR(std::ranges::max(object.GetShape()->GetExtents().GetSize()), 2.0, 1e-9) << name;
        }
    }
}

TEST(SampleShapes, TheCameraSymbolLiesBehindItsProjectionCentre)
{
    EXPECT_EQ(ReadPlgShape("camera.plg")->GetExtents().GetMaxCorner().y(), 0.0);
}

} // namespace
} // namespace quintor
