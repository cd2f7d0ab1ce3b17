#pragma once

// Photographs of the synthetic house, ray cast through the true stations of its scene: plaster walls with windows and
// a door, a tiled roof, a lawn and the sky, lit by a low sun. They show the corners well enough to mark them by eye.

#include "support/scenes/synthetic_scene.h"

#include <cstdint>
#include <vector>

namespace quintor {

/// The scene of the example project: six photographs of the house, marked with a little noise, from stations placed
/// roughly, as a user would place them.
SceneOptions ExampleHouseScene(int imageWidth, int imageHeight);

/// Row by row from the top, each pixel 0xffRRGGBB.
struct HousePicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
};

/// Which faces of the house a ray is tried against.
enum class HouseFaces {
    /// Only those that the camera stands in front of, and only for a ray that passes through the box around the house.
    Facing,
    /// Every face for every ray: slow, and plainly right.
    Every,
};

/// The photograph that the scene's photograph `photo` shows, of its pixel size, without distortion. `samples` squared
/// rays are averaged for each pixel. It only reads the scene, so several photographs may be rendered side by side.
HousePicture RenderHousePhotograph(const SyntheticScene& scene, int photo, int samples = 2,
                                   HouseFaces faces = HouseFaces::Facing);

/// Whether the corner shows in the photograph: inside its frame, and not hidden by the house itself.
bool IsCornerVisible(const SyntheticScene& scene, int photo, int corner);

} // namespace quintor
