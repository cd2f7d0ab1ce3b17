#include "render/view_points/cartesian_view_point.h"

#include "core/angles.h"
#include "numerics/tolerance.h"

#include <cmath>

namespace quintor {

void CartesianViewPoint::SetDefaultView()
{
    cameraPosition.reset();
    RenderViewPoint::SetDefaultView();
}

void CartesianViewPoint::SetPosition(const Point3DDouble& position)
{
    cameraPosition = position;
    UpdateView();
}

void CartesianViewPoint::SetRoll(double degrees)
{
    roll = degrees;
    UpdateView();
}

void CartesianViewPoint::LookAlong(const Point3DDouble& direction)
{
    // The same test as a station applies to its heading, so that both agree on where the picture's top is.
    const bool vertical =
        std::abs(direction.x()) < negligibleMagnitude && std::abs(direction.y()) < negligibleMagnitude;
    rotation = vertical ? 0.0 : std::atan2(direction.x(), direction.y()) / DegToRad;
    tilt = std::atan2(-direction.z(), std::hypot(direction.x(), direction.y())) / DegToRad;
    UpdateView();
}

Point3DDouble CartesianViewPoint::GetEyeOffset() const
{
    return cameraPosition ? SceneMapping::SwappedYZ(ScaleToRenderer(*cameraPosition))
                          : Point3DDouble(0.0, 0.0, -defaultDistance);
}

} // namespace quintor
