/*
 * Draws a project's points and features by turning their current positions into marker and polygon
 * meshes. Both kinds of object hold their model element weakly and build themselves on
 * construction. UpdateFromModel repeats that later, and its answer tells whether there is still
 * something to draw; on false the old mesh stays until the caller removes the object.
 */
#include "render/scene/project_render_objects.h"

#include "model/features/feature.h"
#include "model/points/object_point.h"
#include "model/transforms/basic_affine.h"

namespace quintor {

std::optional<Point3DDouble> DrawnPosition(const ObjectPoint& point, const BasicAffine* transform)
{
    // The approximation is asked for only when the point is locatable, and may still be missing
    // then.
    const std::optional<Point3DRandom> position = point.IsLocatable() ? point.GetApproximation() : std::nullopt;
    if (!position)
        return std::nullopt;
    return transform ? transform->TransformPoint(position->values()) : position->values();
}

ObjectPointRO::ObjectPointRO(const std::shared_ptr<ObjectPoint>& objectPoint, const SceneMapping& mapping,
                             const SceneColours& colours, std::shared_ptr<const BasicAffine> transform)
    : PointRenderObject(mapping, colours), transform(std::move(transform)), objectPoint(objectPoint)
{
    // The element must exist at construction. Later it may go, and UpdateFromModel then answers
    // false.
    QUINTOR_CHECK(objectPoint);
    UpdateFromModel();
}

bool ObjectPointRO::UpdateFromModel()
{
    const auto point = objectPoint.lock();
    const std::optional<Point3DDouble> position = point ? DrawnPosition(*point, transform.get()) : std::nullopt;
    if (position)
        BuildMesh(*position);
    return position.has_value();
}

ObjectPointFeatureRO::ObjectPointFeatureRO(const std::shared_ptr<Feature>& feature, const SceneMapping& mapping,
                                           const SceneColours& colours, std::shared_ptr<const BasicAffine> transform)
    : FeatureRenderObject(mapping), feature(feature), transform(std::move(transform)), colours(colours)
{
    QUINTOR_CHECK(feature);
    UpdateFromModel();
}

bool ObjectPointFeatureRO::UpdateFromModel()
{
    const auto shown = feature.lock();
    if (!shown || !shown->IsLocatable())
        return false;
    std::vector<Point3DDouble> positions;
    for (const auto& point : shown->GetElements()) {
        // Elements without a position are skipped and the rest closes up. A triangle that loses a
        // corner leaves two positions, which changes the vertex count, so BuildMesh makes a new
        // polygon in the line colour.
        if (const std::optional<Point3DDouble> position = DrawnPosition(*point, transform.get()))
            positions.push_back(*position);
    }
    BuildMesh(positions, positions.size() < 3 ? colours.lineColour : colours.surfaceColour);
    return !positions.empty();
}

} // namespace quintor
