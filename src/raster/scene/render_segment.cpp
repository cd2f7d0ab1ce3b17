/*
 * Keeps a tree of segments and turns their local matrices into world matrices for the meshes.
 * Setters change `local` and mark the segment; UpdateSegment finds marked segments and hands their
 * subtrees to FullUpdateSegment, which works from parent to child. World matrices and mesh
 * placements are therefore current only after an update.
 */
#include "raster/scene/render_segment.h"

#include "core/check.h"
#include "core/strings.h"
#include "raster/scene/render_mesh.h"

#include <algorithm>

namespace quintor {

RenderSegment::RenderSegment()
{
    RestartCountdown();
}

RenderSegment::~RenderSegment()
{
    // The mesh is shared and may outlive this segment, so its pointer back must be cleared.
    ReleaseMesh();
}

RenderSegment& RenderSegment::NewSegment()
{
    RenderSegment& child = Adopt(std::make_unique<RenderSegment>());
    child.world = world;
    // The constructor dealt a countdown from the child itself, then its own root; now the real
    // root deals one.
    child.RestartCountdown();
    return child;
}

RenderSegment& RenderSegment::AttachSegment(std::unique_ptr<RenderSegment> child)
{
    // The child must be the root of a different tree, or the tree would contain itself.
    QUINTOR_CHECK(child && !child->parent && child.get() != &GetRoot());
    // `world` must be current before it is inverted. The child is a root, so its local matrix
    // already is its place in the world.
    GetRoot().UpdateSegment();
    child->local = MultiplyMatrix(InverseMatrix(world), child->local);
    RenderSegment& attached = Adopt(std::move(child));
    attached.FullUpdateSegment();
    return attached;
}

RenderSegment& RenderSegment::Adopt(std::unique_ptr<RenderSegment> child)
{
    child->parent = this;
    return *children.emplace_front(std::move(child));
}

std::unique_ptr<RenderSegment> RenderSegment::DetachSegment()
{
    if (!parent)
        return nullptr;
    const auto entry = std::ranges::find(parent->children, this, &std::unique_ptr<RenderSegment>::get);
    // Ownership is taken out first, or erasing the entry would delete this segment.
    std::unique_ptr<RenderSegment> self = std::move(*entry);
    parent->children.erase(entry);
    parent = nullptr;
    SetLocalMatrix(world);
    return self;
}

void RenderSegment::AttachMesh(std::shared_ptr<RenderMesh> newMesh)
{
    ReleaseMesh();
    mesh = std::move(newMesh);
    if (mesh)
        mesh->SetOwnerSegment(this);
    outOfDate = true;
}

void RenderSegment::ReleaseMesh()
{
    // The mesh may have been attached elsewhere since; the new owner's pointer must then stay.
    if (mesh && mesh->GetOwnerSegment() == this)
        mesh->SetOwnerSegment(nullptr);
}

RenderSegment* RenderSegment::FindSegment(std::string_view wanted)
{
    // A nameless segment never matches, not even an empty search text.
    if (!name.empty() && EqualsIgnoringCase(name, wanted))
        return this;
    for (const auto& child : children) {
        if (RenderSegment* found = child->FindSegment(wanted))
            return found;
    }
    return nullptr;
}

RenderSegment& RenderSegment::GetRoot()
{
    return parent ? parent->GetRoot() : *this;
}

void RenderSegment::SetLocalMatrix(const RenderMatrix& matrix)
{
    local = matrix;
    outOfDate = true;
}

void RenderSegment::SetSegmentPosition(const RenderPoint& position)
{
    SetLocalMatrix({local.rotation, position});
}

void RenderSegment::MoveSegment(const RenderPoint& step)
{
    // Multiplied from the left, the step runs along the parent's axes, whatever the segment's own
    // rotation.
    SetLocalMatrix(MultiplyMatrix({.translation = step}, local));
}

void RenderSegment::SetSegmentMatrix(const RenderMatrix& matrix)
{
    SetLocalMatrix({matrix.rotation, local.translation});
}

void RenderSegment::SetSegmentAngles(const RotationAngles& angles, RotationOrder order)
{
    SetLocalMatrix(MakeMatrix(angles, local.translation, order));
}

void RenderSegment::PostMultiply(const RenderMatrix& matrix)
{
    // Repeated products gather rounding errors in the rotation, hence the renormalising when the
    // countdown runs out.
    SetLocalMatrix(MultiplyMatrix(local, matrix));
    if (--renormaliseCountdown <= 0) {
        RestartCountdown();
        RenormalizeMatrix(local);
    }
}

void RenderSegment::RotateByMatrix(const RenderMatrix& matrix)
{
    PostMultiply(RotationOnly(matrix));
}

void RenderSegment::RotateSegmentAngles(const RotationAngles& angles, RotationOrder order)
{
    PostMultiply(MakeMatrix(angles, {}, order));
}

void RenderSegment::RestartCountdown()
{
    int& next = GetRoot().nextCountdown;
    renormaliseCountdown = next;
    // Deals 100, 107, 114, 121, 0, 7 and so on; 7 and 128 share no factor, so all 128 values come
    // up before one repeats.
    next = (next + 7) % 128;
}

void RenderSegment::UpdateSegment(const UpdateCallback& callback)
{
    if (outOfDate) {
        FullUpdateSegment(callback);
        return;
    }
    // A marked descendant does not mark its ancestors, so the search must go on below a segment
    // that is up to date.
    for (const auto& child : children)
        child->UpdateSegment(callback);
}

void RenderSegment::FullUpdateSegment(const UpdateCallback& callback)
{
    outOfDate = false;
    // Uses the parent's world matrix as it stands, so this must come before the children are
    // updated.
    world = parent ? MultiplyMatrix(parent->world, local) : local;
    if (mesh) {
        mesh->SetPlacement(world);
        if (callback)
            callback(*mesh);
    }
    for (const auto& child : children)
        child->FullUpdateSegment(callback);
}

} // namespace quintor
