/*
 * Supplies the title, button labels and failure message of the manual-orientation window.
 */
#pragma once

#include "core/text.h"

// The manual-orientation window.

namespace quintor::texts {

// Takes the station's number as an int, so 4 gives "Manual Orientation for Station 4".
inline constexpr Text manualOrientationTitle{606, "Manual Orientation for Station %d"};
inline constexpr Text helpButton{607, "Help"};
inline constexpr Text closeButton{608, "Close"};
inline constexpr Text relocateStation{609, "Relocate Station"};
inline constexpr Text cancelLocate{613, "Cancel Locate"};
inline constexpr Text manualOrientationHelp{627, "Manual Orientation Window"};
inline constexpr Text cannotCreateManualOrientation{632, "Unable to create Manual Orientation window."};

} // namespace quintor::texts
