/*
 * Builds a mesh's levels of detail, derives polygon normals and the bounding sphere, and carries
 * them into the world. Building works on the representation at `current` and fails the check in
 * CurrentRep when none is left. Moving vertices or the mesh only clears `placed`; PlaceCurrentRep
 * later recomputes world coordinates and normals from the object ones, so call it before reading
 * them.
 */
#include "raster/scene/render_mesh.h"

#include "core/check.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace quintor {
namespace {

/// From the longest edge and the first point that makes a well-shaped triangle with it, since the first three points
/// of a polygon may lie on one line.
FixedVector ComputePolygonNormal(const RenderPolygon& polygon, const std::vector<RenderVertex>& vertices)
{
    // A candidate above this quality ends the search; when none gets there, the best one found is
    // used.
    constexpr int goodQuality = 16;
    const std::size_t count = polygon.points.size();
    const auto corner = [&](std::size_t index) { return vertices[polygon.points[index % count]].object; };
    // Markers and lines span no plane and get the same normal that a new RenderPolygon starts
    // with.
    if (count < 3)
        return {fixedOne, 0, 0};
    if (count == 3)
        return NormalFromPoints(corner(0), corner(1), corner(2)).normal;

    std::size_t start = 0;
    std::int64_t longest = -1;
    // The last edge runs back to the first point, because `corner` wraps its index.
    for (std::size_t edge = 0; edge < count; ++edge) {
        const std::int64_t length = CityBlockLength(Difference(corner(edge + 1), corner(edge)));
        if (length > longest) {
            longest = length;
            start = edge;
        }
    }

    // Starting below zero lets a first candidate of quality 0 still be taken.
    TriangleNormal best{{}, -1};
    for (std::size_t other = 0; other < count && best.quality <= goodQuality; ++other) {
        if (other == start || other == (start + 1) % count)
            continue;
        // The edge keeps its direction, so on a convex polygon the normal points to the same side
        // whichever third point is chosen.
        const TriangleNormal candidate = NormalFromPoints(corner(start), corner(start + 1), corner(other));
        if (candidate.quality > best.quality)
            best = candidate;
    }
    return best.normal;
}

// There must be at least one vertex. The sum is formed in 64 bits and the division drops the
// fraction: -3 and 8 give 2.
RenderPoint CentreOfBox(const std::vector<RenderVertex>& vertices)
{
    const auto middle = [&](Coordinate RenderPoint::*axis) {
        const auto [low, high] =
            std::ranges::minmax(vertices, {}, [axis](const RenderVertex& vertex) { return vertex.object.*axis; });
        return Saturated((std::int64_t{low.object.*axis} + high.object.*axis) / 2);
    };
    return {middle(&RenderPoint::x), middle(&RenderPoint::y), middle(&RenderPoint::z)};
}

template <typename Element>
bool HasIndex(const std::vector<Element>& elements, int index)
{
    return index >= 0 && std::cmp_less(index, elements.size());
}

} // namespace

RenderMesh::RenderMesh(int vertexCapacity, int polygonCapacity)
{
    AddMeshRep(0, vertexCapacity, polygonCapacity);
}

const RenderMeshRep& RenderMesh::GetCurrentRep() const
{
    QUINTOR_CHECK(current < reps.size());
    return reps[current];
}

RenderMeshRep& RenderMesh::CurrentRep()
{
    QUINTOR_CHECK(current < reps.size());
    return reps[current];
}

// Inserting before the first entry that is not larger keeps the descending order: 20 added to 50,
// 20, 0 lands at index 1, ahead of the old 20.
void RenderMesh::AddMeshRep(int minimumSize, int vertexCapacity, int polygonCapacity)
{
    RenderMeshRep rep;
    rep.minimumSize = minimumSize;
    rep.vertices.reserve(vertexCapacity);
    rep.polygons.reserve(polygonCapacity);
    const auto place = std::ranges::find_if(reps, [=](const auto& other) { return other.minimumSize <= minimumSize; });
    const auto inserted = reps.insert(place, std::move(rep));
    current = inserted - reps.begin();
}

// After the last one is deleted `current` is 0 but points at nothing, so CurrentRep fails until
// AddMeshRep is called.
void RenderMesh::DeleteCurrentMeshRep()
{
    if (!reps.empty())
        reps.erase(reps.begin() + static_cast<std::ptrdiff_t>(current));
    current = 0;
}

void RenderMesh::SetCurrentRepMinSize(int size)
{
    CurrentRep().minimumSize = size;
}

bool RenderMesh::SelectMeshRep(std::int64_t size)
{
    // In descending order the first match has the largest minimum that fits: with 50, 20, 0 a size
    // of 30 selects 20.
    const auto found = std::ranges::find_if(reps, [size](const auto& rep) { return rep.minimumSize <= size; });
    if (found == reps.end())
        return false;
    current = found - reps.begin();
    return true;
}

void RenderMesh::SelectNextRep()
{
    current = current + 1 < reps.size() ? current + 1 : 0;
}

void RenderMesh::AddMeshVertex(const RenderPoint& point)
{
    // The world position is computed at once, so a representation that is already placed stays
    // valid.
    CurrentRep().vertices.push_back({point, TransformPoint(placement, point)});
}

int RenderMesh::AddMeshPolygon(ColourWord colour, int pointCapacity)
{
    auto& polygons = CurrentRep().polygons;
    RenderPolygon& polygon = polygons.emplace_back();
    polygon.colour = colour;
    polygon.points.reserve(pointCapacity);
    return static_cast<int>(polygons.size()) - 1;
}

void RenderMesh::AddPolygonPoint(int polygon, int vertex)
{
    RenderMeshRep& rep = CurrentRep();
    QUINTOR_CHECK(HasIndex(rep.polygons, polygon) && HasIndex(rep.vertices, vertex));
    std::vector<int>& points = rep.polygons[polygon].points;
    points.push_back(vertex);
    // The second point turns a marker into a line, the third turns the line into a surface;
    // further points change nothing.
    rep.lineCount += points.size() == 2 ? 1 : points.size() == 3 ? -1 : 0;
}

void RenderMesh::SetPolygonBacking(int polygon, int backing)
{
    auto& polygons = CurrentRep().polygons;
    // A backing must have a lower index, so chains of backings cannot form a cycle.
    QUINTOR_CHECK(HasIndex(polygons, polygon) && backing >= 0 && backing < polygon);
    polygons[polygon].backing = backing;
}

void RenderMesh::SetMeshVertex(int index, const RenderPoint& point)
{
    RenderMeshRep& rep = CurrentRep();
    QUINTOR_CHECK(HasIndex(rep.vertices, index));
    rep.vertices[index].object = point;
    // Normals and sphere still describe the old position until ComputeMesh runs.
    rep.placed = false;
}

void RenderMesh::SetMeshPolygonColour(int index, ColourWord colour)
{
    auto& polygons = CurrentRep().polygons;
    if (HasIndex(polygons, index))
        polygons[index].colour = colour;
}

void RenderMesh::CopyWorldToObject()
{
    // The world coordinates may be stale and must be brought up to date before they are copied.
    PlaceCurrentRep();
    RenderMeshRep& rep = CurrentRep();
    for (RenderVertex& vertex : rep.vertices)
        vertex.object = vertex.world;
    // The placement is kept, so the next PlaceCurrentRep applies it to the new object coordinates.
    // Set another placement first if the mesh is to stay where it is.
    rep.placed = false;
}

void RenderMesh::ComputeMesh()
{
    RenderMeshRep& rep = CurrentRep();
    for (RenderPolygon& polygon : rep.polygons)
        polygon.worldNormal = polygon.objectNormal = ComputePolygonNormal(polygon, rep.vertices);
    // The world normals were only set to the unrotated object normals; clearing the flag has them
    // rotated at the next placing.
    rep.placed = false;
    ComputeBoundingSphere();
}

// Measured on the first representation, whichever is current, so selecting another level leaves
// the sphere alone. Without vertices it is a point at the object origin.
void RenderMesh::ComputeBoundingSphere()
{
    const std::vector<RenderVertex>& vertices = reps.front().vertices;
    objectCentre = vertices.empty() ? RenderPoint{} : CentreOfBox(vertices);
    double radius = 0.0;
    for (const RenderVertex& vertex : vertices)
        radius = std::max(radius, Length(Difference(vertex.object, objectCentre)));
    sphere = {TransformPoint(placement, objectCentre), Truncated(radius)};
}

void RenderMesh::SetHighlight(bool highlighted)
{
    // Every level is changed, so that the highlight survives a switch of representation.
    for (RenderMeshRep& rep : reps) {
        for (RenderPolygon& polygon : rep.polygons)
            polygon.colour = WithHighlight(polygon.colour, highlighted);
    }
    stateFlags.highlighted = highlighted;
}

bool RenderMesh::SphereContains(const RenderPoint& point) const
{
    return Length(Difference(point, sphere.centre)) <= sphere.radius;
}

// The callback is asked last, and only for a visible mesh whose sphere holds the point; without
// one the sphere decides.
bool RenderMesh::HitTest(const RenderPoint& point) const
{
    return !stateFlags.invisible && SphereContains(point) && (!hitTestCallback || hitTestCallback(*this, point));
}

void RenderMesh::SetPlacement(const RenderMatrix& world)
{
    placement = world;
    sphere.centre = TransformPoint(placement, objectCentre);
    // Only marked here: a level that is never selected costs no transformation.
    for (RenderMeshRep& rep : reps)
        rep.placed = false;
}

void RenderMesh::PlaceCurrentRep()
{
    RenderMeshRep& rep = CurrentRep();
    // Sets the flag and tests its old value in one step.
    if (std::exchange(rep.placed, true))
        return;
    for (RenderVertex& vertex : rep.vertices)
        vertex.world = TransformPoint(placement, vertex.object);
    // Normals are directions, so they are rotated without the translation.
    for (RenderPolygon& polygon : rep.polygons)
        polygon.worldNormal = RotatePoint(placement, polygon.objectNormal);
}

} // namespace quintor
