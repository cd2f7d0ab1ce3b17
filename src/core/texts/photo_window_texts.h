/*
 * Supplies the captions, dialog names and failure messages for opening photographs and for marking
 * and referencing points on them.
 */
#pragma once

#include "core/text.h"

/// The photo windows, marking and referencing.
namespace quintor::texts {

inline constexpr Text photoWindowCaption{320, "Camera Station"};
inline constexpr Text referenceWindowCaption{326, "Reference"};
inline constexpr Text surfaceNeedsThreePoints{368, "Surfaces must be created by selecting three points."};
inline constexpr Text openPhotos{395, "Open Photos"};
// Has no placeholder, so the message cannot tell which photograph failed to open.
inline constexpr Text cannotOpenPhotograph{530, "Unable to open this photograph.  Shutting down other applications or\n"
                                                "closing other files may solve the problem."};
inline constexpr Text fiducialMarkingHelp{625, "Fiducial Marking Dialog"};

} // namespace quintor::texts
