#pragma once

#include "render/view_points/cartesian_view_point.h"

#include <memory>

namespace quintor {

class CameraStation;

/// Sees the scene as a station's camera does, apart from lens distortion. It does not watch the station: after a
/// change call FitToWindow for the camera and the photograph, and PlaceAtStation for the pose.
class CameraStnViewPoint : public CartesianViewPoint {
public:
    /// The station may be null, and is not kept alive.
    CameraStnViewPoint(const std::shared_ptr<const CameraStation>& station, const RenderStore* store, int width,
                       int height);

    /// Takes the station and fits it to the window.
    void SetCameraStation(const std::shared_ptr<const CameraStation>& station, int width, int height);
    /// Back to the default view.
    void ClearCameraStation();

    /// Makes the window rectangle the largest one at (0, 0) within this size that has the shape of the photograph, or
    /// without one of the camera's format, and takes over lens, principal point and twist.
    void FitToWindow(int width, int height);
    /// Takes the station's position, direction and twist, then FitClipToLayout.
    void PlaceAtStation();
    /// Limits the depth range to the store's shape. Without one, all that lies before the camera is drawn.
    void FitClipToLayout();

private:
    std::weak_ptr<const CameraStation> cameraStation;
};

} // namespace quintor
