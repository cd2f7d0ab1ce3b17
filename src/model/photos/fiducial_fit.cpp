#include "model/photos/fiducial_fit.h"

#include <cmath>

namespace quintor {

namespace {

/// The rows are compared by their angle, since their size depends on the resolution of the scan.
std::optional<PlaneMap> Inverse(const PlaneMap& map)
{
    const double determinant = map.xRow.x() * map.yRow.y() - map.xRow.y() * map.yRow.x();
    if (!(std::abs(determinant) > negligibleMagnitude * map.xRow.length() * map.yRow.length()))
        return std::nullopt;

    PlaneMap inverse{Point2DDouble(map.yRow.y(), -map.xRow.y()) / determinant,
                     Point2DDouble(-map.yRow.x(), map.xRow.x()) / determinant,
                     {}};
    inverse.shift = -inverse(map.shift);
    return inverse;
}

/// The fit with those rows that carries the anchor's mark onto its fiducial.
std::optional<FiducialFit> FitThrough(const FiducialSighting& anchor, const Point2DDouble& xRow,
                                      const Point2DDouble& yRow)
{
    PlaneMap imageToFrame{xRow, yRow, {}};
    imageToFrame.shift = anchor.nominal - imageToFrame(anchor.image);
    const auto frameToImage = Inverse(imageToFrame);
    if (!frameToImage)
        return std::nullopt;
    return FiducialFit{imageToFrame, *frameToImage};
}

} // namespace

std::optional<FiducialFit> FitTwoFiducials(const FiducialSighting& first, const FiducialSighting& second)
{
    const Point2DDouble image = first.image - second.image;
    const Point2DDouble nominal = first.nominal - second.nominal;
    const double squaredLength = image.dot(image);
    if (squaredLength == 0.0)
        return std::nullopt;

    const double a = image.dot(nominal) / squaredLength;
    const double b = (image.y() * nominal.x() - image.x() * nominal.y()) / squaredLength;
    return FitThrough(first, {a, b}, {-b, a});
}

// The best map passes through the centroids. Working from there takes the shift out of the normal equations and keeps
// them well conditioned at any image size.
std::optional<FiducialFit> FitFiducialsLeastSquares(std::span<const FiducialSighting> sightings)
{
    if (sightings.size() < 3)
        return std::nullopt;

    const auto count = static_cast<double>(sightings.size());
    FiducialSighting centroid;
    for (const FiducialSighting& sighting : sightings) {
        centroid.image += sighting.image / count;
        centroid.nominal += sighting.nominal / count;
    }

    PlaneMap normals;
    Point2DDouble xSums;
    Point2DDouble ySums;
    for (const FiducialSighting& sighting : sightings) {
        const Point2DDouble image = sighting.image - centroid.image;
        const Point2DDouble nominal = sighting.nominal - centroid.nominal;
        normals.xRow += image.x() * image;
        normals.yRow += image.y() * image;
        xSums += nominal.x() * image;
        ySums += nominal.y() * image;
    }

    const auto solve = Inverse(normals);
    if (!solve)
        return std::nullopt;
    return FitThrough(centroid, (*solve)(xSums), (*solve)(ySums));
}

} // namespace quintor
