#pragma once

#include "render/scene/element_render_objects.h"

namespace quintor {

class GeomFeature;
class GeomPoint;
class ThreeDShape;

/// A named point of a shape.
class GeomPointRO : public PointRenderObject {
public:
    GeomPointRO(const std::shared_ptr<const GeomPoint>& geomPoint, const SceneMapping& mapping,
                const SceneColours& colours);

    /// Null when it no longer exists.
    std::shared_ptr<const GeomPoint> GetModelObject() const { return geomPoint.lock(); }
    bool UpdateFromModel() final;

private:
    std::weak_ptr<const GeomPoint> geomPoint;
};

/// A line or a polygon of a shape. One without points has no mesh.
class GeomFeatureRO : public FeatureRenderObject {
public:
    GeomFeatureRO(const std::shared_ptr<const GeomFeature>& feature, const SceneMapping& mapping,
                  const SceneColours& colours);

    bool UpdateFromModel() final;

private:
    std::weak_ptr<const GeomFeature> feature;
    ColourWord lineColour;
};

/// A whole shape as one mesh, which keeps no link to the shape. Polygon i is the shape's polygon i; the lines follow
/// and then, unless the shape comes from a PLG file, the named points.
class ThreeDShapeRenderObject : public RenderObject {
public:
    /// `scale` is renderer units for each unit of the shape.
    ThreeDShapeRenderObject(const ThreeDShape& shape, double scale);

    /// Moves the vertices to the points of a shape with the same polygons, keeping marks and highlight. A shape with
    /// another number of points is built anew.
    void SetShape(const ThreeDShape& shape);

private:
    void Build(const ThreeDShape& shape);
};

} // namespace quintor
