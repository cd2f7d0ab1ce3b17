#pragma once

#include "render/scene/element_render_objects.h"

#include <optional>

// A project's points and features as they are drawn: through a scale and rotation transform, if one is given. What
// cannot be located gets no mesh.

namespace quintor {

class BasicAffine;
class Feature;
class ObjectPoint;

class ObjectPointRO : public PointRenderObject {
public:
    ObjectPointRO(const std::shared_ptr<ObjectPoint>& objectPoint, const SceneMapping& mapping,
                  const SceneColours& colours, std::shared_ptr<const BasicAffine> transform = nullptr);

    bool UpdateFromModel() final;

private:
    std::shared_ptr<const BasicAffine> transform;
    std::weak_ptr<ObjectPoint> objectPoint;
};

/// A line or a surface element. An element without a position is left out of the polygon for as long as it has none.
class ObjectPointFeatureRO : public FeatureRenderObject {
public:
    ObjectPointFeatureRO(const std::shared_ptr<Feature>& feature, const SceneMapping& mapping,
                         const SceneColours& colours, std::shared_ptr<const BasicAffine> transform = nullptr);

    bool UpdateFromModel() final;

private:
    std::weak_ptr<Feature> feature;
    std::shared_ptr<const BasicAffine> transform;
    SceneColours colours;
};

/// Where the point is drawn, in metres; nothing when it cannot be located.
std::optional<Point3DDouble> DrawnPosition(const ObjectPoint& point, const BasicAffine* transform);

} // namespace quintor
