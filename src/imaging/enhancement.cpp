/*
 * Composes brightness and contrast steps into one 256-entry table: it starts as the identity, and
 * each step maps the outputs already stored, so the order of steps matters.
 */
#include "imaging/enhancement.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace quintor {

Enhancement::Enhancement()
{
    std::iota(curve.begin(), curve.end(), std::uint8_t{0});
}

Enhancement Enhancement::Adjusted(int contrast, int brightness) const
{
    constexpr double midGrey = 128.0;
    // Kept within 127, contrast leaves the divisor of the slope at 1 or more.
    contrast = std::clamp(contrast, -maxAmount, maxAmount);
    brightness = std::clamp(brightness, -maxAmount, maxAmount);
    // Opposite amounts give reciprocal slopes, from 1/255 (all grey) to 255 (black and white).
    const double slope = (midGrey + contrast) / (midGrey - contrast);

    Enhancement result = *this;
    for (std::uint8_t& value : result.curve) {
        const double adjusted = (value - midGrey) * slope + midGrey + brightness;
        value = static_cast<std::uint8_t>(std::lround(std::clamp(adjusted, 0.0, 255.0)));
    }
    return result;
}

} // namespace quintor
