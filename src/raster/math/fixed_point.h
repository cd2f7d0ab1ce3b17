#pragma once

#include <cstdint>

// The renderer's numbers. What is stored has 32 bits; what is derived from it has 64, and a product of two derived
// values is formed in 128, so that no stored value can make a frame overflow.

namespace quintor {

/// A length or position in renderer units. The axes run x to the right, y up and z away from the viewer.
using Coordinate = std::int32_t;
/// A matrix element, unit-vector component, sine or cosine with 29 fraction bits ("3.29").
using Fixed = std::int32_t;
/// Degrees with 16 fraction bits.
using FixedAngle = std::int32_t;
__extension__ using WideInteger = __int128;

inline constexpr int fixedBits = 29;
inline constexpr Fixed fixedOne = 1 << fixedBits;
/// 1.0 in the 16.16 format of angles, zooms and aspects.
inline constexpr std::int32_t ratioOne = 1 << 16;
inline constexpr FixedAngle quarterTurn = 90 * ratioOne;

template <typename Number>
struct Triple {
    Number x = 0;
    Number y = 0;
    Number z = 0;

    bool operator==(const Triple&) const = default;
};

using RenderPoint = Triple<Coordinate>;
using FixedVector = Triple<Fixed>;
using WideVector = Triple<std::int64_t>;

constexpr WideVector Widened(const RenderPoint& point)
{
    return {point.x, point.y, point.z};
}

constexpr WideVector Difference(const RenderPoint& to, const RenderPoint& from)
{
    return {std::int64_t{to.x} - from.x, std::int64_t{to.y} - from.y, std::int64_t{to.z} - from.z};
}

/// The unshifted sum of products. It cannot overflow for a unit vector and a difference of two points.
constexpr std::int64_t RawDot(const FixedVector& unit, const WideVector& vector)
{
    return unit.x * vector.x + unit.y * vector.y + unit.z * vector.z;
}

/// value / 2^bits, with halves rounded upwards.
constexpr std::int64_t RoundShift(std::int64_t value, int bits)
{
    return (value >> bits) + ((value >> (bits - 1)) & 1);
}

/// The nearest 32-bit value.
constexpr std::int32_t Saturated(std::int64_t value)
{
    return static_cast<std::int32_t>(value < -INT32_MAX ? -INT32_MAX : value > INT32_MAX ? INT32_MAX : value);
}

constexpr std::int32_t FixedMultiply(Fixed factor, std::int32_t value)
{
    return Saturated(RoundShift(std::int64_t{factor} * value, fixedBits));
}

constexpr std::int32_t FixedDot(const FixedVector& unit, const RenderPoint& point)
{
    return Saturated(RoundShift(RawDot(unit, Widened(point)), fixedBits));
}

/// Truncates toward zero and stops at the ends of the 32-bit range. What is not a number gives 0.
std::int32_t Truncated(double value);
RenderPoint TruncatedPoint(double x, double y, double z);

/// How far from its origin a scene may reach: a few thousand times the size of a model, and little enough that an eye
/// which sees all of it from outside still has 32-bit coordinates, and that no mesh's sphere is too wide for them.
inline constexpr double sceneReach = 1 << 30;
/// A point of a scene, truncated. One that lies farther than `sceneReach` from the origin is pulled in along its line
/// to that distance: clipping each coordinate alone would move it off its direction.
RenderPoint WithinReach(double x, double y, double z);
/// The point `from` + `vector`, or, when that has no 32-bit coordinates, the farthest point on the way there that has,
/// rounded. `from` must have them itself. A vector that is not finite stays at `from`.
RenderPoint TowardsWithinRange(const RenderPoint& from, double x, double y, double z);
/// Whole turns are dropped from an angle that the format cannot hold.
FixedAngle ToFixedAngle(double degrees);

/// a * b / divisor, truncated, without overflow in between. The result is limited to +-2^60.
std::int64_t MultiplyDivide(std::int64_t a, std::int64_t b, std::int64_t divisor);
/// (a * e + c * f + d) / b.
std::int32_t MultiplyAddDivide(std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d, std::int32_t e,
                               std::int32_t f);

double Length(const WideVector& vector);
/// |x| + |y| + |z|.
std::int64_t CityBlockLength(const WideVector& vector);
/// The zero vector stays as it is.
RenderPoint ScaleToLength(std::int32_t length, const RenderPoint& vector);
std::int32_t Hypotenuse(std::int32_t a, std::int32_t b);

/// sqrt(index) * 1024 from a table, for an index below 1024.
int TableSquareRoot(std::int64_t index);
/// The position of the highest set bit of the largest magnitude; -1 for the zero vector.
int HighestBit(const Triple<WideInteger>& vector);
/// value * 2^bits; negative bits shift to the right.
constexpr std::int64_t Shifted(WideInteger value, int bits)
{
    return static_cast<std::int64_t>(bits >= 0 ? value << bits : value >> -bits);
}

} // namespace quintor
