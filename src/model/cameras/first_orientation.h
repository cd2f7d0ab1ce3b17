#pragma once

// Approximate orientations of a camera station from marks whose object points have positions already. The station must
// have a camera and the marks must have photo positions. Lens distortion is ignored.

#include <memory>
#include <span>

namespace quintor {

class CameraStation;
class MarkedPoint;

/// The object coordinate that is zero on a plane.
enum class ZeroPlane { X = 1, Y = 2, Z = 3 };

/// Places and turns the station from the first four marks, whose points lie in the plane, and gives the pose a-priori
/// deviations. One photograph of a plane cannot tell its sides apart: the station is put at x <= 0, y <= 0 or z >= 0.
/// False, with nothing changed, when three of the points are in line or the camera looks along the plane.
bool ResectionFromPoints(CameraStation& station, std::span<const std::shared_ptr<MarkedPoint>> markedPoints,
                         ZeroPlane zeroPlane);

/// Turns the station where it stands so that it sees the three points at their marks. False, with nothing changed, when
/// the marks are in line or a point lies on the station.
bool OrientFromThreePoints(CameraStation& station, const MarkedPoint& first, const MarkedPoint& second,
                           const MarkedPoint& third);

} // namespace quintor
