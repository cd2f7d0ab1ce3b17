#pragma once

#include "raster/scene/render_mesh_list.h"
#include "raster/scene/render_segment.h"
#include "render/scene/scene_mapping.h"

namespace quintor {

class Extents;
class RenderObject;

/// The meshes of one scene, each on a segment of its own, and the scale at which the scene holds its model.
class RenderList {
public:
    /// The object must have a mesh. The position is its offset in model units and axes.
    void AddObjectAt(RenderObject& object, const Point3DDouble& position = {});
    void AddObjectAtPose(RenderObject& object, const Point3DDouble& position, const Point3DDouble& direction);
    void RemoveObject(const RenderObject& object);

    /// Makes the largest side of the box as many renderer units as the setting "LayoutScale" says; a box without size
    /// counts as 1 m. Like SetOrigin, it leaves the objects that exist as they are.
    void SetLayoutScale(const Extents& extents);
    void SetOrigin(const Point3DDouble& origin) { mapping.origin = origin; }
    /// 1 until SetLayoutScale.
    double GetScale() const { return mapping.scale; }
    const SceneMapping& GetMapping() const { return mapping; }
    /// These only scale: they neither exchange axes nor shift.
    Point3DDouble ScalePoint(const Point3DDouble& point) const { return point * mapping.scale; }
    Point3DDouble UnscalePoint(const Point3DDouble& point) const { return point / mapping.scale; }
    double UnscaleDistance(double distance) const { return distance / mapping.scale; }

    const RenderMeshList& GetMeshList() const { return meshList; }

private:
    void Add(RenderObject& object);

    SceneMapping mapping;
    RenderMeshList meshList;
    RenderSegment root;
};

/// Whether the box is large enough to give a scene its scale.
bool HasSize(const Extents& extents);

} // namespace quintor
