#pragma once

// What one pass of the adjustment works on, as plain numbers that know nothing of the project they came from.

#include "model/photos/photo_coordinates.h"
#include "numerics/points.h"

#include <array>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace quintor {

/// The reciprocal of the variance; an exact quantity gets the weight 1e50.
double WeightFromVariance(double variance);

/// A quantity to be solved for. The value that it starts from is also an observation of it, its prior.
struct Unknown {
    Unknown() = default;
    explicit Unknown(const RandomVariable& start)
        : value(start.Value()), prior(start.Value()), variance(start.Variance()), fixed(start.Fixed())
    {}

    RandomVariable Estimate() const { return {value, variance, fixed}; }
    double Weight() const { return WeightFromVariance(variance); }
    /// Prior minus value; for an angle the short way round.
    double Residual() const
    {
        const double residual = prior - value;
        return isAngle ? std::remainder(residual, 2.0 * std::numbers::pi) : residual;
    }

    double value = 0.0;
    double prior = 0.0;
    double variance = 0.0; ///< Of the prior, until the statistics replace it by that of the solution.
    bool fixed = false;    ///< No mark pulls on it.
    bool isAngle = false;  ///< Radians, so that whole turns make no difference.
};

/// Three coordinates, or omega, phi and kappa.
using UnknownTriple = std::array<Unknown, 3>;

inline Point3DDouble ValuesOf(const UnknownTriple& triple)
{
    return {triple[0].value, triple[1].value, triple[2].value};
}

/// A camera's parameters in the order of their unknowns. Lengths in millimetres, distortion in millimetre units.
namespace interior {
enum Index { FocalLength, PrincipalX, PrincipalY, FormatWidth, FormatHeight, K1, K2, P1, P2, PixelAspect, Count };
}
using CameraUnknowns = std::array<Unknown, interior::Count>;

/// Omega, phi, kappa, X, Y, Z.
inline constexpr int orientationUnknowns = 6;

struct NetworkPhoto {
    UnknownTriple angles;
    UnknownTriple position;
    CameraUnknowns camera; ///< Its own copy, which self-calibration adjusts apart from all others.
    ImageGeometry image;   ///< With the camera, it turns the pixels of the marks into photo coordinates.
    int number = 0;        ///< The photograph's own, by which messages name it.
};

struct NetworkMark {
    int photo = 0;
    Point2DRandom image; ///< Pixels, with variances in square pixels.
};

struct NetworkPoint {
    UnknownTriple position;
    std::vector<NetworkMark> marks; ///< In the order of their photographs.
    bool control = false;           ///< Its prior is meant to hold it.
    int id = 0;                     ///< The point's own, by which messages name it.
};

enum class Calibration {
    None,
    Self,   ///< Every photograph's camera on its own, but for its pixel aspect.
    Camera, ///< One camera for all photographs.
};

/// The points are eliminated one by one, so the normal equations that are solved, the reduced system, hold only: a
/// block for each photograph, the block of the calibrated camera, and the multipliers of a free network, in this order.
struct Network {
    Calibration calibration = Calibration::None;
    /// The points have no priors. Seven constraints keep their cloud from shifting, turning and growing instead.
    bool freeNetwork = false;

    std::vector<NetworkPhoto> photos;
    CameraUnknowns calibCamera;
    std::vector<NetworkPoint> points;

    int PhotoUnknowns() const;
    int PhotoUnknownTotal() const { return PhotoUnknowns() * static_cast<int>(photos.size()); }
    int CalibrationUnknowns() const { return calibration == Calibration::Camera ? interior::Count : 0; }
    int ConstraintCount() const { return freeNetwork ? 7 : 0; }
    int ReducedSize() const { return PhotoUnknownTotal() + CalibrationUnknowns() + ConstraintCount(); }

    /// The unknowns of the reduced system in its order, without the multipliers.
    std::vector<Unknown*> ReducedUnknowns();
    /// A short name for position `index`, from 1, of the reduced system, such as "  2ph": the number is the block's,
    /// which is not the photograph's once a photograph sits out.
    std::string UnknownLabel(int index) const;
    /// The same in words, with the photograph's number, such as "phi of photograph 5".
    std::string DescribeUnknown(int index) const;

    const CameraUnknowns& CameraOf(const NetworkPhoto& photo) const
    {
        return calibration == Calibration::Camera ? calibCamera : photo.camera;
    }
    double PointWeight(const Unknown& coordinate) const { return freeNetwork ? 0.0 : coordinate.Weight(); }

    /// Multiplies all lengths of object space, with their priors and deviations.
    void Scale(double factor);
};

} // namespace quintor
