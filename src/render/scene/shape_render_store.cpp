/*
 * Builds the scene of a shape from scratch at each Rebuild and keeps handles on the point markers.
 * Since a marker shares its mesh with the render list, SetPointState changes what the scene shows
 * without another Rebuild.
 */
#include "render/scene/shape_render_store.h"

#include "model/layout/shape_3d.h"

namespace quintor {

ShapeRenderStore::ShapeRenderStore(std::shared_ptr<const ThreeDShape> shape) : shape(std::move(shape))
{
    Rebuild();
}

void ShapeRenderStore::Rebuild()
{
    QUINTOR_CHECK(shape);
    markers.clear();
    ResetRenderList();
    // Taken after the reset, which replaces the list. The scale must be set before objects are
    // made, as they are given the list's mapping.
    RenderList& list = GetRenderList();
    list.SetLayoutScale(shape->GetExtents());

    const SceneColours colours = SceneColours::FromSettings();
    const auto addFeatures = [&](const auto& features) {
        for (const auto& feature : features) {
            if (GeomFeatureRO object(feature, list.GetMapping(), colours); object.HasMesh())
                list.AddObjectAt(object);
        }
    };
    if (showPoints) {
        for (const auto& point : shape->GetPointFeatures()) {
            if (GeomPointRO marker(point, list.GetMapping(), colours); marker.HasMesh())
                list.AddObjectAt(markers.emplace_back(marker));
        }
    }
    if (showLines)
        addFeatures(shape->GetLines());
    if (showFeatures)
        addFeatures(shape->GetFeatures());
}

void ShapeRenderStore::SetPointState(const GeomPoint& point, PointState state, bool set)
{
    // A marker whose point has gone yields null here and so matches no point.
    const auto marker =
        std::ranges::find(markers, &point, [](const GeomPointRO& object) { return object.GetModelObject().get(); });
    if (showPoints && marker != markers.end())
        marker->SetState(state, set);
}

void ShapeRenderStore::SetPointsState(std::span<const std::shared_ptr<GeomPoint>> points, PointState state, bool set)
{
    for (const auto& point : points)
        SetPointState(*point, state, set);
}

} // namespace quintor
