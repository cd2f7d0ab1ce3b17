#pragma once

// The collinearity condition with lens distortion: the one piece of physics in the adjustment.
//
// A point P seen from the station O with the rotation M lies at (U, V, W) = M (P - O) in the camera's frame. Its mark
// has the photo coordinates (x, y), in millimetres from the principal point with y upwards. The misclosure is
//
//     Fx = x + dx + f U / W        dx = x (K1 r² + K2 r⁴) + P1 (r² + 2 x²) + 2 P2 x y
//     Fy = y + dy + f V / W        dy = y (K1 r² + K2 r⁴) + P2 (r² + 2 y²) + 2 P1 x y
//
// The distortion is that at the measured position, and the measured position itself depends on the camera's principal
// point, format and pixel aspect: they act on the misclosure through x and y, which come from the mark's pixels by the
// photograph's conversion (model/photos/photo_coordinates.h) at the camera's current values.

#include "compute/bundle/network.h"
#include "model/cameras/lens_distortion.h"
#include "numerics/matrix3.h"

#include <array>

namespace quintor {

/// The misclosure (Fx, Fy) of a mark and its derivatives by each unknown; those by a fixed unknown are zero.
struct MarkEquations {
    Point2DDouble misclosure;
    /// By omega, phi, kappa, the station's X, Y, Z and then the camera's parameters.
    std::array<Point2DDouble, orientationUnknowns + interior::Count> byPhoto;
    std::array<Point2DDouble, 3> byPoint;
};

/// The model of the marks of one photograph, at the values that its unknowns have when it is made.
class MarkModel {
public:
    MarkModel(const NetworkPhoto& photo, const CameraUnknowns& camera);

    /// Millimetres. Not finite for a point in the plane of the camera.
    Point2DDouble MarkMisclosure(const NetworkMark& mark, const UnknownTriple& point) const;

    /// The derivatives by the camera's parameters are left zero unless a camera is being calibrated.
    MarkEquations MarkPartials(const NetworkMark& mark, const UnknownTriple& point, Calibration calibration) const;

    /// Of the mark's two photo coordinates.
    Point2DDouble MarkWeights(const NetworkMark& mark) const;

private:
    Point2DRandom PhotoPosition(const NetworkMark& mark) const;
    /// `measured` is the mark's photo position.
    void SetCameraPartials(MarkEquations& equations, const NetworkMark& mark, const Point2DDouble& measured,
                           const Point2DDouble& ray) const;

    Point3DDouble station;
    Matrix3 rotation;
    Matrix3 rotationByPhi;
    double focalLength;
    LensDistortion lens;
    ImageGeometry image;
    FormatGeometry format;
    std::array<bool, orientationUnknowns + interior::Count> fixed{};
};

/// One for each photograph of the network.
std::vector<MarkModel> MarkModelsOf(const Network& network);

} // namespace quintor
