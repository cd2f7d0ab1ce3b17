#pragma once

#include "exports/dxf/dxf_options.h"

#include <filesystem>

namespace quintor {

class Project;

/// Writes the model as an ASCII DXF file, scaled and rotated as the user defined, in the project's unit.
///
/// False when the project's transform cannot be applied or a locatable point has no position. Throws FileException,
/// and UserTerminatedException when the user stops it. Only success touches a file that is already there.
[[nodiscard]] bool WriteDXF(const Project& project, const std::filesystem::path& fileName, const DxfOptions& options);

} // namespace quintor
