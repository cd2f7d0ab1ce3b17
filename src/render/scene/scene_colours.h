#pragma once

#include "raster/scene/colour_word.h"

namespace quintor {

/// The colour words of section [Colors]. A scene reads them once for all its objects.
struct SceneColours {
    ColourWord wireFramePointColour = 0;
    ColourWord referenceColour = 0;
    ColourWord scaleColour = 0;
    ColourWord normalControlColour = 0;
    ColourWord selectionColour = 0;
    ColourWord lineColour = 0;
    ColourWord surfaceColour = 0;

    static SceneColours FromSettings();
};

} // namespace quintor
