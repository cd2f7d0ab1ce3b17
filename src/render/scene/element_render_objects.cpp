/*
 * Builds the meshes of point markers and of point chains, and moves the vertices of an existing
 * mesh where that is enough. Both kinds have a single polygon, number 0.
 */
#include "render/scene/element_render_objects.h"

#include <numeric>

namespace quintor {

void PointRenderObject::BuildMesh(const Point3DDouble& point)
{
    // Later calls only move the vertex, so a colour set by SetState survives.
    if (!HasMesh()) {
        CreateMesh(1, 1);
        AddVertex({});
        AddPointPolygon(0, colours.wireFramePointColour);
    }
    MoveVertices({&point, 1});
}

void PointRenderObject::SetState(PointState state, bool set)
{
    // The states are separate bits: Selected and Scale together make 6, and the marker takes the
    // scale colour. The mesh must exist by now.
    const int bit = static_cast<int>(state);
    stateFlags = set ? stateFlags | bit : stateFlags & ~bit;
    SetPolygonColour(0, HasState(PointState::Reference)  ? colours.referenceColour
                        : HasState(PointState::Scale)    ? colours.scaleColour
                        : HasState(PointState::Selected) ? colours.selectionColour
                                                         : colours.normalControlColour);
}

void FeatureRenderObject::BuildMesh(std::span<const Point3DDouble> points, ColourWord colour)
{
    if (points.empty())
        return;
    const int count = static_cast<int>(points.size());
    // Another number of points needs a new polygon. With the same number the old one stays, along
    // with the colour it was made with.
    if (count != GetVertexCount()) {
        CreateMesh(count, 1);
        for (int index = 0; index < count; ++index)
            AddVertex({});
        std::vector<int> chain(count);
        std::iota(chain.begin(), chain.end(), 0);
        AddPolygon(colour, chain);
    }
    MoveVertices(points);
}

} // namespace quintor
