#pragma once

#include "raster/pipeline/renderer.h"

#include <optional>
#include <vector>

namespace quintor {

struct PickedPolygon {
    RenderMesh* mesh = nullptr;
    /// In the mesh's current representation.
    int index = 0;
    std::vector<Pixel> outline;
};

/// The nearest surface under a window point; of equally near ones, the one drawn last. Lines and markers are not hit.
std::optional<PickedPolygon> PickAt(const RenderView& view, const RenderMeshList& meshes, Pixel point);

} // namespace quintor
