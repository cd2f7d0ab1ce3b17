#pragma once

#include "support/readers/independent_readers.h"
#include "support/temporary_folder.h"

#include <QColor>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace quintor {

class Project;

/// The points (0, 0, 0), (2, 0, 0), (2, 1, 0) and (0, 1, 0.5), numbered from 1, with the line 1-2 and the surfaces
/// 1-2-3 and 1-3-4, seen from above on two photographs of 600 x 400 pixels. Point 5 has one mark only, which keeps it
/// out of the exports with its line and its surface, the project's first.
std::shared_ptr<Project> MakeRoofProject(const std::filesystem::path& imageFolder);

/// Writes the image file of the photograph with that number, "photo1.bmp" or "photo2.bmp", in one colour.
void PaintPhotograph(const std::filesystem::path& imageFolder, int number, const QColor& colour);

/// The bytes of every file in the folder, by name.
std::map<std::string, std::string> FolderContents(const TemporaryFolder& folder);

} // namespace quintor
