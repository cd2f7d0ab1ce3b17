#pragma once

#include <cstdint>

namespace quintor {

/// The colour of a polygon, as in shapes and PLG files: bit 15 highlight, bits 12-13 surface type, bits 8-11 hue and
/// bits 0-7 brightness. With hue 0 on an absolute surface the low bits are an index into the colour table.
using ColourWord = std::uint16_t;

enum class SurfaceType { Absolute = 0, CosineLit = 1, Metallic = 2, Glass = 3 };

inline constexpr ColourWord highlightBit = 0x8000;

constexpr bool IsHighlighted(ColourWord colour)
{
    return (colour & highlightBit) != 0;
}

constexpr ColourWord WithHighlight(ColourWord colour, bool highlighted)
{
    return static_cast<ColourWord>(highlighted ? colour | highlightBit : colour & ~highlightBit);
}

constexpr SurfaceType SurfaceTypeOf(ColourWord colour)
{
    return static_cast<SurfaceType>((colour >> 12) & 3);
}

constexpr int HueOf(ColourWord colour)
{
    return (colour >> 8) & 15;
}

constexpr int BrightnessOf(ColourWord colour)
{
    return colour & 255;
}

constexpr int TableEntryOf(ColourWord colour)
{
    return colour & 15;
}

} // namespace quintor
