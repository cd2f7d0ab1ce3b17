/*
 * Holds the meshes of a scene and answers searches by world position. Both searches first narrow
 * the meshes down with IsCandidateAt, then keep the closest hit. Their comparisons are strict, so
 * on a tie the mesh added last wins.
 */
#include "raster/scene/render_mesh_list.h"

#include <limits>

namespace quintor {
namespace {

// A mesh without representations is refused here, since PlaceCurrentRep and GetCurrentRep would
// fail their check on it.
bool IsCandidateAt(const RenderMesh& mesh, const RenderPoint& point)
{
    return !mesh.stateFlags.invisible && !mesh.stateFlags.unsearchable && !mesh.GetReps().empty() &&
           mesh.SphereContains(point);
}

} // namespace

void RenderMeshList::AddToMeshList(std::shared_ptr<RenderMesh> mesh)
{
    meshes.push_front(std::move(mesh));
}

// Compares addresses. If the list held the last pointer, the mesh is destroyed here and the
// caller's reference dangles.
void RenderMeshList::RemoveFromMeshList(const RenderMesh& mesh)
{
    std::erase_if(meshes, [&mesh](const auto& listed) { return listed.get() == &mesh; });
}

std::optional<NearestVertex> RenderMeshList::FindNearestVertex(const RenderPoint& point) const
{
    std::optional<NearestVertex> nearest;
    double shortest = std::numeric_limits<double>::infinity();
    for (const auto& mesh : meshes) {
        if (!IsCandidateAt(*mesh, point))
            continue;
        // The world coordinates read below may still belong to an earlier placement.
        mesh->PlaceCurrentRep();
        const auto& vertices = mesh->GetCurrentRep().vertices;
        for (std::size_t index = 0; index < vertices.size(); ++index) {
            const double distance = Length(Difference(vertices[index].world, point));
            if (distance < shortest) {
                shortest = distance;
                nearest = {mesh.get(), static_cast<int>(index), Truncated(distance)};
            }
        }
    }
    return nearest;
}

RenderMesh* RenderMeshList::FindMeshAt(const RenderPoint& point) const
{
    RenderMesh* nearest = nullptr;
    std::int64_t shortest = INT64_MAX;
    for (const auto& mesh : meshes) {
        // City-block distance: a centre offset by (3, 3, 0) counts 6 and loses to one offset by
        // (5, 0, 0), which counts 5.
        const std::int64_t distance = CityBlockLength(Difference(point, mesh->GetMeshBoundingSphere().centre));
        if (distance < shortest && IsCandidateAt(*mesh, point)) {
            shortest = distance;
            nearest = mesh.get();
        }
    }
    return nearest;
}

} // namespace quintor
