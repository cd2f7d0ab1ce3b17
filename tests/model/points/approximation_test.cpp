/*
 * Checks how rays from photographs meet in a point and what a point makes of the result. The first
 * tests hand plain rays to IntersectRays and IntersectAllRays, where the positions can be worked
 * out by hand. The later ones build projects and go through ObjectPoint, whose angle, error,
 * status and approximation depend on the photographs behind it. There a photograph or station is
 * changed and the point read again, which also settles when an earlier result may be kept.
 */
#include "model/layout/camera_layout.h"
#include "model/layout/shape_geometry.h"
#include "model/open_project.h"

#include <gmock/gmock.h>

#include <array>
#include <span>

namespace quintor {
namespace {

// The direction serves as both the second and the third member of Ray. It need not have unit
// length, and the tests pass longer ones on purpose.
Ray RayFrom(const Point3DDouble& origin, const Point3DDouble& direction)
{
    return {origin, direction, direction};
}

TEST(RayIntersection, PairsAreWeightedByTheInverseOfTheirMiss)
{
    // Along the three axes, missing each other by 0.01 in z, 0.02 in y and 0.04 in x.
    const std::array rays{RayFrom({-5, 0, 0}, {2, 0, 0}), RayFrom({0, -5, 0.01}, {0, 1, 0}),
                          RayFrom({0.04, 0.02, -5}, {0, 0, 3})};
    // The weights 1 / 0.01, 1 / 0.02 and 1 / 0.04 are as 4 to 2 to 1, hence the division by 7.
    // Each term is the midpoint of the shortest link between two rays: the first two pass at z = 0
    // and z = 0.01, which gives (0, 0, 0.005).
    const Point3DDouble expected =
        (4.0 * Point3DDouble(0, 0, 0.005) + 2.0 * Point3DDouble(0.04, 0.01, 0) + Point3DDouble(0.02, 0.02, 0.01)) / 7.0;
    const auto meeting = IntersectAllRays(rays);
    ASSERT_TRUE(meeting);
    EXPECT_LT(Distance(meeting->position, expected), 1e-12);
    // The miss reported for the whole is that of the worst pair.
    EXPECT_NEAR(meeting->miss, 0.04, 1e-12);

    // These two meet exactly, so the inverse of their miss has no finite value and the weighting
    // must cope with that.
    const std::array exact{rays[0], RayFrom({1, -5, 0}, {0, 1, 0})};
    EXPECT_LT(Distance(IntersectAllRays(exact).value().position, {1, 0, 0}), 1e-12);

    // A ray that meets the others only behind a camera has no say.
    const std::array astray{rays[0], rays[1], RayFrom({-0.5, 3, 0}, {-1, 1, 0})};
    // The third ray heads away from the others: it would cross the first at -3 times its direction
    // and the second at -0.5 times. The midpoint of the first two is left.
    EXPECT_LT(Distance(IntersectAllRays(astray).value().position, {0, 0, 0.005}), 1e-12);
}

double SumOfSquaredDistances(const Point3DDouble& point, std::span<const Ray> rays)
{
    double sum = 0.0;
    for (const Ray& ray : rays) {
        const Point3DDouble offset = point - ray.origin;
        // The cross product has the length of the offset across the ray times the length of the
        // direction, so dividing by the latter leaves the distance. For the point (0, 1, 0) and a
        // ray from (-5, 0, 0) along (2, 0, 0) that is 2 / 2 = 1.
        const Point3DDouble across = offset.cross(ray.direction) / ray.direction.length();
        sum += across.dot(across);
    }
    return sum;
}

TEST(RayIntersection, AMeanDraggedFarAlongTheRaysGivesWayToThePointNearestToThem)
{
    // Two rays that pass within 0.05 of the origin, as the three along the axes do, but are nearly parallel and meet
    // exactly 100 away: their weight alone would carry the mean there.
    const Point3DDouble far(0, 100, 0);
    const std::array rays{RayFrom({-5, 0, 0}, {2, 0, 0}), RayFrom({0, -5, 0.01}, {0, 1, 0}),
                          RayFrom({0.04, 0.02, -5}, {0, 0, 3}),
                          RayFrom({0, -5, 0.05}, far - Point3DDouble(0, -5, 0.05)),
                          RayFrom({0.05, -5, 0}, far - Point3DDouble(0.05, -5, 0))};
    const auto meeting = IntersectAllRays(rays);
    ASSERT_TRUE(meeting);
    EXPECT_LT(meeting->position.length(), 0.05);
    // Least squares: no step in any direction brings the point nearer to the rays.
    const double least = SumOfSquaredDistances(meeting->position, rays);
    // The sum is quadratic along each axis, so a rise on both sides places its minimum within half
    // a step of the point.
    for (const Point3DDouble& step :
         {Point3DDouble(1e-4, 0, 0), Point3DDouble(0, 1e-4, 0), Point3DDouble(0, 0, 1e-4)}) {
        EXPECT_GT(SumOfSquaredDistances(meeting->position + step, rays), least);
        EXPECT_GT(SumOfSquaredDistances(meeting->position - step, rays), least);
    }

    // Where the mean is sound it stays as it is, however poorly the rays fix the point nearest to them: two rays give
    // their pair's meeting, down to all but parallel.
    for (const double slope : {0.5, 1e-3, 1e-6}) {
        // The second ray crosses the first, seen from above, at x = -5 + 1 / slope: at -3, 995 and
        // 999995.
        const std::array pair{rays[0], RayFrom({-5, 1, 0.01}, {1, -slope, 0})};
        const auto meeting = IntersectAllRays(pair);
        ASSERT_TRUE(meeting) << slope;
        const Point3DDouble middle = IntersectRays(pair[0], pair[1]).value().position;
        // The tolerance grows with the distance, because rounding in a double does so too; a fixed
        // one would fail for the farthest meeting.
        EXPECT_LT(Distance(meeting->position, middle), 1e-15 * middle.length()) << slope;
    }
}

TEST(RayIntersection, NearlyParallelRaysThatPassCloseByChanceDoNotPullThePointAway)
{
    // Rough stations leave many points a few metres out; none may be carried several times the size away.
    const SyntheticScene scene = MakeScene(WideRingOfRoughStations());
    const double size = scene.input.size.length();
    const auto approximations = PointApproximations(*scene.project);
    for (std::size_t i = 0; i < approximations.size(); ++i)
        EXPECT_LT(Distance(approximations[i], scene.truePoints[i]), 2.0 * size) << "point " << i + 1;
}

TEST(RayIntersection, ParallelRaysOneOriginAndMeetingsBehindACameraFail)
{
    const Ray ray = RayFrom({0, 0, 0}, {1, 0, 0});
    // In turn: the same direction with another length, a shared origin, and a ray that starts at y
    // = 1 and moves away from the first. Both orders are tried, as the result must not depend on
    // which ray comes first.
    for (const Ray& other :
         {RayFrom({0, 1, 0}, {3, 0, 0}), RayFrom({0, 0, 0}, {1, 1, 0}), RayFrom({1, 1, 0}, {0, 1, 0})}) {
        EXPECT_FALSE(IntersectRays(ray, other));
        EXPECT_FALSE(IntersectRays(other, ray));
    }
}

TEST(Approximation, RecoversTheTruthThroughLensAndFiducialsAndProjectsBack)
{
    for (const bool fiducials : {false, true}) {
        const SyntheticScene scene = MakeScene(
            {.photos = 3, .points = 5, .camera = {.distortion = {2e-5, 1e-9, 1e-5, -2e-5}, .fiducials = fiducials}});
        for (int i = 0; i < 5; ++i) {
            const auto& point = scene.project->GetObjectPointCollection()[i];
            EXPECT_LT(Distance(point->GetApproximation().value().values(), scene.truePoints[i]), 1e-7);
            // The way back has to apply the lens distortion that the way to the point had to take
            // out. This tolerance is in image coordinates, the one above in those of the object.
            for (const auto& mark : point->GetMarkedPoints())
                EXPECT_LT(Distance(point->ProjectOntoPhoto(*mark->GetPhotograph()).value(),
                                   mark->GetImagePosition().values()),
                          0.2);
        }
    }
}

TEST(Approximation, APhotographThatIsNotGoodAndOrientedGivesNoRay)
{
    using Spoil = void (*)(Photograph&);
    const std::array<Spoil, 4> spoilers{
        [](Photograph& photo) { photo.SetStatus(AuditStatus::Weak); },
        [](Photograph& photo) { photo.SetCameraStation(nullptr); },
        [](Photograph& photo) { photo.SetImageSize(0, 0); },
        [](Photograph& photo) {
            // Two fiducial marks are too few to orient the photograph, so the loop stops there.
            while (photo.CountFiducialMarks() > 2)
                photo.RemoveFiducialMark(*photo.GetFiducialMarks()[0]);
        },
    };
    for (const Spoil spoil : spoilers) {
        const OpenProject open({.photos = 2, .points = 1, .camera = {.fiducials = true}});
        const auto point = open.Point(1);
        point->SetStatus(AuditStatus::Good);
        ASSERT_GT(point->RayAngle(), 0);
        EXPECT_FALSE(point->ComputeRayIntersection(true));

        spoil(open.Photo(1));
        // One ray is left of two, which fixes no position. Angle and error then report -1, and the
        // status set to good above must fall to unused.
        EXPECT_EQ(point->RayAngle(), -1);
        EXPECT_EQ(point->GetIntersectionError(), -1.0);
        EXPECT_FALSE(point->GetApproximation());
        EXPECT_EQ(point->GetStatus(), AuditStatus::Unused);
    }
}

TEST(Approximation, AChangeOfStatusRenewsTheQualityButKeepsTheSolution)
{
    const OpenProject open({.photos = 3, .points = 1, .noise = 2.0, .processed = true});
    const auto point = open.Point(1);
    const Point3DRandom solved = point->GetPosition();
    const int angleOfThree = point->RayAngle();

    open.Photo(2).SetStatus(AuditStatus::Weak);
    // The angle is taken from the good photographs alone, so it shrinks at once, while the solved
    // position stays valid.
    EXPECT_LT(point->RayAngle(), angleOfThree);
    EXPECT_TRUE(point->IsProcessed());
    EXPECT_EQ(point->GetApproximation(), solved);

    // A moved mark, unlike a status, contradicts the solution, which therefore has to go.
    open.Photo(0).GetMarkedPoints()[0]->SetImagePosition(Point2DRandom(Point2DDouble(1500, 1000)));
    EXPECT_FALSE(point->IsProcessed());
    EXPECT_NE(point->GetApproximation(), solved);
}

TEST(Approximation, AControlPointMeasuresItsAngleFromItsKnownPosition)
{
    const OpenProject open({.photos = 2, .points = 1});
    const auto point = open.Point(1);
    point->SetControl(true, std::make_shared<GeomPoint>(Point3DDouble(1, 2, 3)));
    open.Photo(0).GetCameraStation()->SetPositionAndTarget(Point3DRandom(Point3DDouble(1, -8, 3)), {1, 2, 3});

    // The first station looks at the point along +y. Opposite rays count as parallel, so (1, 9, 3)
    // gives 0 and not 180, and (6, 7, 3) gives 45 and not 135. A station in the point itself has
    // no direction to it, hence -1.
    const std::pair<Point3DDouble, int> angles[] = {{{8, 2, 3}, 90}, {{1, 9, 3}, 0}, {{6, 7, 3}, 45}, {{1, 2, 3}, -1}};
    for (const auto& [station, angle] : angles) {
        open.Photo(1).GetCameraStation()->SetPosition(Point3DRandom(station), false);
        EXPECT_EQ(point->RayAngle(), angle);
    }
    EXPECT_EQ(point->GetIntersectionError(), 0.0);
    // This relies on the last case of the loop, which left the second station in the point itself.
    EXPECT_FALSE(point->ProjectOntoPhoto(open.Photo(1))) << "in the plane of the camera";
}

} // namespace
} // namespace quintor
