#pragma once

#include "raster/math/render_matrix.h"
#include "raster/scene/colour_word.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

namespace quintor {

class RenderSegment;

struct RenderVertex {
    RenderPoint object;
    /// Follows `object` at the next PlaceCurrentRep.
    RenderPoint world;
};

/// One point is drawn as a marker, two as a line, more as a surface. A surface has one visible side, from which its
/// points run counter-clockwise.
struct RenderPolygon {
    ColourWord colour = 0;
    /// Indices into the vertices of the same representation.
    std::vector<int> points;
    FixedVector objectNormal{fixedOne, 0, 0};
    FixedVector worldNormal{fixedOne, 0, 0};
    /// An earlier polygon on which this one lies, as a door on its wall. It then takes that polygon's depth, and so is
    /// drawn after it from every side.
    std::optional<int> backing;
};

/// One level of detail of a mesh.
struct RenderMeshRep {
    /// The projected radius in pixels from which on it may be used.
    int minimumSize = 0;
    std::vector<RenderVertex> vertices;
    std::vector<RenderPolygon> polygons;
    /// The world coordinates and normals are those of the mesh's present placement.
    bool placed = true;
    /// Of polygons of two points. Kept by RenderMesh.
    int lineCount = 0;
};

/// How a mesh takes part in the depth order.
struct MeshSortFlags {
    /// Its polygons go behind all others.
    bool background = false;
    /// A polygon's depth is the average of its vertices, not that of the farthest.
    bool averageDepth = false;
    /// It takes one place, by its centre, and its polygons are ordered among themselves.
    bool sortedAsOne = false;
};

struct MeshStateFlags {
    bool highlighted = false;
    /// Never drawn and never found.
    bool invisible = false;
    /// Drawn, but passed over by FindNearestVertex and FindMeshAt.
    bool unsearchable = false;
};

struct BoundingSphere {
    RenderPoint centre;
    Coordinate radius = 0;
};

/// One drawable object: its levels of detail, its placement and the sphere by which it is culled. Building, reading
/// and drawing work on the current representation. Call ComputeMesh after adding or moving vertices.
class RenderMesh {
public:
    /// Starts with one empty representation of minimum size 0 that has room for so many vertices and polygons.
    explicit RenderMesh(int vertexCapacity = 0, int polygonCapacity = 0);

    MeshSortFlags sortFlags;
    MeshStateFlags stateFlags;
    /// Refines HitTest for points inside the sphere.
    std::function<bool(const RenderMesh&, const RenderPoint&)> hitTestCallback;

    /// In descending order of minimum size.
    const std::vector<RenderMeshRep>& GetReps() const { return reps; }
    /// There must be one.
    const RenderMeshRep& GetCurrentRep() const;
    /// The new representation goes before those of equal size and becomes current.
    void AddMeshRep(int minimumSize, int vertexCapacity = 0, int polygonCapacity = 0);
    /// The first of the remaining ones becomes current.
    void DeleteCurrentMeshRep();
    void SetCurrentRepMinSize(int size);
    /// Makes the first representation current that may be used at this size; false, and no change, when none may.
    bool SelectMeshRep(std::int64_t size);
    void SelectFirstRep() { current = 0; }
    /// After the last comes the first again.
    void SelectNextRep();

    void AddMeshVertex(const RenderPoint& point);
    /// Returns the index of the new polygon, which has no points yet.
    int AddMeshPolygon(ColourWord colour, int pointCapacity = 0);
    void AddPolygonPoint(int polygon, int vertex);
    void SetPolygonBacking(int polygon, int backing);
    void SetMeshVertex(int index, const RenderPoint& point);
    /// Does nothing when there is no such polygon.
    void SetMeshPolygonColour(int index, ColourWord colour);
    void CopyWorldToObject();
    /// The normals of the current representation and the sphere around the first.
    void ComputeMesh();

    /// Sets or clears the highlight bit of every polygon, and the mesh's own flag.
    void HighlightMesh() { SetHighlight(true); }
    void UnhighlightMesh() { SetHighlight(false); }

    /// Whether any representation has a polygon of two points.
    bool HasLines() const
    {
        return std::ranges::any_of(reps, [](const RenderMeshRep& rep) { return rep.lineCount > 0; });
    }

    /// In world coordinates.
    const BoundingSphere& GetMeshBoundingSphere() const { return sphere; }
    bool SphereContains(const RenderPoint& point) const;
    bool HitTest(const RenderPoint& point) const;

    /// Moves the sphere at once; the vertices follow when they are needed.
    void SetPlacement(const RenderMatrix& world);
    /// Brings the world coordinates and normals of the current representation up to date.
    void PlaceCurrentRep();
    /// Null while the mesh is attached to none.
    RenderSegment* GetOwnerSegment() const { return ownerSegment; }
    void SetOwnerSegment(RenderSegment* segment) { ownerSegment = segment; }

private:
    RenderMeshRep& CurrentRep();
    void ComputeBoundingSphere();
    void SetHighlight(bool highlighted);

    std::vector<RenderMeshRep> reps;
    std::size_t current = 0;
    RenderSegment* ownerSegment = nullptr;
    RenderMatrix placement;
    RenderPoint objectCentre;
    BoundingSphere sphere;
};

} // namespace quintor
