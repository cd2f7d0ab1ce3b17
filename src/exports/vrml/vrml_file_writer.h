#pragma once

#include "exports/vrml/vrml_options.h"

#include <filesystem>

namespace quintor {

class ImageCache;
class Project;

/// Writes the model as a VRML 1.0 file, scaled and rotated as the user defined, in metres, with its textures beside it.
/// Each photograph is fetched from `images` once; one that cannot be read is passed over.
///
/// False when the project's transform cannot be applied, a locatable point has no position, or faces or lines are asked
/// for and there is none to write. Throws FileException, and UserTerminatedException when the user stops it. Only
/// success touches files that are already there, or leaves new ones.
[[nodiscard]] bool WriteVRML(const Project& project, const std::filesystem::path& fileName, const VrmlOptions& options,
                             ImageCache& images);

} // namespace quintor
