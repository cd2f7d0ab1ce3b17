/*
 * Supplies the view titles, axis labels and failure messages of the planning window. Most are
 * plain wordings to be shown as they stand; one is a file name.
 */
#pragma once

#include "core/text.h"

// The planning window and the layout views of the planning windows.

namespace quintor::texts {

inline constexpr Text viewFinderTitle{302, "ViewFinder"};
inline constexpr Text perspectiveViewTitle{303, "Perspective View"};
inline constexpr Text topViewTitle{304, "Top View"};
inline constexpr Text rightViewTitle{305, "Right View"};
inline constexpr Text frontViewTitle{306, "Front View"};
// A file name, not wording for the user: it must match the name of the file on disk, so it must
// not be translated.
inline constexpr Text cameraSymbolFile{314, "camera.plg"};
inline constexpr Text backViewTitle{327, "Back View"};
inline constexpr Text bottomViewTitle{328, "Bottom View"};
inline constexpr Text leftViewTitle{331, "Left View"};
inline constexpr Text axisX{334, "x"};
inline constexpr Text axisY{335, "y"};
inline constexpr Text axisZ{336, "z"};
inline constexpr Text cannotCreatePlanning{374, "Unable to create Planning window."};
inline constexpr Text planningTitle{388, "Planning"};
inline constexpr Text cannotDisplayLayout{506, "The planning window cannot display the changed layout.\nIt is possibly "
                                               "too large."};
// Promises that the station is not added, so it suits only a path that leaves the layout as it
// was. Text 506 is for a changed layout that cannot be displayed.
inline constexpr Text tooManyStations{512, "The planning window cannot display any more Camera Stations. \nThis "
                                           "Camera Station will not be added."};

} // namespace quintor::texts
