// The operations of ObjectPoint that work on the rays of its marks.

#include "model/cameras/camera.h"
#include "model/cameras/camera_station.h"
#include "model/cameras/lens_distortion.h"
#include "model/photos/photograph.h"
#include "model/points/object_point.h"

#include <cmath>

namespace quintor {

namespace {

// A mark gives a ray only if its photograph is good and has a station, and the mark itself has a
// direction. One that fails is left out without spoiling the intersection of the others.
std::optional<Ray> RayOf(const MarkedPoint& mark, bool processedStationsOnly)
{
    const auto photograph = mark.GetPhotograph();
    if (!photograph || photograph->GetStatus() != AuditStatus::Good)
        return std::nullopt;
    const auto& station = photograph->GetCameraStation();
    if (!station || (processedStationsOnly && !station->IsProcessed()))
        return std::nullopt;
    const auto direction = mark.GetRayDirection();
    if (!direction)
        return std::nullopt;
    // The third row of the rotation is the camera's z axis in model space. The camera looks along
    // negative z, so the negated row is its viewing direction.
    return Ray{station->GetPosition().values(), *direction, -station->GetRotationMatrix().row(3)};
}

} // namespace

std::optional<Point3DRandom> ObjectPoint::GetApproximation() const
{
    if (!hasApproximation)
        ComputeApproximation();
    // The flag is tested again because the computation may have failed. A failure is not
    // remembered, so the next call tries again.
    return hasApproximation ? std::optional(position) : std::nullopt;
}

void ObjectPoint::SetApproximation(const Point3DRandom& newPosition)
{
    position = newPosition;
    hasApproximation = true;
    // The new position is not a result of the cached meeting, so the measures are worked out
    // afresh when next asked for.
    ForgetQuality();
}

void ObjectPoint::ClearApproximation()
{
    // A control point keeps its position, but the angle between its rays may have changed.
    ForgetQuality();
    if (isControl)
        return;
    // This must come before the flags are cleared, or Undo would give back the cleared state. The
    // coordinates themselves stay as they are.
    RecordState();
    hasApproximation = false;
    processedMark = false;
    NotifyChange(ObjectPointRegChng(ObjectPointRegChng::Kind::ApproximationCleared));
}

void ObjectPoint::ComputeApproximation(bool processedStationsOnly) const
{
    QUINTOR_CHECK(hasApproximation || !processedMark);
    if (processedMark || isControl)
        return;
    // Only the meeting over all stations is cached. The restricted one is computed directly, so
    // that it never ends up in the cache.
    if (const auto meeting = processedStationsOnly ? ComputeRayIntersection(true) : GetRayMeeting()) {
        position.setValues(meeting->position);
        hasApproximation = true;
    } else {
        // The approximation flag is left alone, so an earlier approximation survives a failed
        // attempt.
        status = AuditStatus::Unused;
    }
}

std::optional<RayMeeting> ObjectPoint::ComputeRayIntersection(bool processedStationsOnly) const
{
    std::vector<Ray> rays;
    for (const auto& mark : GetMarkedPoints())
        if (const auto ray = RayOf(*mark, processedStationsOnly))
            rays.push_back(*ray);
    return IntersectAllRays(rays);
}

std::optional<Point2DDouble> ObjectPoint::ProjectOntoPhoto(const Photograph& photograph) const
{
    const auto& station = photograph.GetCameraStation();
    const auto& camera = photograph.GetCamera();
    // Station and camera are tested first, so that a photograph which cannot show the point does
    // not set off a computation that may mark the point Unused.
    const auto approximation = station && camera ? GetApproximation() : std::nullopt;
    if (!approximation)
        return std::nullopt;

    const Point3DDouble inCamera =
        station->GetRotationMatrix() * (approximation->values() - station->GetPosition().values());
    // Such a point lies in the plane through the station parallel to the image, and the division
    // by z below would blow up.
    if (std::abs(inCamera.z()) < negligibleMagnitude)
        return std::nullopt;
    const double focalLength = camera->GetFocalLength(CameraUnit::Millimetres).Value();
    // With a focal length of 50 mm, the camera coordinates (1, 2, -10) give a factor of 5 and the
    // image point (5, 10) in millimetres.
    const Point2DDouble ideal = Point2DDouble(inCamera.x(), inCamera.y()) * (-focalLength / inCamera.z());

    // To first order, the lens displaces a point by the opposite of its correction.
    const Point2DDouble seen = ideal - (LensDistortion(*camera).Correct(ideal) - ideal);
    const auto pixel = photograph.ConvertPhotoToImage(Point2DRandom(seen));
    if (!pixel || !pixel->isFinite())
        return std::nullopt;
    return pixel->values();
}

std::optional<RayMeeting> ObjectPoint::GetRayMeeting() const
{
    // Only success is kept; without a meeting each call intersects again. A kept meeting lasts
    // until ForgetQuality(), so a change to a ray must lead there, as it does through
    // ClearApproximation().
    if (!rayMeeting)
        rayMeeting = ComputeRayIntersection();
    return rayMeeting;
}

double ObjectPoint::GetIntersectionError() const
{
    if (isControl)
        return 0.0;
    const auto meeting = GetRayMeeting();
    return meeting ? meeting->miss : -1.0;
}

int ObjectPoint::RayAngle() const
{
    // Keeps rounding errors from turning a right angle into 89 degrees.
    constexpr double slack = 1e-6;

    if (!meanAngle)
        meanAngle = ComputeMeanAngle();
    // The fraction is cut off, not rounded: 45.7 gives 45, while 89.9999999 is lifted over 90 by
    // the slack.
    return meanAngle ? static_cast<int>(*meanAngle + slack) : -1;
}

std::optional<double> ObjectPoint::ComputeMeanAngle() const
{
    // A control point is measured from its known position even if its rays do not meet. For other
    // points the meeting is used, not the stored position, which may come from elsewhere.
    Point3DDouble vertex = position.values();
    if (!isControl) {
        const auto meeting = GetRayMeeting();
        if (!meeting)
            return std::nullopt;
        vertex = meeting->position;
    }

    std::vector<Point3DDouble> stations;
    for (const auto& photograph : GetPhotos(PhotoKind::Good))
        if (const auto& station = photograph->GetCameraStation())
            stations.push_back(station->GetPosition().values());
    return MeanIntersectionAngle(vertex, stations);
}

void ObjectPoint::ForgetQuality()
{
    // The angle is derived from the meeting, so the two must go together.
    meanAngle.reset();
    rayMeeting.reset();
}

} // namespace quintor
