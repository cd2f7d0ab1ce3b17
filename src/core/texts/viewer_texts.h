/*
 * Supplies the stage names for building the 3D viewer, its failure message and the name of its
 * options dialog.
 */
#pragma once

#include "core/text.h"

// The 3D viewer.

namespace quintor::texts {

inline constexpr Text buildViewer{30, "Build 3D Viewer"};
inline constexpr Text buildViewerPoints{31, "Points"};
inline constexpr Text buildViewerFeatures{32, "Features"};
inline constexpr Text cannotOpenViewer{620, "Unable to open the 3D Viewer."};
inline constexpr Text viewerOptionsHelp{628, "3D Viewer Options Dialog"};

} // namespace quintor::texts
