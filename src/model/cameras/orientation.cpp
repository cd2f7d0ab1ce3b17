/*
 * Converts between rotation angles, rotation matrices and the look-at form. AnglesFromDirection
 * builds a level matrix from heading and tilt, has DecomposeRotation read the angles and adds the
 * twist to kappa; TwistFromAngles takes the level kappa off again. Vertical views need their own
 * branches in both, because they have no heading.
 */
#include "model/cameras/orientation.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace quintor {

namespace {

struct SineAndCosine {
    explicit SineAndCosine(double angle) : sine(std::sin(angle)), cosine(std::cos(angle)) {}

    double sine;
    double cosine;
};

/// Straight up or down there is no heading.
bool IsVertical(const Point3DDouble& direction)
{
    return std::abs(direction.x()) < negligibleMagnitude && std::abs(direction.y()) < negligibleMagnitude;
}

} // namespace

Matrix3 RotationFromAngles(const Point3DDouble& angles)
{
    const auto [so, co] = SineAndCosine(angles.omega());
    const auto [sp, cp] = SineAndCosine(angles.phi());
    const auto [sk, ck] = SineAndCosine(angles.kappa());
    return {{cp * ck, co * sk + so * sp * ck, so * sk - co * sp * ck},
            {-cp * sk, co * ck - so * sp * sk, so * ck + co * sp * sk},
            {sp, -so * cp, co * cp}};
}

Matrix3 RotationDerivativePhi(const Point3DDouble& angles)
{
    const auto [so, co] = SineAndCosine(angles.omega());
    const auto [sp, cp] = SineAndCosine(angles.phi());
    const auto [sk, ck] = SineAndCosine(angles.kappa());
    return {{-sp * ck, so * cp * ck, -co * cp * ck}, {sp * sk, -so * cp * sk, co * cp * sk}, {cp, so * sp, -co * sp}};
}

Point3DDouble DecomposeRotation(const Matrix3& m)
{
    // Near a sine of 1 the arc sine loses digits, so beyond about 87.4 degrees phi comes from its
    // cosine. At 89 degrees the sine is 0.99985 and the cosine 0.01745, so the second branch
    // applies, with the sign taken from the sine.
    constexpr double largestSineForAsin = 0.998999;
    constexpr double smallestCosine = 0.003725;

    const double sinPhi = m.element(3, 1);
    const double omega = std::atan2(-m.element(3, 2), m.element(3, 3));
    const double kappa = std::atan2(-m.element(2, 1), m.element(1, 1));
    if (std::abs(sinPhi) <= largestSineForAsin)
        return {omega, std::asin(sinPhi), kappa};

    const double cosPhi = std::hypot(m.element(2, 1), m.element(1, 1));
    if (cosPhi > smallestCosine)
        return {omega, std::copysign(std::acos(std::min(cosPhi, 1.0)), sinPhi), kappa};
    // With kappa set to 0, omega takes over the whole turn: omega plus kappa at +90 degrees, omega
    // minus kappa at -90.
    return {std::atan2(m.element(2, 3), m.element(2, 2)), std::copysign(std::numbers::pi / 2, sinPhi), 0.0};
}

Point3DDouble AnglesFromDirection(const Point3DDouble& direction, double twist)
{
    // Zero along +y. The direction (0, 1, 0) gives heading 0 and tilt 90 degrees, and so omega 90
    // degrees, phi 0 and kappa equal to the twist.
    const double heading = IsVertical(direction) ? 0.0 : std::atan2(-direction.x(), direction.y());
    // The angle from straight down, which an arc cosine would give with half the digits near 0 and pi.
    const double tilt = std::atan2(std::hypot(direction.x(), direction.y()), -direction.z());
    const auto [sh, ch] = SineAndCosine(heading);
    const auto [st, ct] = SineAndCosine(tilt);

    Point3DDouble angles = DecomposeRotation({{ch, sh, 0.0}, {-ct * sh, ct * ch, st}, {st * sh, -st * ch, ct}});
    // The sum is not brought back into the range from -pi to pi.
    angles.kappa() += twist;
    return angles;
}

Point3DDouble DirectionFromAngles(const Point3DDouble& angles)
{
    return -RotationFromAngles(angles).row(3);
}

double TwistFromAngles(const Point3DDouble& angles)
{
    // Here the general formula would make an angle out of rounding errors.
    if (IsVertical(DirectionFromAngles(angles)))
        return angles.kappa() - (std::cos(angles.phi()) < 0.0 ? std::numbers::pi : 0.0);
    // The arc tangent is the kappa that a level picture would have with this omega and phi.
    return angles.kappa() - std::atan2(std::cos(angles.omega()) * std::sin(angles.phi()), std::sin(angles.omega()));
}

} // namespace quintor
