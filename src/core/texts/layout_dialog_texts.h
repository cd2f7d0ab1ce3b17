#pragma once

#include "core/text.h"

/// The dialogs of the camera planning window.
namespace quintor::texts {

inline constexpr Text addRestrictionHelp{390, "Add a Camera Placement Restriction Dialog"};
inline constexpr Text cameraTiltHelp{391, "Camera Tilt Dialog"};
inline constexpr Text layoutDescriptionHelp{471, "Camera Layout Template Description Dialog"};
inline constexpr Text stationInfoHelp{522, "Camera Station Information Dialog"};

} // namespace quintor::texts
