#pragma once

// A scene as text: one record a line, words separated by blanks, '#' starts a comment. Lengths are metres, angles
// degrees, camera values millimetres and mark positions pixels (x right, y down). Photographs and points have positive
// numbers, and the records may stand in any order.
//
//     size WIDTH DEPTH HEIGHT                                the object's shape: a box of this size
//     camera F XP YP FORMAT_W FORMAT_H K1 K2 P1 P2           one digital camera, used by every photograph
//     photo N FILE PIXELS_W PIXELS_H X Y Z OMEGA PHI KAPPA   FILE is relative to the scene, or - for none
//     mark PHOTO POINT X Y
//     line POINT POINT
//     surface POINT POINT POINT

#include "support/scenes/scene.h"

#include <filesystem>
#include <vector>

namespace quintor {

struct SceneFile {
    Scene scene;
    /// What the file calls each of the scene's photographs and points, ascending.
    std::vector<int> photoNumbers;
    std::vector<int> pointNumbers;
};

/// Throws std::runtime_error, which names the line, for a file that cannot be read or is no scene.
SceneFile ReadSceneFile(const std::filesystem::path& path);

/// Writes the scene so that ReadSceneFile gives it back, numbered from 1 and exactly; its control points
/// and the photographs' fiducial marks have no record and are left out. Throws FileException.
void WriteSceneFile(const Scene& scene, const std::filesystem::path& path);

} // namespace quintor
