#pragma once

#include "model/cameras/camera.h"

#include <array>
#include <memory>
#include <string>

namespace quintor {

/// The types that the program handles, in the order in which the user sees them.
inline constexpr std::array offeredCameraTypes{CameraType::FrameEdgeFiducials35mm, CameraType::NoFiducials35mm,
                                               CameraType::Digital, CameraType::Video};

bool IsOfferedCameraType(CameraType type);

std::string GetCameraTypeName(CameraType type);

/// An unnamed camera with the type's typical parameters, its flags and its fiducials.
std::shared_ptr<Camera> MakeBuiltInCamera(CameraType type);

/// Appends the type's predefined fiducials, if it has any.
void AddBuiltInFiducials(Camera& camera, CameraType type);

} // namespace quintor
