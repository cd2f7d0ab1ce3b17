#include "render/scene/shape_render_objects.h"

#include "model/layout/shape_3d.h"

#include <unordered_map>

namespace quintor {
namespace {

std::vector<Point3DDouble> PositionsOf(const ShapePoints& points)
{
    std::vector<Point3DDouble> positions;
    positions.reserve(points.size());
    for (const auto& point : points)
        positions.push_back(*point);
    return positions;
}

/// Finds the vertices of a shape's features without a search for each point.
class VertexIndex {
public:
    explicit VertexIndex(const ShapePoints& points)
    {
        for (int index = 0; index < std::ssize(points); ++index)
            indices.emplace(points[index].get(), index);
    }

    /// Of the first `limit` points; one that the shape does not hold is left out.
    std::vector<int> VerticesOf(const GeomFeature& feature, int limit) const
    {
        std::vector<int> vertices;
        for (int index = 0; index < std::min(limit, feature.GetNumberOfPoints()); ++index) {
            if (const auto found = indices.find(feature.GetPoints()[index].get()); found != indices.end())
                vertices.push_back(found->second);
        }
        return vertices;
    }

private:
    std::unordered_map<const ShapePoint*, int> indices;
};

} // namespace

GeomPointRO::GeomPointRO(const std::shared_ptr<const GeomPoint>& geomPoint, const SceneMapping& mapping,
                         const SceneColours& colours)
    : PointRenderObject(mapping, colours), geomPoint(geomPoint)
{
    QUINTOR_CHECK(geomPoint);
    UpdateFromModel();
}

bool GeomPointRO::UpdateFromModel()
{
    const auto point = geomPoint.lock();
    if (!point || point->GetPoints().empty())
        return false;
    BuildMesh(point->GetPosition());
    return true;
}

GeomFeatureRO::GeomFeatureRO(const std::shared_ptr<const GeomFeature>& feature, const SceneMapping& mapping,
                             const SceneColours& colours)
    : FeatureRenderObject(mapping), feature(feature), lineColour(colours.lineColour)
{
    QUINTOR_CHECK(feature);
    UpdateFromModel();
}

bool GeomFeatureRO::UpdateFromModel()
{
    const auto shown = feature.lock();
    if (!shown || shown->GetPoints().empty())
        return false;
    BuildMesh(PositionsOf(shown->GetPoints()), shown->GetNumberOfPoints() < 3 ? lineColour : shown->GetColour());
    return true;
}

ThreeDShapeRenderObject::ThreeDShapeRenderObject(const ThreeDShape& shape, double scale)
    : RenderObject(SceneMapping{scale, {}})
{
    Build(shape);
}

void ThreeDShapeRenderObject::SetShape(const ThreeDShape& shape)
{
    if (shape.GetNumberOfPoints() == GetVertexCount())
        MoveVertices(PositionsOf(shape.GetPoints()));
    else
        Build(shape);
}

void ThreeDShapeRenderObject::Build(const ThreeDShape& shape)
{
    CreateMesh(shape.GetNumberOfPoints(), shape.CountAllFeatures());
    for (const auto& point : shape.GetPoints())
        AddVertex(ToRenderPoint(GetMapping().ToRenderer(*point)));

    const VertexIndex index(shape.GetPoints());
    const SceneColours colours = SceneColours::FromSettings();
    for (const auto& polygon : shape.GetFeatures())
        AddPolygon(polygon->GetColour(), index.VerticesOf(*polygon, polygon->GetNumberOfPoints()));
    for (const auto& line : shape.GetLines())
        AddPolygon(colours.lineColour, index.VerticesOf(*line, 2));
    if (!shape.IsPlgFile()) {
        for (const auto& point : shape.GetPointFeatures())
            AddPolygon(colours.wireFramePointColour, index.VerticesOf(*point, 1));
    }
    ComputeMesh();
}

} // namespace quintor
