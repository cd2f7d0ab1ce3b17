// The operations of Photograph that relate pixels to the millimetres of the image plane.

#include "model/cameras/camera.h"
#include "model/cameras/fiducial.h"
#include "model/photos/photograph.h"
#include "numerics/extents.h"

#include <vector>

namespace quintor {

namespace {

/// The point at other values, with each standard deviation times its factor.
Point2DRandom Converted(Point2DRandom point, const Point2DDouble& values, const Point2DDouble& deviationFactors)
{
    point.setValues(values);
    point.x().Variance() *= deviationFactors.x() * deviationFactors.x();
    point.y().Variance() *= deviationFactors.y() * deviationFactors.y();
    return point;
}

constexpr Point2DDouble reverseY(1.0, -1.0);

} // namespace

std::optional<Point2DDouble> Photograph::GetPixelSize() const
{
    if (!camera || imageW == 0 || imageH == 0)
        return std::nullopt;
    const Point2DDouble format = camera->GetFormatSize(CameraUnit::Millimetres).values();
    return Point2DDouble(format.x() / imageW, format.y() / imageH);
}

bool Photograph::CanConvertImageToPhoto() const
{
    return GetPixelSize() && (!UsesFiducials() || HasInteriorOrientation());
}

std::optional<Point2DRandom> Photograph::ConvertImageToPhoto(const Point2DRandom& image) const
{
    const auto pixelSize = GetPixelSize();
    if (!pixelSize)
        return std::nullopt;

    Point2DDouble inFormat = image.values().scaledBy(*pixelSize);
    if (UsesFiducials()) {
        const auto& fit = ComputeInteriorOrientation();
        if (!fit)
            return std::nullopt;
        inFormat = fit->imageToFrame(image.values());
        inFormat.x() *= camera->GetPixelAspect().Value();
    }
    const Point2DDouble centred = inFormat - camera->GetPrincipalPoint(CameraUnit::Millimetres).values();
    return Converted(image, centred.scaledBy(reverseY), *pixelSize);
}

std::optional<Point2DRandom> Photograph::ConvertPhotoToImage(const Point2DRandom& photo) const
{
    const auto pixelSize = GetPixelSize();
    if (!cameraStation || !pixelSize)
        return std::nullopt;

    const Point2DDouble inFormat =
        photo.values().scaledBy(reverseY) + camera->GetPrincipalPoint(CameraUnit::Millimetres).values();
    Point2DDouble pixel(inFormat.x() / pixelSize->x(), inFormat.y() / pixelSize->y());
    if (UsesFiducials()) {
        const auto& fit = ComputeInteriorOrientation();
        if (!fit)
            return std::nullopt;
        pixel = fit->frameToImage({inFormat.x() / camera->GetPixelAspect().Value(), inFormat.y()});
    }
    return Converted(photo, pixel, {1.0 / pixelSize->x(), 1.0 / pixelSize->y()});
}

std::optional<Point2DRandom> Photograph::ApplyFiducialTransform(const Point2DRandom& image) const
{
    const auto pixelSize = GetPixelSize();
    const auto& fit = ComputeInteriorOrientation();
    if (!pixelSize || !fit)
        return std::nullopt;
    return Converted(image, fit->imageToFrame(image.values()), *pixelSize);
}

void Photograph::InvalidateInteriorOrientation()
{
    fiducialFit.reset();
    InvalidateRays();
}

const std::optional<FiducialFit>& Photograph::ComputeInteriorOrientation() const
{
    if (!fiducialFit)
        fiducialFit = FitFiducials();
    return fiducialFit;
}

std::optional<FiducialFit> Photograph::FitFiducials() const
{
    if (!UsesFiducials() || !GetPixelSize())
        return std::nullopt;

    std::vector<FiducialSighting> sightings;
    for (const auto& mark : fiducialMarks)
        if (const auto& fiducial = mark->GetFiducial())
            sightings.push_back({mark->GetImagePosition().values(), fiducial->GetPosition()});

    if (FiducialMarksSpread())
        return FitFiducialsLeastSquares(sightings);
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
    return fiducialMarks.Count() > 2 && box.GetSize().x() >= imageW / 3.0 && box.GetSize().y() >= imageH / 3.0;
}

} // namespace quintor
