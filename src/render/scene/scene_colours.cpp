/*
 * Gathers the renderer's colour words from the section [Colors] of the preferences, with a
 * fallback passed along for each key.
 */
#include "render/scene/scene_colours.h"

#include "core/preferences.h"

namespace quintor {

SceneColours SceneColours::FromSettings()
{
    constexpr ColourWord metallicHue4 = 0x2400;
    const auto read = [](const char* key, int fallback) {
        return static_cast<ColourWord>(gPreferences.ReadInt(key, fallback, "Colors"));
    };
    // The initialisers must keep the order of the struct's members. PolyBrightness supplies just
    // the brightness of the surface colour, as its hue bits are fixed.
    return {.wireFramePointColour = read("WireFramePoint", 5),
            .referenceColour = read("ReferenceColor", 1),
            .scaleColour = read("ScaleColor", 5),
            .normalControlColour = read("NormalControlColor", 0),
            .selectionColour = read("SelectionColor", 7),
            .lineColour = read("WireFrame", 4),
            .surfaceColour = static_cast<ColourWord>(metallicHue4 | BrightnessOf(read("PolyBrightness", 185)))};
}

} // namespace quintor
