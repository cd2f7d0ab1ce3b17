#pragma once

// The project file (*.qnp): an archive of one Project with all that it owns.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace quintor {

class Project;

/// Clear the project's change agent first. Throws FileException, and then leaves an earlier file as it was.
void WriteProjectFile(const Project& project, const std::filesystem::path& path);

/// Answers a project of the current version, without a change agent, after warning of any repairs.
/// Throws FileException (Damaged when the file holds no usable project), VersionException, or MessageException for a
/// camera or shape that the program cannot handle.
std::shared_ptr<Project> ReadProjectFile(const std::filesystem::path& path);

/// The same for the bytes of a file.
std::shared_ptr<Project> ReadProject(std::string_view bytes);

/// For previews: decodes no more than the description. Empty for a file that cannot be read, holds no project, or is
/// too old to have the description at its head. Throws VersionException.
std::string ReadProjectDescription(const std::filesystem::path& path);

} // namespace quintor
