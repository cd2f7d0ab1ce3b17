/*
 * Converts points between pixels and photo millimetres, and gives the derivatives of that
 * conversion by the camera's values. ImageToPhoto first goes to the format or fiducial frame, then
 * stretches, shifts and reverses; PhotoToImage undoes these steps in the opposite order. Whether
 * there are fiducials decides the path in both directions and in the slopes, so the three must
 * change together.
 */
#include "model/photos/photo_coordinates.h"

#include "model/cameras/camera.h"

namespace quintor {

namespace {

/// The point at other values, with each standard deviation times its factor.
Point2DRandom Converted(Point2DRandom point, const Point2DDouble& values, const Point2DDouble& deviationFactors)
{
    point.setValues(values);
    // A variance grows with the square of the factor: a deviation of 2 pixels at 0.01 mm per pixel
    // turns 4 into 0.0004.
    point.x().Variance() *= deviationFactors.x() * deviationFactors.x();
    point.y().Variance() *= deviationFactors.y() * deviationFactors.y();
    return point;
}

// Its own inverse, so it serves both directions.
constexpr Point2DDouble reverseY(1.0, -1.0);

} // namespace

FormatGeometry FormatGeometryOf(const Camera& camera)
{
    return {.size = camera.GetFormatSize(CameraUnit::Millimetres).values(),
            .principalPoint = camera.GetPrincipalPoint(CameraUnit::Millimetres).values(),
            .pixelAspect = camera.GetPixelAspect().Value()};
}

Point2DDouble PixelSize(const ImageGeometry& image, const FormatGeometry& format)
{
    return {format.size.x() / image.size.x(), format.size.y() / image.size.y()};
}

Point2DRandom ImageToFormatFrame(const Point2DRandom& image, const ImageGeometry& geometry,
                                 const FormatGeometry& format)
{
    const Point2DDouble pixelSize = PixelSize(geometry, format);
    const Point2DDouble inFrame =
        geometry.fiducials ? geometry.fiducials->imageToFrame(image.values()) : image.values().scaledBy(pixelSize);
    return Converted(image, inFrame, pixelSize);
}

Point2DRandom ImageToPhoto(const Point2DRandom& image, const ImageGeometry& geometry, const FormatGeometry& format)
{
    Point2DRandom photo = ImageToFormatFrame(image, geometry, format);
    Point2DDouble inFormat = photo.values();
    if (geometry.fiducials)
        inFormat.x() *= format.pixelAspect;
    // The principal point is measured with y downwards, so it comes off before the reversal: y =
    // 10 with a principal point at 12 gives -2, then 2.
    photo.setValues((inFormat - format.principalPoint).scaledBy(reverseY));
    return photo;
}

Point2DRandom PhotoToImage(const Point2DRandom& photo, const ImageGeometry& geometry, const FormatGeometry& format)
{
    const Point2DDouble pixelSize = PixelSize(geometry, format);
    // The reversal is undone first: 2 becomes -2, and adding 12 gives back 10.
    const Point2DDouble inFormat = photo.values().scaledBy(reverseY) + format.principalPoint;
    Point2DDouble pixel(inFormat.x() / pixelSize.x(), inFormat.y() / pixelSize.y());
    if (geometry.fiducials)
        pixel = geometry.fiducials->frameToImage({inFormat.x() / format.pixelAspect, inFormat.y()});
    return Converted(photo, pixel, {1.0 / pixelSize.x(), 1.0 / pixelSize.y()});
}

ImageToPhotoSlopes ImageToPhotoSlopesAt(const Point2DDouble& image, const ImageGeometry& geometry)
{
    // Photo x is the format's x minus the principal point's, hence -1; the reversal of y makes the
    // other slope +1.
    ImageToPhotoSlopes slopes{.byPrincipalX = {-1.0, 0.0}, .byPrincipalY = {0.0, 1.0}};
    if (geometry.fiducials) {
        // The frame's x before the stretch, as the aspect multiplies only x.
        slopes.byPixelAspect = {geometry.fiducials->imageToFrame(image).x(), 0.0};
    } else {
        slopes.byFormatWidth = {image.x() / geometry.size.x(), 0.0};
        // Row 750 of 3000 gives -0.25: a format 1 mm higher moves the point down by 0.25 mm.
        slopes.byFormatHeight = {0.0, -(image.y() / geometry.size.y())};
    }
    return slopes;
}

} // namespace quintor
