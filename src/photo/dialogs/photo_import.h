#pragma once

#include <QSize>

#include <filesystem>
#include <memory>
#include <vector>

namespace quintor {

class Project;

/// An image file that is to be a photograph of the project.
struct ChosenPhoto {
    std::filesystem::path fileName;
    /// In pixels; for a Photo CD file it selects the resolution. Not needed for a file that the project has already.
    QSize size;
};

/// Brings the project's photographs into line with `chosen`: removes those whose file is not listed, asking first where
/// markings would go with them, and adds the new files. Photographs that are listed stay as they are. Ends the undo
/// history. False when the user cancels a question; what was removed before it stays removed, and nothing is added.
[[nodiscard]] bool CommitPhotographs(const std::shared_ptr<Project>& project, const std::vector<ChosenPhoto>& chosen);

} // namespace quintor
