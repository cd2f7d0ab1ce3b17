#pragma once

#include "render/view_points/render_view_point.h"

namespace quintor {

/// Orbits the target and always looks at it. With rotation and tilt 0 it looks along the model's +y axis; a positive
/// tilt raises the eye.
class PolarViewPoint : public RenderViewPoint {
public:
    using RenderViewPoint::RenderViewPoint;

    void SetDistance(double rendererUnits) override;
    /// Takes only the length of the vector, as the distance.
    void SetPosition(const Point3DDouble& position) override;

protected:
    Point3DDouble GetEyeOffset() const override;
};

} // namespace quintor
