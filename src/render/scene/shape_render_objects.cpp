/*
 * Builds meshes from the geometry of a shape, either one for a single point, line or polygon, or
 * one for the whole shape. The single objects hold weak references and build their mesh in the
 * constructor through UpdateFromModel, which returns false once the model object has gone or has
 * no points. The whole-shape object keeps no reference; its vertices follow the order of the
 * shape's points and its polygons start in the order of the shape's features, and the helpers rely
 * on both orders.
 */
#include "render/scene/shape_render_objects.h"

#include "model/layout/shape_3d.h"

#include <algorithm>
#include <cmath>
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
    // Keyed by address, so two points at the same coordinates stay distinct. The number stored is
    // also the vertex number, because Build adds the vertices in the order of this list.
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

/// Where a face lies, to tell whether it is drawn on another.
struct FacePlace {
    explicit FacePlace(const PolygonData& face) : normal(face.GetNormal()), box(face.GetExtents())
    {
        // The distance of the face's plane from the origin, measured along the normal.
        if (const auto first = face.GetPoint(0))
            height = normal.dot(*first);
    }

    bool LiesOn(const FacePlace& other) const
    {
        constexpr double precision = 1e-6;
        // The normals must point the same way: a face on the far side of a wall gives about -1 and
        // is refused.
        if (normal.dot(other.normal) < 1.0 - precision)
            return false;
        Extents both = other.box;
        both.AddPoint(box.GetMinCorner());
        both.AddPoint(box.GetMaxCorner());
        const double size = other.box.GetDiagonal();
        // The face must lie in the other's plane and hardly enlarge its box. On a wall of 4 by 3,
        // diagonal 5, a door that sticks out by 0.1 at the side gives 5.08, beyond the limit of
        // 5.000005.
        return std::abs(height - other.height) <= precision * size && both.GetDiagonal() <= (1.0 + precision) * size;
    }

    Point3DDouble normal;
    Extents box;
    double height = 0.0;
};

/// By its average depth alone, a door would vanish behind its wall whenever the wall's middle is the nearer.
void KeepDetailsOnTheirFaces(const ThreeDShape& shape, RenderMesh& mesh)
{
    std::vector<FacePlace> places;
    for (const auto& face : shape.GetFeatures()) {
        const FacePlace place(*face);
        const auto backing = std::ranges::find_if(places, [&](const FacePlace& other) { return place.LiesOn(other); });
        // The size of places is the number of the current face, which is added after the search.
        // So a face is backed by an earlier one and not by itself.
        if (backing != places.end())
            mesh.SetPolygonBacking(static_cast<int>(places.size()), static_cast<int>(backing - places.begin()));
        places.push_back(place);
    }
}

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
    // With one or two points there is no surface, so the line colour is used.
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
    // An equal number of points is taken to mean the same polygons; these are not compared.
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
    // The polygons go in first, since KeepDetailsOnTheirFaces uses positions in the feature list
    // as polygon numbers of the mesh.
    for (const auto& polygon : shape.GetFeatures())
        AddPolygon(polygon->GetColour(), index.VerticesOf(*polygon, polygon->GetNumberOfPoints()));
    for (const auto& line : shape.GetLines())
        AddPolygon(colours.lineColour, index.VerticesOf(*line, 2));
    if (shape.IsPlgFile()) {
        KeepDetailsOnTheirFaces(shape, *GetMesh());
    } else {
        for (const auto& point : shape.GetPointFeatures())
            AddPolygon(colours.wireFramePointColour, index.VerticesOf(*point, 1));
    }
    ComputeMesh();
}

} // namespace quintor
