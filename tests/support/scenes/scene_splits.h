#pragma once

// Scenes cut into blocks of photographs that only a few points tie together.

#include "support/scenes/synthetic_scene.h"

#include <vector>

namespace quintor {

/// The photographs from `firstOfSecond` on become a second block. Every point marked on both sides but those in `ties`
/// keeps its marks on the first block, and its marks on the second go to a new point, numbered on from the scene's
/// points. Control points stay on the first block.
Scene SplitIntoBlocks(const Scene& scene, int firstOfSecond, const std::vector<int>& ties);

/// The first `count` points that are marked on every one of the photographs, ascending.
std::vector<int> PointsOnAll(const Scene& scene, const std::vector<int>& photos, int count);

/// Keeps the marks of these points on these photographs only.
Scene MarkOnlyOn(const Scene& scene, const std::vector<int>& points, const std::vector<int>& photos);

/// Eleven photographs along an arc of 90 degrees, as round a fountain, each point on seven neighbouring ones, the
/// stations half a metre and five degrees off.
SceneOptions ArcOfEleven(unsigned errorSeed);

/// Photographs 0 to 5 and 6 to 10 of the arc, tied only by `count` points that these photographs show.
Scene TiedBlocks(const Scene& arc, int count, const std::vector<int>& photos);

} // namespace quintor
