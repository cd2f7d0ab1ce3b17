/*
 * Builds, combines, inverts and takes apart rigid placements in fixed point. Rotations come from
 * single-axis turns that are multiplied through FixedDot, which rounds and limits every element of
 * a product. Inverting relies on orthonormal rotations; CompleteColumn and RenormalizeMatrix keep
 * them close to that despite the rounding. NormalFromPoints stands apart and gets a unit normal
 * from three corners with integers and a square root table.
 */
#include "raster/math/render_matrix.h"

#include "raster/math/trigonometry.h"

#include <cmath>

namespace quintor {
namespace {

/// The right-handed turn about axis 0 (x), 1 (y) or 2 (z).
RenderMatrix TurnAbout(int axis, FixedAngle angle)
{
    // Taking the other two axes in cyclic order keeps the turn right-handed about each axis: axis
    // 1 gives first = 2 and second = 0, so the positive sine lands in rotation[0][2].
    const int first = (axis + 1) % 3;
    const int second = (axis + 2) % 3;
    RenderMatrix turn;
    turn.rotation[first][first] = turn.rotation[second][second] = FixedCos(angle);
    turn.rotation[second][first] = FixedSin(angle);
    turn.rotation[first][second] = -FixedSin(angle);
    return turn;
}

void NormalizeRows(RenderMatrix& matrix)
{
    for (int row = 0; row < 3; ++row) {
        const FixedVector unit = ScaleToLength(fixedOne, matrix.Row(row));
        matrix.rotation[row] = {unit.x, unit.y, unit.z};
    }
}

} // namespace

RenderPoint RotatePoint(const RenderMatrix& matrix, const RenderPoint& point)
{
    return {FixedDot(matrix.Row(0), point), FixedDot(matrix.Row(1), point), FixedDot(matrix.Row(2), point)};
}

RenderPoint TransformPoint(const RenderMatrix& matrix, const RenderPoint& point)
{
    const WideVector turned = Widened(RotatePoint(matrix, point));
    const RenderPoint& shift = matrix.translation;
    return {Saturated(turned.x + shift.x), Saturated(turned.y + shift.y), Saturated(turned.z + shift.z)};
}

RenderMatrix MultiplyRotations(const RenderMatrix& first, const RenderMatrix& second)
{
    RenderMatrix product = first;
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column)
            product.rotation[row][column] = FixedDot(first.Row(row), second.Column(column));
    }
    return product;
}

RenderMatrix MultiplyMatrix(const RenderMatrix& outer, const RenderMatrix& inner)
{
    return {MultiplyRotations(outer, inner).rotation, TransformPoint(outer, inner.translation)};
}

RenderMatrix TransposeRotation(const RenderMatrix& matrix)
{
    RenderMatrix transposed = matrix;
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column)
            transposed.rotation[row][column] = matrix.rotation[column][row];
    }
    return transposed;
}

RenderMatrix InverseMatrix(const RenderMatrix& matrix)
{
    // From p' = R * p + t follows p = R^T * p' - R^T * t, where the transpose stands for the
    // inverse only while R is orthonormal. RotatePoint ignores the translation that the transpose
    // still carries.
    RenderMatrix inverse = TransposeRotation(matrix);
    const RenderPoint back = RotatePoint(inverse, matrix.translation);
    // Negating cannot overflow, because FixedDot stops at -INT32_MAX and not at INT32_MIN.
    inverse.translation = {-back.x, -back.y, -back.z};
    return inverse;
}

RenderMatrix RotationOnly(const RenderMatrix& matrix)
{
    return {matrix.rotation, {}};
}

void CompleteColumn(RenderMatrix& matrix, int column)
{
    auto& m = matrix.rotation;
    const int left = (column + 1) % 3;
    const int right = (column + 2) % 3;
    for (int row = 0; row < 3; ++row) {
        const int next = (row + 1) % 3;
        const int last = (row + 2) % 3;
        // The 64-bit products have 58 fraction bits, and the shift below brings them back to 29.
        // Column 1 becomes column 2 x column 0; the cyclic order keeps the result from being a
        // mirror image.
        const std::int64_t cross =
            std::int64_t{m[next][left]} * m[last][right] - std::int64_t{m[last][left]} * m[next][right];
        m[row][column] = Saturated(RoundShift(cross, fixedBits));
    }
}

void RenormalizeMatrix(RenderMatrix& matrix)
{
    NormalizeRows(matrix);
    RenderMatrix columns = TransposeRotation(matrix);
    NormalizeRows(columns);
    matrix = TransposeRotation(columns);
}

RenderMatrix MakeMatrix(const RotationAngles& angles, const RenderPoint& translation, RotationOrder order)
{
    const RenderMatrix x = TurnAbout(0, angles.x);
    const RenderMatrix y = TurnAbout(1, angles.y);
    const RenderMatrix z = TurnAbout(2, angles.z);
    RenderMatrix matrix;
    switch (order) {
    case RotationOrder::YXZ: matrix = MultiplyRotations(MultiplyRotations(y, x), z); break;
    case RotationOrder::XYZ: matrix = MultiplyRotations(MultiplyRotations(x, y), z); break;
    case RotationOrder::XZY: matrix = MultiplyRotations(MultiplyRotations(x, z), y); break;
    }
    // A single turn is multiplied by identities alone and stays exact. With more, the last factor
    // mixes two columns into sums of rounded products, and one of these is rebuilt to stand
    // perpendicular to the others.
    const bool severalTurns = (angles.x != 0) + (angles.y != 0) + (angles.z != 0) > 1;
    if (severalTurns)
        CompleteColumn(matrix, order == RotationOrder::XZY ? 2 : 1);
    matrix.translation = translation;
    return matrix;
}

RotationAngles MatrixToAngles(const RenderMatrix& matrix)
{
    constexpr Fixed steepestSine = 0x1FF7CED9; // 0.999: beyond it the arcsine loses its precision
    constexpr Fixed smallestCosine = 2000000;
    const auto& m = matrix.rotation;

    // In a YXZ product, m[1][2] is minus the sine of the tilt; m[0][2] and m[2][2] are the sine
    // and cosine of the pan, both times the cosine of the tilt.
    FixedAngle tilt = -FixedAsin(m[1][2]);
    if (std::abs(m[1][2]) > steepestSine) {
        const int sign = m[1][2] < 0 ? 1 : -1;
        // Close to the vertical the tilt comes from its cosine, which is the length of the pan
        // pair. At 2000000 / 2^29, some 0.2 degrees from the vertical, the pan is given up and the
        // roll takes the whole turn.
        const Fixed cosine = Hypotenuse(m[0][2], m[2][2]);
        if (cosine <= smallestCosine)
            return {sign * quarterTurn, 0, FixedAtan2(-m[0][1], m[0][0])};
        tilt = sign * FixedAcos(cosine);
    }
    return {tilt, FixedAtan2(m[0][2], m[2][2]), FixedAtan2(m[1][0], m[1][1])};
}

RenderMatrix MatrixAlong(const RenderPoint& direction)
{
    if (direction == RenderPoint{})
        return IdentityMatrix();
    const double pan = std::atan2(direction.x, direction.z);
    const double tilt = -std::asin(direction.y / Length(Widened(direction)));
    return MakeMatrix({RadiansToFixedAngle(tilt), RadiansToFixedAngle(pan), 0});
}

TriangleNormal NormalFromPoints(const RenderPoint& a, const RenderPoint& b, const RenderPoint& c)
{
    const WideVector u = Difference(b, a);
    const WideVector v = Difference(c, b);
    const Triple<WideInteger> cross{WideInteger{u.y} * v.z - WideInteger{u.z} * v.y,
                                    WideInteger{u.z} * v.x - WideInteger{u.x} * v.z,
                                    WideInteger{u.x} * v.y - WideInteger{u.y} * v.x};
    const int quality = HighestBit(cross);
    if (quality < 0)
        return {{-1, -1, -1}, 0};

    // Puts the highest set bit at bit 29, so that the table index below lies between 64 and 768.
    // Corners (0, 0, 0), (1, 0, 0), (0, 1, 0) have the cross product (0, 0, 1): n.z is 2^29, the
    // index 64, the length 8192 and the normal's z -2^29, or -1.0, towards the viewer.
    const int shift = fixedBits - quality;
    const WideVector n{Shifted(cross.x, shift), Shifted(cross.y, shift), Shifted(cross.z, shift)};
    const auto upperSquare = [](std::int64_t value) { return (value >> 16) * (value >> 16); };
    const int length = TableSquareRoot((upperSquare(n.x) + upperSquare(n.y) + upperSquare(n.z)) >> 20);
    const auto unit = [length](std::int64_t value) { return Saturated(-(value << 13) / length); };
    return {{unit(n.x), unit(n.y), unit(n.z)}, quality};
}

} // namespace quintor
