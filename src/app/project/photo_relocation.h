#pragma once

#include <filesystem>
#include <functional>
#include <optional>

namespace quintor {

class Project;

/// Asks for the folder that now holds the photograph, starting at `start`; nothing when the user does not know.
using AskForFolder = std::function<std::optional<std::filesystem::path>(const std::filesystem::path& photo,
                                                                        const std::filesystem::path& start)>;

/// Gives each photograph whose image file has gone the file of the same name in the project's folder, else in the
/// folder that the user named last, else in one that the user is asked for. A name that differs only in letter case
/// serves where there is no exact one, as after a copy from another system. A photograph that is not found keeps its
/// path.
void LocateMissingPhotos(Project& project, const std::filesystem::path& projectFolder, const AskForFolder& ask);

} // namespace quintor
