#pragma once

#include "model/cameras/camera.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace quintor {

/// The numbers of a camera that the user can type, in the order in which a sample camera lists them.
enum class CameraField { FormatWidth, FormatHeight, PrincipalX, PrincipalY, FocalLength, K1, K2, P1, P2 };
inline constexpr std::size_t cameraFieldCount = 9;

/// A sample camera of the settings. Its numbers stay texts, because they are treated as if the user had typed them.
struct SampleCamera {
    std::array<std::string, cameraFieldCount> fields;
    CameraType type;
};

/// The entries Camera1, Camera2... of the section Cameras, empty ones included: "name,nine numbers,type code".
std::vector<std::string> LoadSampleCameraList();
std::string GetSampleCameraName(const std::string& entry);
/// Nothing for an entry with another number of fields, or with a type that is not offered.
std::optional<SampleCamera> ParseSampleCamera(const std::string& entry);

} // namespace quintor
