/*
 * Puts render objects into a scene and takes them out again, and sets the scale from model to
 * renderer units. Adding gives the object a new segment under the root and enters its mesh in the
 * mesh list; removal undoes both.
 */
#include "render/scene/render_list.h"

#include "core/check.h"
#include "core/preferences.h"
#include "numerics/extents.h"
#include "numerics/tolerance.h"
#include "render/scene/render_object.h"

#include <algorithm>

namespace quintor {
namespace {

double LargestSide(const Extents& extents)
{
    return std::ranges::max(extents.GetSize());
}

} // namespace

bool HasSize(const Extents& extents)
{
    // A box that is not finite or is practically a single point would give a useless scale.
    return extents.GetSize().isFinite() && LargestSide(extents) > negligibleMagnitude;
}

void RenderList::Add(RenderObject& object)
{
    // An object that already has a segment is refused, so it cannot be added twice.
    QUINTOR_CHECK(object.HasMesh() && !object.GetSegment());
    object.AttachToSegment(root.NewSegment());
    meshList.AddToMeshList(object.GetMesh());
}

void RenderList::AddObjectAt(RenderObject& object, const Point3DDouble& position)
{
    Add(object);
    object.SetPosition(SceneMapping::SwappedYZ(ScalePoint(position)));
}

void RenderList::AddObjectAtPose(RenderObject& object, const Point3DDouble& position, const Point3DDouble& direction)
{
    Add(object);
    // The position is scaled as a length; the direction only has its axes exchanged.
    object.SetPose(SceneMapping::SwappedYZ(ScalePoint(position)), SceneMapping::SwappedYZ(direction));
}

void RenderList::RemoveObject(const RenderObject& object)
{
    RenderSegment* segment = object.GetSegment();
    // Refuses an object that was never added or that belongs to another list.
    QUINTOR_CHECK(segment && segment->GetParent() == &root);
    meshList.RemoveFromMeshList(*object.GetMesh());
    segment->DetachSegment().reset();
}

void RenderList::SetLayoutScale(const Extents& extents)
{
    constexpr double standardSpan = 250000.0;
    const double span = gPreferences.ReadDouble("LayoutScale", standardSpan);
    // With the standard span, a box whose largest side is 5 m gets 50000 units per metre. A
    // setting of zero or less falls back to the standard span.
    mapping.scale = (span > 0.0 ? span : standardSpan) / (HasSize(extents) ? LargestSide(extents) : 1.0);
}

} // namespace quintor
