#pragma once

#include "model/cameras/lens_distortion.h"
#include "numerics/matrix3.h"
#include "numerics/points.h"

#include <optional>

namespace quintor {

class Photograph;

/// Finds the pixel whose ray passes through an object point: the exact inverse of a mark's ray, and fast enough for
/// every texel of a texture when neighbours follow each other.
class PhotoProjection {
public:
    /// Nothing when the photograph is not oriented.
    static std::optional<PhotoProjection> Of(const Photograph& photo);

    /// Image coordinates, which may lie outside the image. Nothing for a point behind the camera or far to its side.
    std::optional<Point2DDouble> Project(const Point3DDouble& point);

private:
    explicit PhotoProjection(const Camera& camera);

    Point3DDouble stationPosition;
    Matrix3 stationRotation;
    double focalLength; ///< Millimetres.
    LensDistortion distortion;
    Point2DDouble lastDisplacement; ///< By the lens: a good start for the next point.

    // From photo to image coordinates, which is an affine map with or without fiducials.
    Point2DDouble principalPixel;
    Point2DDouble pixelsPerX;
    Point2DDouble pixelsPerY;
};

} // namespace quintor
