#pragma once

#include "core/text.h"

/// The built-in camera types. A type's fields are: name, format width and height, principal point x and y, focal
/// length, K1, K2, P1, P2 (all in millimetre units), the number of fiducial lines that follow (-1: it has no
/// fiducials), and "n" for film without fiducials, else "o". A fiducial's are: name, x, y.
namespace quintor::texts {

inline constexpr Text insertFiducialsCamera{572,
                                            "35mm film w/ Tarn Insert fiducials,35.0,23.0,12.5,8.3,50.0,0,0,0,0,2,o"};
inline constexpr Text upperFiducial{573, "Upper 0.0 0.0"};
inline constexpr Text lowerFiducial{574, "Lower 0.0 16.6"};
inline constexpr Text frameEdgeCamera{575, "35mm film w/ frame edge fiducials,37.5,25.5,18.0,12.0,50.0,0,0,0,0,4,o"};
inline constexpr Text upperLeftFiducial{576, "UpperLeft 0.0 0.0"};
inline constexpr Text lowerLeftFiducial{577, "LowerLeft 0.0 24.0"};
inline constexpr Text upperRightFiducial{578, "UpperRight 36.0 0.0"};
inline constexpr Text lowerRightFiducial{579, "LowerRight 36.0 24.0"};
inline constexpr Text otherFiducials35mmCamera{580, "35mm film w/ other fiducials,35.0,23.0,12.5,8.0,50.0,0,0,0,0,0,o"};
inline constexpr Text noFiducials35mmCamera{581, "35mm film + no fiducials,35.0,23.0,18.0,11.0,50.0,0,0,0,0,-1,n"};
inline constexpr Text digitalCamera{582, "Digital,5.6,4.2,2.8,2.1,8.5,0,0,0,0,-1,o"};
inline constexpr Text videoCamera{583, "Video,4.6,3.4,2.3,1.7,7.5,0,0,0,0,-1,o"};
inline constexpr Text otherFilmFiducialsCamera{584, "Other film w/ fiducials,60.0,60.0,30.0,30.0,100.0,0,0,0,0,0,o"};
inline constexpr Text otherFilmNoFiducialsCamera{585,
                                                 "Other film + no fiducials,60.0,60.0,30.0,30.0,100.0,0,0,0,0,-1,n"};

inline constexpr Text unsupportedCameraType{
    665, "Quintor Kavo cannot load Altus cameras with Tarn Insert or other fiducials."};

} // namespace quintor::texts
