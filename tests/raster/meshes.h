#pragma once

#include "raster/scene/render_mesh.h"

#include <memory>

namespace quintor {

/// Adds one polygon with vertices of its own to the current representation.
inline void AddShape(RenderMesh& mesh, const std::vector<RenderPoint>& points, ColourWord colour = 0)
{
    const int polygon = mesh.AddMeshPolygon(colour);
    for (const RenderPoint& point : points) {
        mesh.AddMeshVertex(point);
        mesh.AddPolygonPoint(polygon, static_cast<int>(mesh.GetCurrentRep().vertices.size()) - 1);
    }
    mesh.ComputeMesh();
}

inline std::shared_ptr<RenderMesh> MeshOf(const std::vector<RenderPoint>& points, ColourWord colour = 0)
{
    auto mesh = std::make_shared<RenderMesh>();
    AddShape(*mesh, points, colour);
    return mesh;
}

/// Around the z axis, facing an eye on its negative side.
inline std::vector<RenderPoint> TriangleAt(Coordinate z, Coordinate size = 100)
{
    return {{-size, -size, z}, {size, -size, z}, {0, size, z}};
}

} // namespace quintor
