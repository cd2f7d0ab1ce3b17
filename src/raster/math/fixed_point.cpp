/*
 * Converts doubles and wide integers to the renderer's fixed-point values, saturating or scaling
 * down where a result would not fit. The double paths end in Truncated, while the two
 * multiply-and-divide functions work in WideInteger and clamp their quotient. The only state is a
 * constant table of roots.
 */
#include "raster/math/fixed_point.h"

#include "core/check.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cfloat>
#include <cmath>

namespace quintor {

std::int32_t Truncated(double value)
{
    // The range is symmetric, so INT32_MIN never results and every result can be negated. Clamping
    // comes before the cast, which is undefined for values out of range.
    constexpr double limit = INT32_MAX;
    return std::isnan(value) ? 0 : static_cast<std::int32_t>(std::clamp(value, -limit, limit));
}

RenderPoint TruncatedPoint(double x, double y, double z)
{
    return {Truncated(x), Truncated(y), Truncated(z)};
}

RenderPoint WithinReach(double x, double y, double z)
{
    const auto finite = [](double value) { return std::isnan(value) ? 0.0 : std::clamp(value, -DBL_MAX, DBL_MAX); };
    x = finite(x);
    y = finite(y);
    z = finite(z);
    // Scaled first, so that the length of a huge vector does not overflow.
    const double largest = std::max({std::abs(x), std::abs(y), std::abs(z)});
    // Three components of this size give a length of exactly sceneReach, so smaller ones need no
    // scaling.
    if (largest <= sceneReach / std::sqrt(3.0))
        return TruncatedPoint(x, y, z);
    // With reach r, (3r, 4r, 0) has largest 4r and hypot 1.25, so the share is 0.2 and the result
    // (0.6r, 0.8r, 0).
    const double share = std::min(sceneReach / largest / std::hypot(x / largest, y / largest, z / largest), 1.0);
    return TruncatedPoint(x * share, y * share, z * share);
}

RenderPoint TowardsWithinRange(const RenderPoint& from, double x, double y, double z)
{
    if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(z))
        return from;
    constexpr double limit = INT32_MAX;
    double share = 1.0;
    // The smallest share of the three axes applies to all, which keeps the direction. From
    // 2000000000 a step of 1000000000 leaves room for 147483647, a share of about 0.147.
    const auto limitShare = [&](double start, double step) {
        if (start + step > limit)
            share = std::min(share, (limit - start) / step);
        else if (start + step < -limit)
            share = std::min(share, (-limit - start) / step);
    };
    limitShare(from.x, x);
    limitShare(from.y, y);
    limitShare(from.z, z);
    return TruncatedPoint(std::round(from.x + x * share), std::round(from.y + y * share),
                          std::round(from.z + z * share));
}

FixedAngle ToFixedAngle(double degrees)
{
    // Angles up to two turns keep their turns; 725 becomes 5 and -725 becomes -5. NaN and infinity
    // end as 0.
    return Truncated((std::abs(degrees) > 720.0 ? std::fmod(degrees, 360.0) : degrees) * ratioOne);
}

std::int64_t MultiplyDivide(std::int64_t a, std::int64_t b, std::int64_t divisor)
{
    QUINTOR_CHECK(divisor != 0);
    constexpr WideInteger limit = WideInteger{1} << 60;
    return static_cast<std::int64_t>(std::clamp(WideInteger{a} * b / divisor, -limit, limit));
}

// Computes (a * e + c * f + d) / b; with a=3, b=10, c=5, d=8, e=4, f=6 that is 50 / 10 = 5.
std::int32_t MultiplyAddDivide(std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d, std::int32_t e,
                               std::int32_t f)
{
    QUINTOR_CHECK(b != 0);
    const WideInteger sum = WideInteger{a} * e + WideInteger{c} * f + d;
    return static_cast<std::int32_t>(std::clamp<WideInteger>(sum / b, -INT32_MAX, INT32_MAX));
}

double Length(const WideVector& vector)
{
    // Squared as doubles, since the square of a large 64-bit value would overflow.
    const auto square = [](std::int64_t value) { return static_cast<double>(value) * static_cast<double>(value); };
    return std::sqrt(square(vector.x) + square(vector.y) + square(vector.z));
}

std::int64_t CityBlockLength(const WideVector& vector)
{
    return std::abs(vector.x) + std::abs(vector.y) + std::abs(vector.z);
}

RenderPoint ScaleToLength(std::int32_t length, const RenderPoint& vector)
{
    // A zero vector has no direction and would divide by zero below.
    if (vector == RenderPoint{})
        return vector;
    const double factor = length / Length(Widened(vector));
    return TruncatedPoint(vector.x * factor, vector.y * factor, vector.z * factor);
}

std::int32_t Hypotenuse(std::int32_t a, std::int32_t b)
{
    return Truncated(Length({a, b, 0}));
}

int TableSquareRoot(std::int64_t index)
{
    static const auto table = [] {
        std::array<std::uint16_t, 1024> roots{};
        for (std::size_t i = 0; i < roots.size(); ++i)
            roots[i] = static_cast<std::uint16_t>(std::sqrt(static_cast<double>(i)) * 1024.0);
        return roots;
    }();
    // Holds the root times 1024, so 256 gives 16384. An index outside 0 to 1023, negative ones
    // included, throws from at.
    return table.at(static_cast<std::size_t>(index));
}

int HighestBit(const Triple<WideInteger>& vector)
{
    const auto magnitude = [](WideInteger value) { return value < 0 ? -value : value; };
    // The combined bits share their top bit with the largest magnitude: 5, -8 and 2 give 15, so
    // bit 3. A zero vector gives -1.
    const WideInteger bits = magnitude(vector.x) | magnitude(vector.y) | magnitude(vector.z);
    const auto high = static_cast<std::uint64_t>(bits >> 64);
    return high != 0 ? 127 - std::countl_zero(high) : 63 - std::countl_zero(static_cast<std::uint64_t>(bits));
}

} // namespace quintor
