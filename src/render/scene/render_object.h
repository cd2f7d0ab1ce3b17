#pragma once

#include "core/selectable_object.h"
#include "raster/scene/render_mesh.h"
#include "render/scene/scene_mapping.h"

#include <memory>
#include <span>
#include <vector>

namespace quintor {

/// The drawable form of one model object: a handle on a mesh, which it shares with the render list that shows it.
/// Destroying the handle leaves the mesh in the scene. Two handles on one mesh are equal, so the result of a pick can
/// be compared with the objects of a store.
///
/// All but the queries need a mesh, and placing needs the object to be in a render list.
class RenderObject : public SelectableObject {
public:
    explicit RenderObject(const SceneMapping& mapping = {}) : mapping(mapping) {}
    explicit RenderObject(std::shared_ptr<RenderMesh> mesh) : object(std::move(mesh)) {}

    bool operator==(const RenderObject& other) const { return object == other.object; }
    bool HasMesh() const { return object != nullptr; }
    bool HoldsMesh(const RenderMesh& mesh) const { return object.get() == &mesh; }
    const std::shared_ptr<RenderMesh>& GetMesh() const { return object; }
    /// Null while the object is in no render list.
    RenderSegment* GetSegment() const { return object ? object->GetOwnerSegment() : nullptr; }

    /// Moves the vertices to where the model object is now. False, and no change, when it can no longer be located.
    virtual bool UpdateFromModel() { return true; }

    /// Starts an empty mesh; one that exists is emptied and keeps its place in the scene.
    void CreateMesh(int vertexCount, int polygonCount);
    void AddVertex(const RenderPoint& point);
    void AddPointPolygon(int vertex, ColourWord colour);
    void AddPolygon(ColourWord colour, std::span<const int> vertices);
    /// In renderer coordinates.
    void SetVertex(int index, const Point3DDouble& point);
    void SetPolygonColour(int index, ColourWord colour);
    /// Ends the building, or a series of SetVertex: computes the normals and the bounding sphere.
    void ComputeMesh();
    /// For the vertices made from now on.
    void SetScale(double scale) { mapping.scale = scale; }

    /// Position and direction are in renderer axes, the position in renderer units.
    void AttachToSegment(RenderSegment& segment);
    void SetPosition(const Point3DDouble& position);
    /// Turns the object's z axis into the direction, without roll.
    void SetPose(const Point3DDouble& position, const Point3DDouble& direction);
    /// About the object's own z axis.
    void RotateBy(int degrees);
    void ScaleVertices(double factor);

    bool IsSelected() const override;
    /// Marks every polygon, or clears every mark.
    void Highlight();
    void Unhighlight();
    void ToggleHighlight();
    /// A marked polygon is drawn highlighted.
    std::vector<int> GetMarkedPolygons() const;
    /// Does nothing when there is no such polygon.
    void TogglePolygonMark(int index);

protected:
    const SceneMapping& GetMapping() const { return mapping; }
    int GetVertexCount() const;
    /// Moves the vertices to these model points, of which there must be as many.
    void MoveVertices(std::span<const Point3DDouble> modelPoints);

private:
    RenderMesh& Mesh() const;
    RenderSegment& Segment() const;

    std::shared_ptr<RenderMesh> object;
    SceneMapping mapping;
};

} // namespace quintor
