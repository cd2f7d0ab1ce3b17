#pragma once

// The camera file (*.cam): an archive of one camera with its fiducials, and nothing of any project.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace quintor {

class Camera;

/// Throws FileException, and then leaves an earlier file as it was.
void WriteCameraFile(const Camera& camera, const std::filesystem::path& path);

/// Throws FileException (Damaged when the file holds no usable camera), VersionException, or MessageException for a
/// camera of a type that is not offered.
std::shared_ptr<Camera> ReadCameraFile(const std::filesystem::path& path);

/// For previews: decodes no more than the name. Nothing for a file that cannot be read, holds no camera, or is too old
/// to have the name at its head. Throws VersionException.
std::optional<std::string> ReadCameraName(const std::filesystem::path& path);

} // namespace quintor
