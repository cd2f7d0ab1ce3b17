#pragma once

#include <array>
#include <cstdint>

namespace quintor {

/// What a series of brightness and contrast adjustments does to the value of a colour channel.
///
/// An enhancement is kept as this curve and not as pixels, so that it applies alike to a photograph and to every
/// reduced copy of it, and so that enhanced pixels can be dropped and made again.
class Enhancement {
public:
    /// The largest amount of contrast or brightness, in either direction.
    static constexpr int maxAmount = 127;

    /// Changes nothing.
    Enhancement();

    /// This enhancement followed by one more adjustment. Contrast stretches the values about mid grey, brightness is
    /// then added to them. Each amount is clamped to -maxAmount..maxAmount.
    [[nodiscard]] Enhancement Adjusted(int contrast, int brightness) const;

    std::uint8_t operator()(std::uint8_t value) const { return curve[value]; }
    bool IsNeutral() const { return *this == Enhancement(); }
    bool operator==(const Enhancement&) const = default;

private:
    std::array<std::uint8_t, 256> curve{};
};

} // namespace quintor
