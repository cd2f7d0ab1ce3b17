#pragma once

#include "raster/math/fixed_point.h"

#include <array>

namespace quintor {

/// A rigid placement: p' = rotation * p + translation. It starts as the identity.
struct RenderMatrix {
    std::array<std::array<Fixed, 3>, 3> rotation{{{fixedOne, 0, 0}, {0, fixedOne, 0}, {0, 0, fixedOne}}};
    RenderPoint translation;

    FixedVector Row(int row) const { return {rotation[row][0], rotation[row][1], rotation[row][2]}; }
    FixedVector Column(int column) const { return {rotation[0][column], rotation[1][column], rotation[2][column]}; }
    bool operator==(const RenderMatrix&) const = default;
};

/// Turns about the three axes: tilt, pan and roll when they describe a camera.
using RotationAngles = Triple<FixedAngle>;

/// The factors of a rotation from left to right; a vector is turned by the last one first.
enum class RotationOrder { YXZ = 0, XYZ = 1, XZY = 2 };

constexpr RenderMatrix IdentityMatrix()
{
    return {};
}

RenderPoint RotatePoint(const RenderMatrix& matrix, const RenderPoint& point);
RenderPoint TransformPoint(const RenderMatrix& matrix, const RenderPoint& point);

/// The rotation of `first` times that of `second`, with the translation of `first`.
RenderMatrix MultiplyRotations(const RenderMatrix& first, const RenderMatrix& second);
/// Applies `inner`, then `outer`.
RenderMatrix MultiplyMatrix(const RenderMatrix& outer, const RenderMatrix& inner);
/// The translation stays as it is.
RenderMatrix TransposeRotation(const RenderMatrix& matrix);
RenderMatrix InverseMatrix(const RenderMatrix& matrix);
RenderMatrix RotationOnly(const RenderMatrix& matrix);
/// Makes a column the cross product of the other two.
void CompleteColumn(RenderMatrix& matrix, int column);
/// Scales each row and then each column back to unit length, which rounding slowly moves them from.
void RenormalizeMatrix(RenderMatrix& matrix);

RenderMatrix MakeMatrix(const RotationAngles& angles, const RenderPoint& translation = {},
                        RotationOrder order = RotationOrder::YXZ);
/// The angles for RotationOrder::YXZ. Close to the vertical, pan and roll cannot be told apart and the pan is 0.
RotationAngles MatrixToAngles(const RenderMatrix& matrix);
/// The rotation without roll that turns the z axis into the direction; the identity for the zero vector.
RenderMatrix MatrixAlong(const RenderPoint& direction);

struct TriangleNormal {
    /// Points to the side from which the corners run counter-clockwise. Its length is within 1 % of 1.0, except for a
    /// triangle without area, whose normal is the raw (-1, -1, -1).
    FixedVector normal;
    /// Grows with the logarithm of the area: larger triangles suffer less from whole-number corners.
    int quality = 0;
};

TriangleNormal NormalFromPoints(const RenderPoint& a, const RenderPoint& b, const RenderPoint& c);

} // namespace quintor
