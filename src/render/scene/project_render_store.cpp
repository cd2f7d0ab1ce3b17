/*
 * Keeps a render object for each point and feature shown, and the render list in step with them. A
 * rebuild measures the model's box, derives scale and origin from it, and then adds the elements
 * through the same calls that serve single changes. Those calls meet in Show and Remove, which
 * change the maps and the render list together. The maps are keyed by the element's address, which
 * is compared but not dereferenced, so an entry does not keep its element alive.
 */
#include "render/scene/project_render_store.h"

#include "core/progress.h"
#include "core/texts/viewer_texts.h"
#include "model/features/feature.h"
#include "model/points/object_point.h"
#include "model/project/project.h"

#include <algorithm>

namespace quintor {
namespace {

template <class Elements, class Add>
void AddAll(Text title, const Elements& elements, Add add)
{
    Progress progress(title, 1, elements.Count());
    for (int index = 0; index < elements.Count(); ++index) {
        add(elements[index]);
        progress.Step(index + 1);
    }
}

} // namespace

ProjectRenderStore::ProjectRenderStore(const std::shared_ptr<Project>& project) : project(project)
{
    Rebuild();
}

void ProjectRenderStore::Clear()
{
    // Scale and origin are set while the list is empty, because objects that exist would not
    // follow them. They come from the extents stored at this moment.
    points.clear();
    features.clear();
    ResetRenderList();
    GetRenderList().SetLayoutScale(extents);
    GetRenderList().SetOrigin(extents.GetCentre());
}

void ProjectRenderStore::Rebuild()
{
    // First, so that a stop while the box is measured leaves nothing of an earlier project.
    Clear();
    const auto model = project.lock();
    if (!model)
        return;

    Progress progress(texts::buildViewer, 1, 3);
    colours = SceneColours::FromSettings();
    // The new box takes effect through the second Clear, which must come before the first element
    // is added.
    extents = ComputeExtents();
    Clear();
    progress.Step(1);
    if (showPoints)
        AddAll(texts::buildViewerPoints, model->GetObjectPointCollection(), [this](auto& point) { AddPoint(point); });
    progress.Step(2);
    // One pass serves both kinds; IsShown picks out those that are wanted.
    if (showLines || showSurfaces)
        AddAll(texts::buildViewerFeatures, model->GetFeatureCollection(), [this](auto& item) { AddFeature(item); });
    progress.Step(3);
}

Extents ProjectRenderStore::ComputeExtents() const
{
    const auto model = project.lock();
    // Without points the box stays at its default.
    if (!model || model->GetObjectPointCollection().IsEmpty())
        return {};
    Extents box = model->ComputeModelExtents(transform.get());
    // The model's box holds the good points only. While they give it no size, the weak ones must.
    if (!HasSize(box)) {
        for (const auto& point : model->GetObjectPointCollection()) {
            // Measured as drawn, with the transform applied, to match the model's box.
            if (const std::optional<Point3DDouble> position = DrawnPosition(*point, transform.get()))
                box.AddPoint(*position);
        }
    }
    return box;
}

bool ProjectRenderStore::HasModelBoxChanged() const
{
    // Measured in the same way as in Rebuild, so an unchanged model gives equal corners and an
    // exact comparison will do.
    const Extents box = ComputeExtents();
    return box.GetMinCorner() != extents.GetMinCorner() || box.GetMaxCorner() != extents.GetMaxCorner();
}

double ProjectRenderStore::GetSceneRadius() const
{
    double radius = 0.0;
    for (const auto& mesh : GetRenderList().GetMeshList()) {
        // Object coordinates will do, because this store adds its objects without an offset. An
        // empty scene gives 0.
        for (const RenderVertex& vertex : mesh->GetCurrentRep().vertices)
            radius = std::max(radius, Length(Widened(vertex.object)));
    }
    return radius;
}

template <class Element, class Object>
bool ProjectRenderStore::Show(Entries<Element, Object>& entries, const std::shared_ptr<Element>& element)
{
    // An entry that can no longer be drawn is removed, which is also a change of the scene. The
    // answer is therefore true either way.
    if (const auto entry = entries.find(element.get()); entry != entries.end())
        return entry->second.UpdateFromModel() || Remove(entries, *element);

    Object object(element, GetRenderList().GetMapping(), colours, transform);
    // The constructor has already tried to build the mesh. Without one the element cannot be
    // located, and the render list would refuse the object.
    if (!object.HasMesh())
        return false;
    GetRenderList().AddObjectAt(object);
    entries.emplace(element.get(), std::move(object));
    return true;
}

template <class Element, class Object>
bool ProjectRenderStore::Remove(Entries<Element, Object>& entries, const Element& element)
{
    // Extracting keeps the object alive to the end of the function, as RemoveObject still needs
    // its segment and mesh. An element that is not there yields an empty node and the answer
    // false.
    const auto entry = entries.extract(&element);
    if (entry)
        GetRenderList().RemoveObject(entry.mapped());
    return !entry.empty();
}

bool ProjectRenderStore::AddPoint(const std::shared_ptr<ObjectPoint>& point)
{
    return showPoints && Show(points, point);
}

bool ProjectRenderStore::UpdatePoint(const std::shared_ptr<ObjectPoint>& point)
{
    // The point's lines and surfaces depend on its position even when points are hidden, so they
    // are updated whatever AddPoint answers.
    bool changed = AddPoint(point);
    const auto model = project.lock();
    if (model && (showLines || showSurfaces)) {
        // The |= evaluates its right side each time, so no feature is skipped once a change is
        // found.
        for (const auto& feature : model->GetFeatureCollection().GetFeaturesOf(*point))
            changed |= UpdateFeature(feature);
    }
    return changed;
}

bool ProjectRenderStore::RemovePoint(const ObjectPoint& point)
{
    return Remove(points, point);
}

bool ProjectRenderStore::IsShown(const Feature& feature) const
{
    // A feature that is neither a line nor a surface element is not shown under any setting.
    return dynamic_cast<const Line*>(&feature) ? showLines
                                               : showSurfaces && dynamic_cast<const SurfaceElement*>(&feature);
}

bool ProjectRenderStore::UpdateFeature(const std::shared_ptr<Feature>& feature)
{
    return IsShown(*feature) && Show(features, feature);
}

bool ProjectRenderStore::RemoveFeature(const Feature& feature)
{
    return Remove(features, feature);
}

bool ProjectRenderStore::SetPointState(const ObjectPoint& point, PointState state, bool set)
{
    const auto entry = points.find(&point);
    // A state is kept in the render object alone. For a point without one it is lost, and after a
    // rebuild the markers start without states.
    if (!showPoints || entry == points.end())
        return false;
    entry->second.SetState(state, set);
    return true;
}

void ProjectRenderStore::SetPointsState(std::span<const std::shared_ptr<ObjectPoint>> changed, PointState state,
                                        bool set)
{
    for (const auto& point : changed)
        SetPointState(*point, state, set);
}

} // namespace quintor
