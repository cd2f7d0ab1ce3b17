// The operations of Photograph that relate pixels to the millimetres of the image plane.

#include "model/cameras/camera.h"
#include "model/cameras/fiducial.h"
#include "model/photos/photo_coordinates.h"
#include "model/photos/photograph.h"
#include "numerics/extents.h"

#include <vector>

namespace quintor {

std::optional<Point2DDouble> Photograph::GetPixelSize() const
{
    if (!camera || imageW == 0 || imageH == 0)
        return std::nullopt;
    return PixelSize({.size = Point2DDouble(imageW, imageH)}, FormatGeometryOf(*camera));
}

std::optional<ImageGeometry> Photograph::GetImageGeometry() const
{
    if (!GetPixelSize())
        return std::nullopt;
    ImageGeometry geometry{.size = Point2DDouble(imageW, imageH)};
    if (UsesFiducials()) {
        // A camera with fiducials never falls back on the size of the format: without a fit there
        // is no geometry.
        geometry.fiducials = ComputeInteriorOrientation();
        if (!geometry.fiducials)
            return std::nullopt;
    }
    return geometry;
}

bool Photograph::CanConvertImageToPhoto() const
{
    return GetImageGeometry().has_value();
}

std::optional<Point2DRandom> Photograph::ConvertImageToPhoto(const Point2DRandom& image) const
{
    const auto geometry = GetImageGeometry();
    if (!geometry)
        return std::nullopt;
    // The camera can be dereferenced here, since a geometry exists only when GetPixelSize has
    // found a camera.
    return ImageToPhoto(image, *geometry, FormatGeometryOf(*camera));
}

std::optional<Point2DRandom> Photograph::ConvertPhotoToImage(const Point2DRandom& photo) const
{
    const auto geometry = cameraStation ? GetImageGeometry() : std::nullopt;
    if (!geometry)
        return std::nullopt;
    return PhotoToImage(photo, *geometry, FormatGeometryOf(*camera));
}

std::optional<Point2DRandom> Photograph::ApplyFiducialTransform(const Point2DRandom& image) const
{
    const auto geometry = GetImageGeometry();
    if (!geometry || !geometry->fiducials)
        return std::nullopt;
    return ImageToFormatFrame(image, *geometry, FormatGeometryOf(*camera));
}

void Photograph::InvalidateInteriorOrientation()
{
    fiducialFit.reset();
    InvalidateRays();
}

const std::optional<FiducialFit>& Photograph::ComputeInteriorOrientation() const
{
    // Only a successful fit is kept; a failed one is tried again at the next call. The returned
    // reference is to the cached member, so its content changes when the fit is reset.
    if (!fiducialFit)
        fiducialFit = FitFiducials();
    return fiducialFit;
}

std::optional<FiducialFit> Photograph::FitFiducials() const
{
    if (!UsesFiducials() || !GetPixelSize())
        return std::nullopt;

    std::vector<FiducialSighting> sightings;
    // Marks without a fiducial give no sighting, as they have no known position to be fitted to.
    for (const auto& mark : fiducialMarks)
        if (const auto& fiducial = mark->GetFiducial())
            sightings.push_back({mark->GetImagePosition().values(), fiducial->GetPosition()});

    if (FiducialMarksSpread())
        return FitFiducialsLeastSquares(sightings);
    // Two marks suffice only for a camera with exactly two fiducials, and only if both are linked.
    // Two marks on a camera with four give no fit.
    if (camera->GetFiducials().size() == 2 && fiducialMarks.Count() == 2 && sightings.size() == 2)
        return FitTwoFiducials(sightings[0], sightings[1]);
    return std::nullopt;
}

bool Photograph::FiducialMarksSpread() const
{
    Extents box;
    for (const auto& mark : fiducialMarks) {
        const Point2DDouble pixel = mark->GetImagePosition().values();
        box.AddPoint(Point3DDouble(pixel.x(), pixel.y(), 0.0));
    }
    // In an image of 3000 by 2400 pixels, three or more marks must span at least 1000 in x and 800
    // in y. Three marks along one edge fail, however far apart, because their box is too thin.
    return fiducialMarks.Count() > 2 && box.GetSize().x() >= imageW / 3.0 && box.GetSize().y() >= imageH / 3.0;
}

} // namespace quintor
