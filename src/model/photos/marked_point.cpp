/*
 * Ties a mark on a photograph to its object point and works out the ray through it. The link has
 * two sides, the mark's pointer and the point's list, which are changed together. The ray is
 * computed on demand and cached; a new position, photograph or object point drops it through
 * InvalidateRay, which also tells the object point.
 */
#include "model/photos/marked_point.h"

#include "model/cameras/camera.h"
#include "model/cameras/camera_station.h"
#include "model/cameras/lens_distortion.h"
#include "model/photos/photograph.h"
#include "model/points/object_point.h"

namespace quintor {

namespace {

constexpr double currentVersion = 1.2;

} // namespace

void MarkedPoint::SetObjectPoint(std::shared_ptr<ObjectPoint> point)
{
    QUINTOR_CHECK(point);
    if (point == objectPoint)
        return;
    // Recorded before the exchange, while the getter still returns the former point. A first link
    // has no point to go back to, because null is refused above.
    if (objectPoint)
        RecordValueChange<Repeats::Kept>(
            GetChangeAgent(), SharedFrom(*this), [](const MarkedPoint& mark) { return mark.GetObjectPoint(); },
            [](MarkedPoint& mark, const std::shared_ptr<ObjectPoint>& saved) { mark.SetObjectPoint(saved); });

    // Holding the former point here keeps it alive through the calls below, even if this mark was
    // its last holder.
    const auto former = std::exchange(objectPoint, std::move(point));
    objectPoint->AddMarkedPoint(SharedFrom(*this));
    if (former) {
        former->RemoveMarkedPoint(*this);
        former->ClearApproximation();
    }
    // This reaches only the new point, so the former one has its approximation cleared separately
    // above.
    InvalidateRay(true);
    NotifyDependents();
}

void MarkedPoint::SetPhotograph(const std::shared_ptr<Photograph>& newPhotograph)
{
    PhotoPoint::SetPhotograph(newPhotograph);
    InvalidateRay(true);
}

Point2DRandom MarkedPoint::GetPhotoPosition() const
{
    const auto owner = GetPhotograph();
    const auto photoPosition = owner ? owner->ConvertImageToPhoto(GetImagePosition()) : std::nullopt;
    QUINTOR_CHECK(photoPosition);
    return *photoPosition;
}

Point2DRandom MarkedPoint::ConvertToPhotoPosition() const
{
    const auto owner = GetPhotograph();
    return owner ? owner->ApplyFiducialTransform(GetImagePosition()).value_or(Point2DRandom()) : Point2DRandom();
}

Point2DRandom MarkedPoint::GetRelativeImagePosition() const
{
    constexpr Point2DRandom unknown(Point2DDouble(-100.0, -100.0));

    const auto owner = GetPhotograph();
    if (!owner || !owner->GetCamera())
        return unknown;
    if (owner->UsesFiducials())
        return {};
    const auto [width, height] = owner->GetImageSize();
    if (width <= 0 || height <= 0)
        return unknown;

    // On an image of 4000 by 3000, pixel (1000, 1500) becomes (0.25, 0.5).
    Point2DRandom relative = GetImagePosition();
    relative.x().Value() /= width;
    relative.y().Value() /= height;
    return relative;
}

std::optional<Point3DDouble> MarkedPoint::GetRayDirection() const
{
    constexpr double millimetresPerMetre = 1000.0;

    const auto owner = GetPhotograph();
    if (!owner || !owner->GetCameraStation())
        return std::nullopt;
    // Looked up only after the station test, so a cached ray is not handed out for a photograph
    // that has lost its station.
    if (rayDirection)
        return rayDirection;
    const auto seen = owner->ConvertImageToPhoto(GetImagePosition());
    if (!seen)
        return std::nullopt;

    const Camera& camera = *owner->GetCamera();
    const Point2DDouble ideal = LensDistortion(camera).Correct(seen->values()) / millimetresPerMetre;
    // The image plane lies at minus the focal length, as the camera looks along its negative z
    // axis. A corrected mark at (10, -5) mm with a focal length of 50 mm gives (0.01, -0.005,
    // -0.05).
    const Point3DDouble inCamera(ideal.x(), ideal.y(), -camera.GetFocalLength(CameraUnit::Metres).Value());
    // The transpose of a rotation is its inverse, so this turns the ray from the camera's axes
    // into those of object space.
    rayDirection = owner->GetCameraStation()->GetRotationMatrix().transposed() * inCamera;
    return rayDirection;
}

void MarkedPoint::InvalidateRay(bool clearApproximation)
{
    rayDirection.reset();
    if (!objectPoint)
        return;
    if (clearApproximation)
        objectPoint->ClearApproximation();
    else
        objectPoint->ForgetQuality();
}

void MarkedPoint::Detach()
{
    if (objectPoint)
        objectPoint->RemoveMarkedPoint(*this);
}

void MarkedPoint::storeTo(ArchiveWriter& archive) const
{
    // Checked before anything is written, since loadFrom requires a point.
    QUINTOR_CHECK(objectPoint);
    archive.WriteVersion(currentVersion);
    PhotoPoint::storeTo(archive);
    archive.WriteObject(objectPoint.get());
}

void MarkedPoint::loadFrom(ArchiveReader& archive)
{
    if (archive.ReadVersionChecked(ClassName(), 1.0, currentVersion) >= 1.1)
        PhotoPoint::loadFrom(archive);
    else
        LoadImagePosition(archive);
    objectPoint = archive.ReadRequiredObject<ObjectPoint>();
    // Linked directly because SetObjectPoint would also clear the point's approximation.
    objectPoint->AddMarkedPoint(SharedFrom(*this));
}

} // namespace quintor
