/*
 * Supplies the factor from degrees to radians: 180 gives pi.
 */
#pragma once

#include <numbers>

namespace quintor {

inline constexpr double DegToRad = std::numbers::pi / 180.0;

} // namespace quintor
