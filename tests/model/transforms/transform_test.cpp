/*
 * Checks that coordinate transforms move points, variances and camera stations as their
 * definitions demand, whether the parts are set directly, derived from object points or fitted
 * between two triangles. Small builders make the points and transforms, and most cases go through
 * ExpectMaps, which compares one mapped position. The fixture holds three shared points and a
 * transform that refers to them, so changing a point or a definition must show in the next
 * mapping. Degenerate definitions must give an empty result instead of numbers.
 */
#include "core/undo/change_agent.h"
#include "model/cameras/camera_station.h"
#include "model/cameras/orientation.h"
#include "model/files/archived_classes.h"
#include "model/points/object_point.h"
#include "model/transforms/affine.h"
#include "model/transforms/affine_3_point.h"
#include "model/transforms/affine_station.h"
#include "support/scenes/geometry_matchers.h"

#include <gmock/gmock.h>

namespace quintor {
namespace {

using enum TransformType;

std::shared_ptr<ObjectPoint> PointAt(const Point3DDouble& position)
{
    auto point = std::make_shared<ObjectPoint>();
    point->SetApproximation(Point3DRandom(position));
    return point;
}

// An invalid transform returns an empty optional, which fails the matcher, so a pass also proves
// that the transform was usable.
void ExpectMaps(const BasicAffine& transform, const Point3DDouble& from, const Point3DDouble& to)
{
    EXPECT_THAT(transform.TransformPoint(from), testing::Optional(IsNear(to))) << testing::PrintToString(from);
}

/// Doubles, shifts, turns by that angle about z and lifts.
BasicAffine Similarity(TransformType type, double angle)
{
    BasicAffine transform;
    transform.SetType(type);
    transform.SetScale(2.0);
    // The first shift acts after scaling but before the turn, the second after it. With a quarter
    // turn, (1, 2, 3) is scaled to (2, 4, 6), shifted to (1, 4, 6), turned to (-4, 1, 6) and
    // lifted to (-4, 1, 11).
    transform.SetTranslation({-1, 0, 0}, {0, 0, 5});
    transform.SetRotation(RotationFromAngles({0, 0, angle}));
    return transform;
}

TEST(BasicAffine, TheTypeDecidesWhichPartsApplyToValuesAndVariances)
{
    const Point3DRandom point({1.0, 1.0}, {2.0, 4.0, true}, {3.0, 9.0});
    const double quarter = std::numbers::pi / 2;
    // Variances grow with the square of the scale and mix with the squares of the rotation
    // elements, while shifts leave them alone. Doubling turns (1, 4, 9) into (4, 16, 36), a
    // quarter turn swaps the first two, and an eighth of a turn gives both (4 + 16) / 2 = 10.
    const struct {
        TransformType type;
        double angle;
        Point3DDouble values;
        Point3DDouble variances;
    } cases[] = {{None, quarter, {1, 2, 3}, {1, 4, 9}},
                 {ScaleOnly, quarter, {2, 4, 6}, {4, 16, 36}},
                 {ScaleAndRotate, quarter, {-4, 1, 11}, {16, 4, 36}},
                 {ThreePoint, quarter / 2, {-3 / std::sqrt(2.0), 5 / std::sqrt(2.0), 11}, {10, 10, 36}}};
    for (const auto& [type, angle, values, variances] : cases) {
        // Working on the reloaded copy means a part lost in storing shows up as a wrong position.
        const auto reloaded = CopyThroughArchive(Similarity(type, angle), ArchivedClasses());
        const Point3DRandom result = reloaded->TransformRandomPoint(point).value();
        EXPECT_THAT(result.values(), IsNear(values));
        EXPECT_THAT(Point3DDouble(result.x().Variance(), result.y().Variance(), result.z().Variance()),
                    IsNear(variances));
        // The fixed flag stays with its coordinate: y remains fixed even after a quarter turn has
        // moved its value to x.
        EXPECT_TRUE(!result.x().Fixed() && result.y().Fixed());
    }
}

// The points origin and first are 2 apart and must end 1.0 apart, so the scale is 0.5. The point
// origin goes to (10, 0, 0), and first, which gives the X axis, goes to (11, 0, 0).
class AxesTransform : public testing::Test {
protected:
    AxesTransform()
    {
        transform->SetType(ScaleAndRotate);
        transform->SetScaleDefinition({1.0, origin, first});
        transform->SetOriginDefinition({{10, 0, 0}, origin});
        transform->SetRotationDefinition({AxisPair::XY, first, second, nullptr});
    }

    std::shared_ptr<ObjectPoint> origin = PointAt({1, 2, 3});
    std::shared_ptr<ObjectPoint> first = PointAt({1, 4, 3});
    std::shared_ptr<ObjectPoint> second = PointAt({-3, 4, 3});
    std::shared_ptr<Affine> transform = std::make_shared<Affine>();
};

TEST_F(AxesTransform, EachPairPutsItsFirstPointOnItsAxisInARightHandedSystem)
{
    // The slots after the pair are for X, Y and Z. Seen from origin, second is at (-4, 2, 0), so
    // with first on X it lands 1 along X and 2 along Y, at (11, 2, 0). The last case puts second
    // in the X slot of a YZ pair: it lands at -2 along X, because the third axis must still
    // complete a right-handed system.
    const struct {
        Affine::RotationDefinition axes;
        Point3DDouble secondLands;
        Point3DDouble aboveOriginLands;
    } cases[] = {{{AxisPair::XY, first, second, nullptr}, {11, 2, 0}, {10, 0, 1}},
                 {{AxisPair::YZ, nullptr, first, second}, {10, 1, 2}, {11, 0, 0}},
                 {{AxisPair::ZX, second, nullptr, first}, {12, 0, 1}, {10, 1, 0}},
                 {{AxisPair::YZ, second, first, nullptr}, {8, 1, 0}, {10, 0, 1}}};
    for (const auto& [axes, secondLands, aboveOriginLands] : cases) {
        transform->SetRotationDefinition(axes);
        ExpectMaps(*transform, {1, 2, 3}, {10, 0, 0});
        ExpectMaps(*transform, {-3, 4, 3}, secondLands);
        ExpectMaps(*transform, {1, 2, 5}, aboveOriginLands);
    }
}

TEST_F(AxesTransform, IsInvalidWhileAPointIsDegenerateOrHasNoPosition)
{
    // The position (1, 2, 3) coincides with origin, and (1, -7, 3) lies on the line through origin
    // and first, so neither can give a direction or a plane. Only the first entry names std::pair,
    // from which the type of the others is deduced.
    for (const auto& [index, point] : {std::pair{1, PointAt({1, 2, 3})},
                                       {3, PointAt({1, 2, 3})},
                                       {4, PointAt({1, -7, 3})},
                                       {0, std::make_shared<ObjectPoint>()},
                                       {2, std::make_shared<ObjectPoint>()}}) {
        Affine spoilt = *transform;
        // Asking for validity before the change makes sure that an earlier good answer does not
        // outlive the replaced point.
        ASSERT_TRUE(spoilt.IsValid());
        spoilt.SetDefinitionPoint(index, point);
        EXPECT_FALSE(spoilt.IsValid() || spoilt.TransformPoint({}) || spoilt.TransformRandomPoint({})) << index;
    }
}

TEST_F(AxesTransform, ApplyingItLeavesWhatWasSetAndWhatItStores)
{
    const std::string stored = StoreToBytes(*transform);
    ASSERT_TRUE(transform->IsValid());
    ExpectMaps(*transform, {1, 4, 3}, {11, 0, 0});
    EXPECT_EQ(StoreToBytes(*transform), stored);
    // Scale, translation and rotation worked out from the points must not appear as values that
    // somebody set, or they would be stored along with the definition.
    EXPECT_FALSE(transform->GetScale() || transform->GetTranslation() || transform->GetRotation());
}

TEST_F(AxesTransform, FollowsItsPointsThroughAMoveAMergeAndUndo)
{
    ChangeAgent agent;
    transform->SetChangeAgent(&agent);
    // Has the transform register itself with its points, which the IsUsedByTransform checks below
    // depend on.
    transform->UpdateUseCounts(true);
    ExpectMaps(*transform, {1, 4, 3}, {11, 0, 0});
    // The distance to origin becomes 4 and the scale 0.25, so the moved point still lands at (11,
    // 0, 0).
    first->SetApproximation(Point3DRandom(Point3DDouble(1, 6, 3)));
    ExpectMaps(*transform, {1, 6, 3}, {11, 0, 0});

    const auto merged = PointAt({1, 10, 3});
    transform->ReplacePoint(*first, merged);
    ExpectMaps(*transform, {1, 10, 3}, {11, 0, 0});
    EXPECT_TRUE(merged->IsUsedByTransform() && !first->IsUsedByTransform() && !transform->UsesPoint(*first));

    // Undo brings back the reference to first and both use marks. The move of first stays, since
    // only the transform was given the agent; hence the expected position is (1, 6, 3).
    agent.UndoChanges();
    ExpectMaps(*transform, {1, 6, 3}, {11, 0, 0});
    EXPECT_TRUE(first->IsUsedByTransform() && !merged->IsUsedByTransform() && !transform->UsesPoint(*merged));
}

Affine3Point UnitTriangleOnto(const Affine3Point::Triangle& targets)
{
    Affine3Point transform;
    transform.SetType(ThreePoint);
    transform.SetPoints({PointAt({0, 0, 0}), PointAt({1, 0, 0}), PointAt({0, 1, 0})});
    transform.SetCoordinates(targets);
    return transform;
}

TEST(Affine3Point, LaysTheTriangleOnItsTargetsAlsoWhenAlignedOrOpposed)
{
    // The first edge sets scale and direction; the third target only fixes the plane and its side.
    // In the third case (0, 1, 0) therefore does not land on (7, 3, 0), which is why the loop
    // checks just the first two targets. The last two cases need half turns that reverse the
    // normal.
    const struct {
        Affine3Point::Triangle targets;
        Point3DDouble lands; ///< Of (1, 1, 1).
    } cases[] = {{{{{10, 10, 0}, {10, 12, 0}, {10, 10, 2}}}, {12, 12, 2}},
                 {{{{10, 10, 0}, {10, 12, 0}, {8, 10, 0}}}, {8, 12, 2}},
                 {{{{0, 0, 0}, {1, 0, 0}, {7, 3, 0}}}, {1, 1, 1}},
                 {{{{0, 0, 0}, {1, 0, 0}, {0, -1, 0}}}, {1, -1, -1}},
                 {{{{0, 0, 0}, {-1, 0, 0}, {0, 1, 0}}}, {-1, 1, -1}}};
    for (const auto& [targets, lands] : cases) {
        const Affine3Point transform = UnitTriangleOnto(targets);
        ExpectMaps(transform, {0, 0, 0}, targets[0]);
        ExpectMaps(transform, {1, 0, 0}, targets[1]);
        ExpectMaps(transform, {1, 1, 1}, lands);
    }
}

TEST(Affine3Point, IsInvalidWithoutTwoProperTriangles)
{
    EXPECT_FALSE(UnitTriangleOnto({{{0, 0, 0}, {0, 0, 0}, {0, 1, 0}}}).IsValid());
    // A third corner 0.01 off the line is refused and 0.02 is accepted, which brackets the limit
    // for a triangle that is too flat.
    EXPECT_FALSE(UnitTriangleOnto({{{0, 0, 0}, {1, 0, 0}, {-1, 0.01, 0}}}).IsValid());
    for (const auto& third : {PointAt({5, 0, 0}), std::make_shared<ObjectPoint>(), std::shared_ptr<ObjectPoint>()}) {
        Affine3Point transform = UnitTriangleOnto({{{0, 0, 0}, {1, 0, 0}, {-1, 0.02, 0}}});
        ASSERT_TRUE(transform.IsValid());
        transform.SetDefinitionPoint(2, third);
        EXPECT_FALSE(transform.IsValid());
    }
}

TEST(AffineStation, TheCopySeesTransformedPointsAsTheStationSeesTheOriginals)
{
    CameraStation station({{1.0, 0.01}, {2.0, 0.01}, {3.0, 0.01}}, {4, 9, 1}, {}, nullptr, nullptr);
    station.SetTwist(20.0);
    // Gives a point in the axes of the camera, with the station at the origin.
    const auto seenFrom = [](const CameraStation& from, const Point3DDouble& point) {
        return from.GetRotationMatrix() * (point - from.GetPosition().values());
    };

    for (const TransformType type : {ScaleOnly, ScaleAndRotate}) {
        const BasicAffine transform = Similarity(type, 0.8);
        const auto copy = AffineStation(transform).TransformStation(station);
        const Point3DDouble point(5, 7, -2);
        // If station and scene are transformed alike, the view differs only in size, by the scale
        // of 2.
        EXPECT_THAT(seenFrom(*copy, transform.TransformPoint(point).value()), IsNear(seenFrom(station, point) * 2.0));
        EXPECT_THAT(copy->GetTarget(), IsNear(transform.TransformPoint(station.GetTarget()).value()));
        // The variance 0.01 is a deviation of 0.1, doubled by the scale. All three coordinates
        // have the same variance, so the rotation does not alter it.
        EXPECT_NEAR(copy->GetPosition().x().GetStdDev(), 0.2, 1e-12);
    }
    EXPECT_EQ(AffineStation(Affine3Point()).TransformStation(station), nullptr);
}

} // namespace
} // namespace quintor
