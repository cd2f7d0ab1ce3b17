/*
 * Turns object points into coordinates, a distance or an area for display, and names the project's
 * scale status. MeasurePoints locates each point through Locate and computes from the converted
 * positions, so its results are already in the project's unit.
 */
#include "dialogs/measure/measurement.h"

#include "core/texts/measure_texts.h"
#include "model/points/object_point.h"
#include "model/project/project.h"
#include "model/transforms/basic_affine.h"

#include <algorithm>
#include <cmath>

namespace quintor {
namespace {

using Position = std::optional<Measurement::Reading<Point3DDouble>>;

Position Locate(const Project& project, const ObjectPoint& point)
{
    const auto approximation = point.GetApproximation();
    if (!approximation)
        return std::nullopt;
    std::optional<Point3DDouble> position = approximation->values();
    // The transform is applied in metres, before the change of unit. It may yield no point, hence
    // the second check.
    if (const auto transform = project.GetActiveTransform())
        position = transform->TransformPoint(*position);
    if (!position)
        return std::nullopt;
    return {{project.GetUnits().Point3DFromMetres(*position), point.IsProcessed()}};
}

} // namespace

Measurement MeasurePoints(const Project& project, const ObjectPoints& points)
{
    Measurement result;
    std::vector<Point3DDouble> located;
    bool processed = true;
    for (const auto& point : points) {
        // An empty entry is stored too, which keeps positions parallel to points.
        if (const Position& position = result.positions.emplace_back(Locate(project, *point))) {
            located.push_back(position->value);
            processed = processed && position->processed;
        }
    }
    // Without this, three points with one not located would pass for a pair and give a distance.
    if (located.size() != points.size())
        return result;

    if (located.size() == 2)
        result.distance = {Distance(located[0], located[1]), processed};
    else if (located.size() == 3)
        result.area = {(located[1] - located[0]).cross(located[2] - located[0]).length() / 2.0, processed};
    return result;
}

Text ScaleStatus(const Project& project)
{
    if (const auto transform = project.GetActiveTransform())
        return transform->GetType() == TransformType::ScaleOnly ? texts::scaled : texts::scaledAndRotated;
    return project.IsControlBased() ? texts::controlBased : texts::notScaled;
}

} // namespace quintor
