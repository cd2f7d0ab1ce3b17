#pragma once

// Changes to a scene's marks, which tests and benchmarks make to try what a network of fewer ties does.

#include "support/scenes/scene.h"

#include <vector>

namespace quintor {

/// The photographs that show each point, ascending.
std::vector<std::vector<int>> PhotosOfPoints(const Scene& scene);

/// The photograph keeps the marks of these points only; the other photographs keep all of theirs. A point that is then
/// marked nowhere is dropped, and those after it are numbered down.
void KeepOnPhoto(Scene& scene, int photo, const std::vector<int>& points);

/// At most `count` points of the photograph that `otherRays` or more other photographs show each, chosen one at a time
/// so that the other photograph that shows the most of them shows as few as can be, and never more than `mostShared`:
/// points on which the photograph can stand by resection while it shares too few with any one other to be oriented
/// relative to it.
std::vector<int> PointsToResect(const Scene& scene, int photo, int count, int otherRays, int mostShared);

/// Each point keeps its marks on at most `mostRays` photographs, those of the fewest marks kept so far first, such that
/// no two photographs share more than `mostShared` points. A point left with fewer than `leastRays` marks is dropped.
Scene TiedByFewPoints(const Scene& scene, int leastRays, int mostRays, int mostShared);

} // namespace quintor
