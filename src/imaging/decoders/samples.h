#pragma once

// Samples of the decoders that the libraries hand over in 8 or 16 bits.

#include <cstdint>

namespace quintor {

/// A sample of 16 bits rounded to the nearest of 8 bits, as GraphicsMagick rounds it: 0 stays 0 and 65535 becomes 255.
constexpr std::uint8_t ToByte(std::uint16_t sample)
{
    return static_cast<std::uint8_t>((sample + 128U) / 257U);
}

/// One of 8 bits stays as it is.
constexpr std::uint8_t ToByte(std::uint8_t sample)
{
    return sample;
}

} // namespace quintor
