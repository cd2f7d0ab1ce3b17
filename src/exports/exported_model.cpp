/*
 * Flattens a project into one vertex list and features that refer to it by index. ConvertModel
 * passes once over the points, placing each locatable one with UserPosition and recording its
 * index by address. AddFeatures then looks up the ends and corners in that map, so it has to run
 * after the map is complete. A point without an index drops the features that use it, while a
 * locatable point without a finite position ends the whole conversion.
 */
#include "exports/exported_model.h"

#include "core/progress.h"
#include "core/texts/export_texts.h"
#include "model/features/feature.h"
#include "model/points/object_point.h"
#include "model/project/project.h"
#include "model/transforms/basic_affine.h"

#include <unordered_map>

namespace quintor {

namespace {

using VertexIndices = std::unordered_map<const ObjectPoint*, int>;

std::optional<Point3DDouble> UserPosition(const ObjectPoint& point, const BasicAffine* transform)
{
    const auto approximation = point.GetApproximation();
    if (!approximation)
        return std::nullopt;
    return transform ? transform->TransformPoint(approximation->values()) : approximation->values();
}

// Gives up at the first missing point, so a feature is exported whole or not at all.
template <std::size_t Count>
std::optional<std::array<int, Count>> IndicesOf(const Feature& feature, const VertexIndices& indices)
{
    std::array<int, Count> result{};
    for (std::size_t i = 0; i < Count; ++i) {
        const auto found = indices.find(feature.GetElement(static_cast<int>(i)).get());
        if (found == indices.end())
            return std::nullopt;
        result[i] = found->second;
    }
    return result;
}

void AddFeatures(ExportedModel& model, const Project& project, const VertexIndices& indices)
{
    int surfaceCount = 0;
    for (const auto& feature : project.GetFeatureCollection()) {
        if (const auto* surface = dynamic_cast<const SurfaceElement*>(feature.get())) {
            // Counted before the lookup, so a skipped surface still uses up its number: if the
            // second of three has an unlocatable corner, the faces are 1 and 3.
            ++surfaceCount;
            if (const auto corners = IndicesOf<3>(*surface, indices))
                model.features.emplace_back(ExportedModel::Face{*corners, surfaceCount, surface});
        } else if (dynamic_cast<const Line*>(feature.get())) {
            if (const auto ends = IndicesOf<2>(*feature, indices))
                model.features.emplace_back(ExportedModel::Edge{*ends});
        }
    }
}

} // namespace

std::optional<ExportedModel> ConvertModel(const Project& project, const Units& units)
{
    const auto transform = project.GetActiveTransform();
    if (transform && !transform->IsValid())
        return std::nullopt;

    ExportedModel model;
    VertexIndices indices;
    const auto& points = project.GetObjectPointCollection();
    Progress progress(texts::convertStage, 1, points.Count());
    int step = 0;
    for (const auto& point : points) {
        // Overwritten for each point, so that the last one decides; a project without points
        // leaves it false.
        model.hasLastPoint = point->IsLocatable();
        if (model.hasLastPoint) {
            const auto position = UserPosition(*point, transform.get());
            if (!position || !position->isFinite())
                return std::nullopt;
            indices[point.get()] = static_cast<int>(model.vertices.size());
            model.vertices.push_back({point->GetId(), units.Point3DFromMetres(*position)});
        }
        progress.Step(++step);
    }
    AddFeatures(model, project, indices);
    return model;
}

} // namespace quintor
