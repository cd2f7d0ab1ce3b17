#pragma once

// The one conversion between the two coordinate systems of a photograph:
//
// - image coordinates: pixels of the image as stored, x to the right, y downwards;
// - photo coordinates: millimetres in the image plane, from the principal point, y upwards.
//
// Without fiducials the pixels are scaled by the pixel size, the format over the image size. With fiducials they are
// carried into the fiducials' frame by the photograph's fit, and x is then stretched by the pixel aspect. Either way
// the principal point is taken off and y reversed. The variances are scaled by the square of the pixel size in both
// cases.
//
// Photograph converts with the values of its camera. The adjustment converts with those of a camera that it is
// calibrating, and so needs the derivatives by them as well.

#include "model/photos/fiducial_fit.h"
#include "numerics/points.h"

#include <optional>

namespace quintor {

class Camera;

/// What the conversion takes of a photograph. The image size must not be zero.
struct ImageGeometry {
    Point2DDouble size;                   ///< Pixels.
    std::optional<FiducialFit> fiducials; ///< For a camera with fiducials; the format then only scales the variances.
};

/// What the conversion takes of a camera. Millimetres, and the pixel aspect as a plain factor.
struct FormatGeometry {
    Point2DDouble size;
    Point2DDouble principalPoint;
    double pixelAspect = 1.0;
};

FormatGeometry FormatGeometryOf(const Camera& camera);

/// Millimetres per pixel in x and y.
Point2DDouble PixelSize(const ImageGeometry& image, const FormatGeometry& format);

/// The first step of ImageToPhoto: millimetres from the upper left corner of the format, or in the frame of the
/// fiducials, with y downwards as in the image. The variances are those of the photo coordinates already.
Point2DRandom ImageToFormatFrame(const Point2DRandom& image, const ImageGeometry& geometry,
                                 const FormatGeometry& format);
Point2DRandom ImageToPhoto(const Point2DRandom& image, const ImageGeometry& geometry, const FormatGeometry& format);
/// The inverse of ImageToPhoto.
Point2DRandom PhotoToImage(const Point2DRandom& photo, const ImageGeometry& geometry, const FormatGeometry& format);

/// The derivatives of the photo coordinates that ImageToPhoto gives for one pixel, by each value of the camera that it
/// uses. The conversion is linear in each of them, so they do not depend on the camera.
struct ImageToPhotoSlopes {
    Point2DDouble byPrincipalX;
    Point2DDouble byPrincipalY;
    Point2DDouble byFormatWidth;
    Point2DDouble byFormatHeight;
    Point2DDouble byPixelAspect;
};

ImageToPhotoSlopes ImageToPhotoSlopesAt(const Point2DDouble& image, const ImageGeometry& geometry);

} // namespace quintor
