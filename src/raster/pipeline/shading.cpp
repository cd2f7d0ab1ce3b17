/*
 * Turns the way a surface lies to the light into the colour word to draw it with. PolygonLight
 * gives a value from -128 to 128, or 127 without a direction, and ShadeSurfaceColour uses it to
 * replace the low twelve bits of the word. A colour capacity of 15 selects the 16-colour formulas,
 * any other the full-colour ones, where only metallic surfaces respond to light.
 */
#include "raster/pipeline/shading.h"

#include <algorithm>
#include <cstdlib>

namespace quintor {
namespace {

constexpr int sixteenColours = 15;

int WithAmbient(int light, int ambient)
{
    // Ambient light is a floor that direct light fills up to 128: with ambient 32, light 64 gives
    // 48 + 32 = 80, and a surface turned away gets 32.
    return ((std::max(light, 0) * (128 - ambient)) >> 7) + ambient;
}

int ShadeInSixteenColours(ColourWord colour, int light, int ambient)
{
    const int hue = HueOf(colour);
    const int brightness = BrightnessOf(colour);
    if (hue == 0)
        return TableEntryOf(colour);
    switch (SurfaceTypeOf(colour)) {
    case SurfaceType::Absolute: return std::min(brightness, 15);
    case SurfaceType::CosineLit:
        return std::clamp(((WithAmbient(light, ambient) * (brightness >> 1)) >> 5) * (hue + 48) / 2300, 0, 15);
    // More light lowers the table entry: hue 8 with brightness 128 gives 7 - 4 + 2 = 5 at light
    // 128 and 7 + 4 + 2 = 13 at light -128.
    default: return std::clamp(((hue * 16 + 320) >> 6) - (light >> 5) + (brightness >> 6), 0, 15);
    }
}

int ShadeInFullColour(ColourWord colour, int light, int ambient)
{
    const int hue = HueOf(colour);
    const int brightness = BrightnessOf(colour);
    switch (SurfaceTypeOf(colour)) {
    case SurfaceType::Absolute: return hue == 0 ? brightness : (hue * 16) | (brightness >> 4);
    case SurfaceType::Metallic: return std::clamp(WithAmbient(light + 128, ambient) * (brightness >> 1) / 68, 0, 255);
    default: return colour & 0x0FFF;
    }
}

} // namespace

int ColourCapacityOfDepth(int bitsPerPixel)
{
    return bitsPerPixel > 4 ? 16 : (1 << std::max(bitsPerPixel, 0)) - 1;
}

int PolygonLight(const FixedVector& normal, const RenderPoint& vertex, const Lighting& lighting)
{
    const WideVector way = lighting.directional ? Widened(lighting.light) : Difference(lighting.light, vertex);
    if (way == WideVector{})
        return 127;

    // With the largest component brought into 128..255, the table of square roots covers the length.
    const int shift = 7 - HighestBit({way.x, way.y, way.z});
    const auto square = [shift](std::int64_t value) {
        const std::int64_t scaled = Shifted(std::abs(value), shift);
        return scaled * scaled;
    };
    // The largest square alone is at least 128 * 128, so the table is asked for roots of 64 to
    // 762.
    const int length = TableSquareRoot((square(way.x) + square(way.y) + square(way.z)) >> 8);
    return std::clamp(Saturated(Shifted(RawDot(normal, way) >> 16, shift) / length), -128, 128);
}

ColourWord ShadeSurfaceColour(ColourWord colour, int light, const Lighting& lighting)
{
    const int ambient = std::clamp(lighting.ambient, 0, 127);
    const int shade = lighting.colourCapacity == sixteenColours ? ShadeInSixteenColours(colour, light, ambient)
                                                                : ShadeInFullColour(colour, light, ambient);
    return static_cast<ColourWord>((colour & 0xF000) | shade);
}

} // namespace quintor
