#pragma once

#include "model/photos/photo_point.h"

#include <memory>
#include <optional>

namespace quintor {

class ObjectPoint;

/// Where one photograph shows an object point. A new mark is linked to its point first and then added to its
/// photograph.
class MarkedPoint : public PhotoPoint {
public:
    using PhotoPoint::PhotoPoint;

    const std::shared_ptr<ObjectPoint>& GetObjectPoint() const { return objectPoint; }
    bool HasObjectPoint(const ObjectPoint& point) const { return objectPoint.get() == &point; }
    /// Undoable, but for the first link. Both points drop their approximations, which they save first for the Undo of
    /// this link or of the addition of the mark that follows it, and the mark's dependents are told.
    void SetObjectPoint(std::shared_ptr<ObjectPoint> point);

    void SetPhotograph(const std::shared_ptr<Photograph>& newPhotograph) override;

    /// Millimetres from the principal point, y upwards, with the lens distortion still in.
    /// Only for a mark on a photograph that CanConvertImageToPhoto.
    Point2DRandom GetPhotoPosition() const;
    /// Millimetres in the frame of the fiducials; (0, 0) where the photograph has no such frame.
    Point2DRandom ConvertToPhotoPosition() const;
    /// As fractions of the image's width and height. (0, 0) for a camera with fiducials; (-100, -100) without a camera
    /// or an image size.
    Point2DRandom GetRelativeImagePosition() const;

    /// From the station through the mark, in object space, corrected for the lens and not of unit length. It is cached.
    /// Nothing unless the photograph is oriented.
    std::optional<Point3DDouble> GetRayDirection() const;
    /// Drops the cached ray and, if asked, the approximation of the object point.
    void InvalidateRay(bool clearApproximation);

    /// The mark has gone for good: its point no longer lists it, and leaves the project if it was the last.
    void Detach();

    std::string_view ClassName() const override { return "MarkedPoint"; }
    void storeTo(ArchiveWriter& archive) const override;
    void loadFrom(ArchiveReader& archive) override;

private:
    void PositionChanged() override { InvalidateRay(true); }

    std::shared_ptr<ObjectPoint> objectPoint;
    mutable std::optional<Point3DDouble> rayDirection;
};

} // namespace quintor
