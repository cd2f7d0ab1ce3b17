#pragma once

#include "render/view_points/render_view_point.h"

namespace quintor {

/// Stands at a position, counted from the target, and turns on the spot. It has no distance to set.
class CartesianViewPoint : public RenderViewPoint {
public:
    using RenderViewPoint::RenderViewPoint;

    void SetDefaultView() override;
    void SetPosition(const Point3DDouble& position) override;
    /// Turns the camera counter-clockwise as seen from behind, like a station's twist.
    void SetRoll(double degrees) override;
    /// Keeps the roll. Looking straight up or down, the picture's right is the model's +x.
    void LookAlong(const Point3DDouble& direction) override;

protected:
    Point3DDouble GetEyeOffset() const override;

private:
    /// None in the default view.
    std::optional<Point3DDouble> cameraPosition;
};

} // namespace quintor
