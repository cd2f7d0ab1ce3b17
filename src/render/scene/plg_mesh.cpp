/*
 * Converts between PLG objects and renderer meshes. Loading takes objects from the parser one at a
 * time and fills the mesh's current representation with each; saving writes the current
 * representation back as text.
 */
#include "render/scene/plg_mesh.h"

#include "model/plg/plg_parser.h"

#include <fmt/format.h>

namespace quintor {
namespace {

void FillCurrentRep(RenderMesh& mesh, const PlgObject& object)
{
    // Vertices go in before the polygons, which refer to them by index.
    for (const auto& [x, y, z] : object.vertices)
        mesh.AddMeshVertex({x, y, z});
    for (const PlgPolygon& polygon : object.polygons) {
        const int index = mesh.AddMeshPolygon(polygon.colour);
        for (const int vertex : polygon.vertices)
            mesh.AddPolygonPoint(index, vertex);
    }
    mesh.ComputeMesh();
}

} // namespace

std::shared_ptr<RenderMesh> LoadPlg(PlgParser& parser, const MeshSortFlags& sortFlags)
{
    const std::optional<PlgObject> object = parser.ReadObject();
    if (!object)
        return nullptr;
    auto mesh = std::make_shared<RenderMesh>();
    mesh->sortFlags = sortFlags;
    // A new mesh already has a representation to fill, so the first object only sets its minimum
    // size. Further objects add a representation of their own.
    mesh->SetCurrentRepMinSize(object->minimumSize);
    FillCurrentRep(*mesh, *object);
    return mesh;
}

std::shared_ptr<RenderMesh> LoadAllPlgRepresentations(PlgParser& parser, const MeshSortFlags& sortFlags)
{
    std::shared_ptr<RenderMesh> mesh = LoadPlg(parser, sortFlags);
    if (!mesh)
        return nullptr;
    // The first object has made the mesh. The loop ends at the first read without an object, and
    // the representations read before it are kept.
    while (const std::optional<PlgObject> object = parser.ReadObject()) {
        mesh->AddMeshRep(object->minimumSize);
        FillCurrentRep(*mesh, *object);
    }
    return mesh;
}

std::string SavePlg(RenderMesh& mesh)
{
    // Must come before the vertices are read, as the text is made from their world coordinates.
    mesh.PlaceCurrentRep();
    const RenderMeshRep& rep = mesh.GetCurrentRep();
    std::string text = fmt::format("SAVED {} {}\n", rep.vertices.size(), rep.polygons.size());
    for (const RenderVertex& vertex : rep.vertices)
        text += fmt::format("{} {} {}\n", vertex.world.x, vertex.world.y, vertex.world.z);
    for (const RenderPolygon& polygon : rep.polygons) {
        // The number of points precedes their indices, so a triangle over the first three vertices
        // ends in "3 0 1 2".
        text += fmt::format("0x{:04X} {} {}\n", WithHighlight(polygon.colour, false), polygon.points.size(),
                            fmt::join(polygon.points, " "));
    }
    return text;
}

} // namespace quintor
