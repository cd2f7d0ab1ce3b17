#pragma once

// The two descriptions of how a camera is turned, and the conversions between them. All angles are in radians.
//
// The angles omega, phi, kappa define M = R(kappa) R(phi) R(omega), which turns object-space directions into the camera
// frame. The camera looks along its negative z axis, so the viewing direction is the negated third row of M.
//
// The look-at form is a viewing direction and a twist about it. Without twist the picture's x axis is level.

#include "numerics/matrix3.h"
#include "numerics/points.h"

namespace quintor {

Matrix3 RotationFromAngles(const Point3DDouble& angles);

/// The derivative of RotationFromAngles by phi.
Matrix3 RotationDerivativePhi(const Point3DDouble& angles);

/// Omega, phi and kappa of a rotation, with phi between -90 and 90 degrees. At either limit omega and kappa turn about
/// the same axis, so within 0.2 degrees of it phi is taken to be the limit and kappa to be 0.
Point3DDouble DecomposeRotation(const Matrix3& m);

/// The direction may have any length but zero.
Point3DDouble AnglesFromDirection(const Point3DDouble& direction, double twist);

/// Of length 1.
Point3DDouble DirectionFromAngles(const Point3DDouble& angles);

double TwistFromAngles(const Point3DDouble& angles);

} // namespace quintor
