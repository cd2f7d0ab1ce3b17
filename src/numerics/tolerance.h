#pragma once

namespace quintor {

/// A pivot or a length below this counts as zero.
inline constexpr double negligibleMagnitude = 1e-10;

} // namespace quintor
