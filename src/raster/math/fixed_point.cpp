#include "raster/math/fixed_point.h"

#include "core/check.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>

namespace quintor {

std::int32_t Truncated(double value)
{
    constexpr double limit = INT32_MAX;
    return std::isnan(value) ? 0 : static_cast<std::int32_t>(std::clamp(value, -limit, limit));
}

RenderPoint TruncatedPoint(double x, double y, double z)
{
    return {Truncated(x), Truncated(y), Truncated(z)};
}

FixedAngle ToFixedAngle(double degrees)
{
    return Truncated((std::abs(degrees) > 720.0 ? std::fmod(degrees, 360.0) : degrees) * ratioOne);
}

std::int64_t MultiplyDivide(std::int64_t a, std::int64_t b, std::int64_t divisor)
{
    QUINTOR_CHECK(divisor != 0);
    constexpr WideInteger limit = WideInteger{1} << 60;
    return static_cast<std::int64_t>(std::clamp(WideInteger{a} * b / divisor, -limit, limit));
}

std::int32_t MultiplyAddDivide(std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d, std::int32_t e,
                               std::int32_t f)
{
    QUINTOR_CHECK(b != 0);
    const WideInteger sum = WideInteger{a} * e + WideInteger{c} * f + d;
    return static_cast<std::int32_t>(std::clamp<WideInteger>(sum / b, -INT32_MAX, INT32_MAX));
}

double Length(const WideVector& vector)
{
    const auto square = [](std::int64_t value) { return static_cast<double>(value) * static_cast<double>(value); };
    return std::sqrt(square(vector.x) + square(vector.y) + square(vector.z));
}

std::int64_t CityBlockLength(const WideVector& vector)
{
    return std::abs(vector.x) + std::abs(vector.y) + std::abs(vector.z);
}

RenderPoint ScaleToLength(std::int32_t length, const RenderPoint& vector)
{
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
    return table.at(static_cast<std::size_t>(index));
}

int HighestBit(const Triple<WideInteger>& vector)
{
    const auto magnitude = [](WideInteger value) { return value < 0 ? -value : value; };
    const WideInteger bits = magnitude(vector.x) | magnitude(vector.y) | magnitude(vector.z);
    const auto high = static_cast<std::uint64_t>(bits >> 64);
    return high != 0 ? 127 - std::countl_zero(high) : 63 - std::countl_zero(static_cast<std::uint64_t>(bits));
}

} // namespace quintor
