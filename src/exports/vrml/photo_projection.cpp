/*
 * Projects object points into a photograph. Of gathers the camera's pose and the photo-to-image
 * map; Project moves a point into the camera's frame, scales it to the focal length, applies the
 * lens and maps it to pixels. Each call that reaches the lens leaves its displacement for the
 * next.
 */
#include "exports/vrml/photo_projection.h"

#include "model/cameras/camera.h"
#include "model/cameras/camera_station.h"
#include "model/photos/photograph.h"

namespace quintor {

PhotoProjection::PhotoProjection(const Camera& camera)
    : focalLength(camera.GetFocalLength(CameraUnit::Millimetres).Value()), distortion(camera)
{}

std::optional<PhotoProjection> PhotoProjection::Of(const Photograph& photo)
{
    // Three probes fix the affine map: the centre, and one unit along each axis.
    const auto toImage = [&](double x, double y) {
        return photo.ConvertPhotoToImage(Point2DRandom(Point2DDouble(x, y)));
    };
    const auto centre = toImage(0.0, 0.0);
    const auto right = toImage(1.0, 0.0);
    const auto up = toImage(0.0, 1.0);
    if (!centre || !right || !up)
        return std::nullopt;

    PhotoProjection projection(*photo.GetCamera());
    projection.stationPosition = photo.GetCameraStation()->GetPosition().values();
    projection.stationRotation = photo.GetCameraStation()->GetRotationMatrix();
    projection.principalPixel = centre->values();
    projection.pixelsPerX = right->values() - centre->values();
    projection.pixelsPerY = up->values() - centre->values();
    return projection;
}

std::optional<Point2DDouble> PhotoProjection::Project(const Point3DDouble& point)
{
    const Point3DDouble inCamera = stationRotation * (point - stationPosition);
    // The camera looks along negative z; the negated test also refuses NaN.
    if (!(inCamera.z() < 0.0))
        return std::nullopt;

    const Point2DDouble ideal = Point2DDouble(inCamera.x(), inCamera.y()) * (-focalLength / inCamera.z());
    // The last displacement may mislead after a jump, so a failure is retried from the undistorted
    // point.
    auto seen = distortion.Distort(ideal, ideal + lastDisplacement);
    if (!seen)
        seen = distortion.Distort(ideal, ideal);
    lastDisplacement = seen.value_or(ideal) - ideal;
    if (!seen)
        return std::nullopt;
    return principalPixel + pixelsPerX * seen->x() + pixelsPerY * seen->y();
}

} // namespace quintor
