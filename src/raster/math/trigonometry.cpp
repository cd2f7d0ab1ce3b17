/*
 * Computes sines, arcsines and arctangents from two tables, one holding a quarter wave and one the
 * angles of slopes from 0 to 1. Symmetry brings an argument into the range of its table, and
 * linear interpolation fills the gaps between steps. Each table is built on first use and shared
 * from then on.
 */
#include "raster/math/trigonometry.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace quintor {
namespace {

constexpr double tablePi = 3.14159;
constexpr int tableSteps = 256;
constexpr std::int64_t fractionMask = 0xFFFF;

using Table = std::array<std::int32_t, tableSteps + 2>;

// The two entries after the last step keep the exact end value. Interpolation reads one entry past
// its index, and a slope of exactly 1.0 has index 256, so it reads entry 257 too.
Table MakeTable(double (*entry)(double index), std::int32_t last)
{
    Table table{};
    table.fill(last);
    for (int i = 0; i < tableSteps; ++i)
        table[i] = Truncated(entry(i));
    return table;
}

/// A quarter wave.
const Table& Sines()
{
    static const Table table = MakeTable([](double i) { return std::sin(i * tablePi / 512.0) * fixedOne; }, fixedOne);
    return table;
}

/// The slopes from 0 to 1.
const Table& Arctangents()
{
    static const Table table =
        MakeTable([](double i) -> double { return RadiansToFixedAngle(std::atan(i / tableSteps)); }, quarterTurn / 2);
    return table;
}

Fixed SineOf(std::int64_t angle)
{
    constexpr std::int64_t stepsPerDegree = 1527099483; // 256 / 90 in 3.29
    const std::int64_t phase = RoundShift(angle * stepsPerDegree, fixedBits);
    // The phase holds the quarter from bit 24 up, the table step in bits 16 to 23 and the fraction
    // below. 120 degrees gives quarter 1, index 85 and fraction 0x5555, mirrored to 170 and
    // 0xAAAA, the place of 60 degrees. The masks also wrap negative angles.
    const std::int64_t quarter = (phase >> 24) & 3;
    std::int64_t index = (phase >> 16) & 0xFF;
    std::int64_t fraction = phase & fractionMask;
    if (quarter % 2 != 0) {
        index = tableSteps - 1 - index;
        fraction = fractionMask - fraction;
    }
    const Table& sines = Sines();
    const auto value = static_cast<Fixed>(sines[index] + RoundShift((sines[index + 1] - sines[index]) * fraction, 16));
    return quarter >= 2 ? -value : value;
}

/// For 0 <= rise <= run and run > 0.
FixedAngle ArctangentOfGentleSlope(std::int64_t rise, std::int64_t run)
{
    const std::int64_t slope = (rise << 24) / run;
    const std::int64_t index = slope >> 16;
    const Table& angles = Arctangents();
    return Saturated(angles[index] + (angles[index + 1] - angles[index]) * (slope & fractionMask) / ratioOne);
}

} // namespace

FixedAngle RadiansToFixedAngle(double radians)
{
    return Truncated(radians * (180.0 / tablePi) * ratioOne);
}

Fixed FixedSin(FixedAngle angle)
{
    return SineOf(angle);
}

Fixed FixedCos(FixedAngle angle)
{
    return SineOf(std::int64_t{angle} + quarterTurn);
}

FixedAngle FixedAsin(Fixed value)
{
    const std::int64_t magnitude = std::abs(std::int64_t{value});
    FixedAngle angle = quarterTurn;
    if (magnitude < fixedOne) {
        const Table& sines = Sines();
        // The table starts at 0 and ends in 1.0, so a magnitude below 1.0 gives an index from 0 to
        // 255 and a step whose height, the divisor below, is above zero.
        const std::int64_t index = std::ranges::upper_bound(sines, magnitude) - sines.begin() - 1;
        const std::int64_t fraction = (magnitude - sines[index]) * ratioOne / (sines[index + 1] - sines[index]);
        angle = Saturated(90 * (index * ratioOne + fraction) / tableSteps);
    }
    return value < 0 ? -angle : angle;
}

FixedAngle FixedAcos(Fixed value)
{
    return quarterTurn - FixedAsin(value);
}

FixedAngle FixedAtan2(std::int32_t y, std::int32_t x)
{
    const std::int64_t rise = std::abs(std::int64_t{y});
    const std::int64_t run = std::abs(std::int64_t{x});
    FixedAngle angle = quarterTurn;
    // A steep slope is inverted and its angle taken from 90 degrees, which keeps the quotient
    // within the table.
    if (run != 0)
        angle = rise > run ? quarterTurn - ArctangentOfGentleSlope(run, rise) : ArctangentOfGentleSlope(rise, run);
    if (x < 0)
        angle = 2 * quarterTurn - angle;
    return y < 0 ? -angle : angle;
}

} // namespace quintor
