#pragma once

#include "raster/scene/render_mesh.h"

#include <memory>
#include <string>

// PLG text straight to and from a mesh, in the renderer's axes. Shapes of the model go through plg_file.h instead.

namespace quintor {

class PlgParser;

/// The parser's next object; null when there is none or it is malformed, as the parser's status tells.
std::shared_ptr<RenderMesh> LoadPlg(PlgParser& parser, const MeshSortFlags& sortFlags = {});
/// Every object up to the end or the first malformed one, as the representations of one mesh.
std::shared_ptr<RenderMesh> LoadAllPlgRepresentations(PlgParser& parser, const MeshSortFlags& sortFlags = {});
/// The current representation, in world coordinates and without highlights.
std::string SavePlg(RenderMesh& mesh);

} // namespace quintor
