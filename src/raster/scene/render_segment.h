#pragma once

#include "raster/math/render_matrix.h"

#include <functional>
#include <list>
#include <memory>
#include <string>
#include <string_view>

namespace quintor {

class RenderMesh;

/// A node of the scene graph: it places at most one mesh, and its children, relative to its parent. A parent owns its
/// children, so a subtree is deleted by dropping what DetachSegment returns.
///
/// Moving a segment only marks it as out of date. UpdateSegment, on it or on an ancestor, recomputes the world
/// matrices and places the meshes.
class RenderSegment {
public:
    using UpdateCallback = std::function<void(RenderMesh&)>;

    /// A root.
    RenderSegment();
    ~RenderSegment();
    RenderSegment(const RenderSegment&) = delete;
    RenderSegment& operator=(const RenderSegment&) = delete;

    std::string name;

    /// Adds a child at the front, placed where this segment is.
    RenderSegment& NewSegment();
    /// Adds the root of another tree as the first child. It keeps its place in the world.
    RenderSegment& AttachSegment(std::unique_ptr<RenderSegment> child);
    /// Makes this segment a root at its place in the world and hands it over; null if it is a root already.
    std::unique_ptr<RenderSegment> DetachSegment();
    void AttachMesh(std::shared_ptr<RenderMesh> newMesh);
    /// Depth first, ignoring letter case; null when no segment has the name.
    RenderSegment* FindSegment(std::string_view wanted);

    RenderSegment* GetParent() const { return parent; }
    RenderSegment& GetRoot();
    const std::list<std::unique_ptr<RenderSegment>>& GetChildren() const { return children; }
    const std::shared_ptr<RenderMesh>& GetMesh() const { return mesh; }
    const RenderMatrix& GetLocalMatrix() const { return local; }
    const RenderMatrix& GetWorldMatrix() const { return world; }

    void SetLocalMatrix(const RenderMatrix& matrix);
    void SetSegmentPosition(const RenderPoint& position);
    void MoveSegment(const RenderPoint& step);
    /// Takes the rotation only.
    void SetSegmentMatrix(const RenderMatrix& matrix);
    void SetSegmentAngles(const RotationAngles& angles, RotationOrder order = RotationOrder::YXZ);

    /// These three move the segment in its own axes, and now and then renormalise its rotation.
    void PostMultiply(const RenderMatrix& matrix);
    void RotateByMatrix(const RenderMatrix& matrix);
    void RotateSegmentAngles(const RotationAngles& angles, RotationOrder order = RotationOrder::YXZ);

    /// Recomputes the subtrees that are out of date. The callback is given each mesh that is placed anew.
    void UpdateSegment(const UpdateCallback& callback = {});
    /// Recomputes the whole subtree.
    void FullUpdateSegment(const UpdateCallback& callback = {});

private:
    RenderSegment& Adopt(std::unique_ptr<RenderSegment> child);
    void RestartCountdown();
    void ReleaseMesh();

    RenderSegment* parent = nullptr;
    std::list<std::unique_ptr<RenderSegment>> children;
    RenderMatrix local;
    RenderMatrix world;
    std::shared_ptr<RenderMesh> mesh;
    bool outOfDate = true;
    int renormaliseCountdown = 0;
    /// The root deals out different countdowns, so that segments that turn together are not all renormalised at once.
    int nextCountdown = 100;
};

} // namespace quintor
