#pragma once

#include "raster/math/fixed_point.h"

// Trigonometry by linear interpolation in tables of 256 steps. Sines are good to 5e-6 and exact at right angles.

namespace quintor {

Fixed FixedSin(FixedAngle angle);
Fixed FixedCos(FixedAngle angle);
/// -90 to 90 degrees; a magnitude above 1.0 counts as 1.0.
FixedAngle FixedAsin(Fixed value);
FixedAngle FixedAcos(Fixed value);
/// -180 to 180 degrees; (0, 0) gives 90 degrees.
FixedAngle FixedAtan2(std::int32_t y, std::int32_t x);

/// Converts with the value of pi that the tables are built on.
FixedAngle RadiansToFixedAngle(double radians);

} // namespace quintor
