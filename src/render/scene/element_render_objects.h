#pragma once

#include "render/scene/render_object.h"
#include "render/scene/scene_colours.h"

// What the points and the features of a project and of a shape have in common.

namespace quintor {

/// Why a point marker stands out. When several apply, the highest value decides its colour.
enum class PointState { Selected = 2, Scale = 4, Reference = 8 };

/// A point marker.
class PointRenderObject : public RenderObject {
public:
    PointRenderObject(const SceneMapping& mapping, const SceneColours& colours)
        : RenderObject(mapping), colours(colours)
    {}

    /// Makes the marker at the model point, or moves it there.
    void BuildMesh(const Point3DDouble& point);
    /// From the first of these calls on, a marker without a state has the normal control colour.
    void SetStateFlag(PointState state) { SetState(state, true); }
    void ClearStateFlag(PointState state) { SetState(state, false); }
    void SetState(PointState state, bool set);

private:
    bool HasState(PointState state) const { return (stateFlags & static_cast<int>(state)) != 0; }

    SceneColours colours;
    int stateFlags = 0;
};

/// A chain of points as one marker, line or surface.
class FeatureRenderObject : public RenderObject {
public:
    using RenderObject::RenderObject;

    /// Makes the polygon of these model points, or moves it there. Builds nothing from no points.
    void BuildMesh(std::span<const Point3DDouble> points, ColourWord colour);
};

} // namespace quintor
