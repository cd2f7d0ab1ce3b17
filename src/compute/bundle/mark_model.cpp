/*
 * Compares the measured position of a mark with the projection of its object point, in
 * millimetres, and supplies the derivatives and weights that a least-squares adjustment needs. A
 * mark's pixels are first converted to photo coordinates and then corrected for the lens, and the
 * projected ray times the focal length is added. Each model copies the values and fixed flags of
 * one photograph and its camera when it is made, so models must be made anew once the unknowns
 * have changed.
 */
#include "compute/bundle/mark_model.h"

#include "model/cameras/orientation.h"

#include <span>

namespace quintor {

using enum interior::Index;

MarkModel::MarkModel(const NetworkPhoto& photo, const CameraUnknowns& camera)
    : station(ValuesOf(photo.position)), rotation(RotationFromAngles(ValuesOf(photo.angles))),
      rotationByPhi(RotationDerivativePhi(ValuesOf(photo.angles))), focalLength(camera[FocalLength].value),
      lens(camera[K1].value, camera[K2].value, camera[P1].value, camera[P2].value),
      image(photo.image), format{.size = {camera[FormatWidth].value, camera[FormatHeight].value},
                                 .principalPoint = {camera[PrincipalX].value, camera[PrincipalY].value},
                                 .pixelAspect = camera[PixelAspect].value}
{
    // The flags stand in the column order of byPhoto: angles at 0 to 2, station at 3 to 5, camera
    // from 6 on. MarkPartials relies on this to clear columns by index.
    for (int i = 0; i < 3; ++i) {
        fixed[i] = photo.angles[i].fixed;
        fixed[3 + i] = photo.position[i].fixed;
    }
    for (int i = 0; i < interior::Count; ++i)
        fixed[orientationUnknowns + i] = camera[i].fixed;
}

Point2DDouble MarkModel::MarkMisclosure(const NetworkMark& mark, const UnknownTriple& point) const
{
    // With f = 50 and (U, V, W) = (1, 2, -100) the ray term is (-0.5, -1), so a corrected mark at
    // (0.5, 1) has no misclosure.
    const Point3DDouble inCamera = rotation * (ValuesOf(point) - station);
    const Point2DDouble ray(inCamera.x() / inCamera.z(), inCamera.y() / inCamera.z());
    return lens.Correct(PhotoPosition(mark).values()) + ray * focalLength;
}

MarkEquations MarkModel::MarkPartials(const NetworkMark& mark, const UnknownTriple& point,
                                      Calibration calibration) const
{
    const double f = focalLength;
    const Point3DDouble d = ValuesOf(point) - station;
    const Point3DDouble inCamera = rotation * d;
    const Point2DDouble ray(inCamera.x() / inCamera.z(), inCamera.y() / inCamera.z());

    // How the misclosure follows a change of (U, V, W).
    const auto follow = [&, scale = f / inCamera.z()](const Point3DDouble& change) {
        // The quotient rule: f U / W changes by f / W times (dU - U / W dW), and V likewise.
        return Point2DDouble(scale * (change.x() - ray.x() * change.z()), scale * (change.y() - ray.y() * change.z()));
    };

    const Point2DDouble measured = PhotoPosition(mark).values();
    MarkEquations equations;
    equations.misclosure = lens.Correct(measured) + ray * f;
    // Omega is the first turn applied to d, so its derivative is the whole rotation of a turned d.
    // Phi lies between the other two turns and needs a matrix of its own.
    equations.byPhoto[0] = follow(rotation * Point3DDouble(0.0, d.z(), -d.y()));
    equations.byPhoto[1] = follow(rotationByPhi * d);
    // Kappa turns about the camera's own axis: U changes by V, V by -U and W not at all, so no
    // quotient is involved.
    equations.byPhoto[2] = {f * ray.y(), -f * ray.x()};
    for (int axis = 0; axis < 3; ++axis) {
        const Point2DDouble byCoordinate = follow(rotation.column(axis + 1));
        // Only P - O enters the projection, so moving the station acts like moving the point the
        // opposite way.
        equations.byPhoto[3 + axis] = -byCoordinate;
        if (!point[axis].fixed)
            equations.byPoint[axis] = byCoordinate;
    }
    if (calibration != Calibration::None)
        SetCameraPartials(equations, mark, measured, ray);

    // Must come after the camera's columns are set, since it clears those of fixed parameters too.
    for (std::size_t i = 0; i < fixed.size(); ++i)
        if (fixed[i])
            equations.byPhoto[i] = {};
    return equations;
}

void MarkModel::SetCameraPartials(MarkEquations& equations, const NetworkMark& mark, const Point2DDouble& measured,
                                  const Point2DDouble& ray) const
{
    const double x = measured.x();
    const double y = measured.y();
    const double r2 = x * x + y * y;
    const auto [byX, byY] = lens.SlopesAt(measured);
    // Through the photo coordinates, which the correction of the lens takes in.
    const auto throughPhoto = [&](const Point2DDouble& slope) { return byX * slope.x() + byY * slope.y(); };
    const ImageToPhotoSlopes conversion = ImageToPhotoSlopesAt(mark.image.values(), image);

    // The misclosure is linear in the focal length and the distortion coefficients, so their
    // derivatives are simply their factors. For a mark at (3, 4), r2 is 25, which gives (75, 100)
    // for K1 and (43, 24) for P1.
    const auto by = std::span(equations.byPhoto).subspan<orientationUnknowns>();
    by[FocalLength] = ray;
    by[PrincipalX] = throughPhoto(conversion.byPrincipalX);
    by[PrincipalY] = throughPhoto(conversion.byPrincipalY);
    by[FormatWidth] = throughPhoto(conversion.byFormatWidth);
    by[FormatHeight] = throughPhoto(conversion.byFormatHeight);
    by[K1] = measured * r2;
    by[K2] = measured * (r2 * r2);
    by[P1] = {r2 + 2.0 * x * x, 2.0 * x * y};
    by[P2] = {2.0 * x * y, r2 + 2.0 * y * y};
    by[PixelAspect] = throughPhoto(conversion.byPixelAspect);
}

Point2DDouble MarkModel::MarkWeights(const NetworkMark& mark) const
{
    // The variances are read after the conversion, so the weights fit a misclosure in millimetres,
    // not pixels.
    const Point2DRandom photo = PhotoPosition(mark);
    return {WeightFromVariance(photo.x().Variance()), WeightFromVariance(photo.y().Variance())};
}

Point2DRandom MarkModel::PhotoPosition(const NetworkMark& mark) const
{
    return ImageToPhoto(mark.image, image, format);
}

std::vector<MarkModel> MarkModelsOf(const Network& network)
{
    // The order is that of network.photos, because a mark's photo index also selects its model.
    std::vector<MarkModel> models;
    models.reserve(network.photos.size());
    for (const NetworkPhoto& photo : network.photos)
        models.emplace_back(photo, network.CameraOf(photo));
    return models;
}

} // namespace quintor
