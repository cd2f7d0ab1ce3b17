/*
 * Wraps one mesh and the segment that places it in a scene. A derived object first calls
 * CreateMesh, then adds vertices and polygons, and sets or moves the vertices through the mapping.
 * Position, pose and rotation act on the segment and so need the object to be in a scene; the
 * other changes need only the mesh. Highlighting works on the mesh as a whole, marking on single
 * polygons.
 */
#include "render/scene/render_object.h"

#include "core/check.h"
#include "raster/scene/render_segment.h"

namespace quintor {

RenderMesh& RenderObject::Mesh() const
{
    // Fails for as long as CreateMesh has not been called.
    QUINTOR_CHECK(object);
    return *object;
}

RenderSegment& RenderObject::Segment() const
{
    RenderSegment* segment = GetSegment();
    QUINTOR_CHECK(segment && object);
    return *segment;
}

void RenderObject::CreateMesh(int vertexCount, int polygonCount)
{
    if (object) {
        // Only the representation is replaced. The mesh itself stays the same object, so the
        // segment that holds it needs no new attachment. The caller must add all vertices and
        // polygons again.
        object->DeleteCurrentMeshRep();
        object->AddMeshRep(0, vertexCount, polygonCount);
        object->UnhighlightMesh();
    } else {
        object = std::make_shared<RenderMesh>(vertexCount, polygonCount);
        object->sortFlags.averageDepth = true;
    }
}

void RenderObject::AddVertex(const RenderPoint& point)
{
    Mesh().AddMeshVertex(point);
}

void RenderObject::AddPointPolygon(int vertex, ColourWord colour)
{
    AddPolygon(colour, {&vertex, 1});
}

void RenderObject::AddPolygon(ColourWord colour, std::span<const int> vertices)
{
    // The vertices are indices into those already added, and their order is the order of the
    // polygon's points.
    const int polygon = Mesh().AddMeshPolygon(colour, static_cast<int>(vertices.size()));
    for (const int vertex : vertices)
        Mesh().AddPolygonPoint(polygon, vertex);
}

void RenderObject::SetVertex(int index, const Point3DDouble& point)
{
    // Takes renderer coordinates and leaves ComputeMesh to the caller, so that many vertices can
    // be set before it runs once.
    Mesh().SetMeshVertex(index, ToRenderPoint(point));
}

void RenderObject::SetPolygonColour(int index, ColourWord colour)
{
    Mesh().SetMeshPolygonColour(index, colour);
}

void RenderObject::ComputeMesh()
{
    Mesh().ComputeMesh();
}

int RenderObject::GetVertexCount() const
{
    return object ? static_cast<int>(object->GetCurrentRep().vertices.size()) : 0;
}

void RenderObject::MoveVertices(std::span<const Point3DDouble> modelPoints)
{
    // The mesh must already have exactly one vertex for each point; moving neither adds nor drops
    // any.
    QUINTOR_CHECK(std::ssize(modelPoints) == GetVertexCount());
    for (int index = 0; index < std::ssize(modelPoints); ++index)
        SetVertex(index, mapping.ToRenderer(modelPoints[index]));
    ComputeMesh();
}

void RenderObject::AttachToSegment(RenderSegment& segment)
{
    QUINTOR_CHECK(object);
    segment.AttachMesh(object);
}

void RenderObject::SetPosition(const Point3DDouble& position)
{
    Segment().SetSegmentPosition(ToRenderPoint(position));
    Segment().UpdateSegment();
}

void RenderObject::SetPose(const Point3DDouble& position, const Point3DDouble& direction)
{
    // The matrix goes in first, because SetPosition ends with the UpdateSegment that serves both.
    Segment().SetSegmentMatrix(MatrixAlong(ToRenderPoint(direction * ratioOne)));
    SetPosition(position);
}

void RenderObject::RotateBy(int degrees)
{
    Segment().RotateSegmentAngles({0, 0, ToFixedAngle(degrees)});
    Segment().UpdateSegment();
}

void RenderObject::ScaleVertices(double factor)
{
    // SetVertex writes to the vertices that this refers to. That works because each is read before
    // it is overwritten and their number stays the same.
    const std::vector<RenderVertex>& vertices = Mesh().GetCurrentRep().vertices;
    for (int index = 0; index < std::ssize(vertices); ++index) {
        const RenderPoint point = vertices[index].object;
        // Scales the current coordinates about the object's own origin, so calls add up: a factor
        // of 2 given twice makes 4. The next MoveVertices replaces the result with unscaled
        // points.
        SetVertex(index, Point3DDouble(point.x, point.y, point.z) * factor);
    }
    ComputeMesh();
}

bool RenderObject::IsSelected() const
{
    return Mesh().stateFlags.highlighted;
}

void RenderObject::Highlight()
{
    Mesh().HighlightMesh();
}

void RenderObject::Unhighlight()
{
    Mesh().UnhighlightMesh();
}

void RenderObject::ToggleHighlight()
{
    if (IsSelected())
        Unhighlight();
    else
        Highlight();
}

std::vector<int> RenderObject::GetMarkedPolygons() const
{
    const std::vector<RenderPolygon>& polygons = Mesh().GetCurrentRep().polygons;
    std::vector<int> marked;
    for (int index = 0; index < std::ssize(polygons); ++index) {
        // The mark is part of the polygon's colour word, so no separate list has to be kept in
        // step. The indices come out in ascending order.
        if (IsHighlighted(polygons[index].colour))
            marked.push_back(index);
    }
    return marked;
}

void RenderObject::TogglePolygonMark(int index)
{
    const std::vector<RenderPolygon>& polygons = Mesh().GetCurrentRep().polygons;
    // An index outside the mesh, such as -1, is ignored.
    if (index < 0 || index >= std::ssize(polygons))
        return;
    const ColourWord colour = polygons[index].colour;
    // Only the highlight is switched, so a second call brings back the polygon's former look.
    SetPolygonColour(index, WithHighlight(colour, !IsHighlighted(colour)));
}

} // namespace quintor
