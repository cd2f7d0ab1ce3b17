#pragma once

#include <unordered_set>
#include <vector>

namespace quintor {

class SurfaceElement;

enum class FaceMode { DoNotExport = 0, AutoColour = 1, PhotoMap = 2 };

/// What a VRML file holds. The defaults are those that the user is offered first.
struct VrmlOptions {
    static constexpr double minTextureQuality = 0.1;
    static constexpr double maxTextureQuality = 5.0;

    bool exportPoints = false;
    bool exportLines = false;
    bool exportFaces = true;
    FaceMode faceModeSelected = FaceMode::PhotoMap;
    FaceMode faceModeOthers = FaceMode::PhotoMap;
    /// Texels for each pixel of the photographs, on average.
    double textureQuality = 0.5;
    /// Photograph numbers. A surface takes its look from the first that it faces, and is left out when there is none.
    std::vector<int> extractorOrder = {};
    /// Those to which `faceModeSelected` applies.
    std::unordered_set<const SurfaceElement*> selectedSurfaces = {};
};

} // namespace quintor
