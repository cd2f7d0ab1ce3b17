#pragma once

#include "raster/scene/render_mesh.h"

#include <deque>
#include <memory>
#include <optional>

namespace quintor {

struct NearestVertex {
    RenderMesh* mesh = nullptr;
    /// In the mesh's current representation.
    int index = 0;
    Coordinate distance = 0;
};

/// The meshes of one scene, newest first. Among polygons of equal depth, those of the oldest mesh end up on top.
class RenderMeshList {
public:
    void AddToMeshList(std::shared_ptr<RenderMesh> mesh);
    /// Does nothing for a mesh that is not listed.
    void RemoveFromMeshList(const RenderMesh& mesh);

    bool empty() const { return meshes.empty(); }
    std::size_t size() const { return meshes.size(); }
    auto begin() const { return meshes.begin(); }
    auto end() const { return meshes.end(); }

    /// Searches the meshes whose spheres contain the point.
    std::optional<NearestVertex> FindNearestVertex(const RenderPoint& point) const;
    /// Of the meshes whose spheres contain the point, the one whose centre is nearest; null when there is none.
    RenderMesh* FindMeshAt(const RenderPoint& point) const;

private:
    std::deque<std::shared_ptr<RenderMesh>> meshes;
};

} // namespace quintor
