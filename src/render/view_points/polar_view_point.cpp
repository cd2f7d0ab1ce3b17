/*
 * Places the eye on a sphere around the target, from the rotation, tilt and distance kept in the
 * base class.
 */
#include "render/view_points/polar_view_point.h"

#include "core/angles.h"

#include <cmath>

namespace quintor {

void PolarViewPoint::SetDistance(double rendererUnits)
{
    distance = rendererUnits;
    UpdateView();
}

void PolarViewPoint::SetPosition(const Point3DDouble& position)
{
    SetDistance(ScaleToRenderer(position).length());
}

Point3DDouble PolarViewPoint::GetEyeOffset() const
{
    // At distance 100, tilt 30 and rotation 90 the eye offset is (-86.6, 50, 0).
    const double level = distance * std::cos(tilt * DegToRad);
    return {-level * std::sin(rotation * DegToRad), distance * std::sin(tilt * DegToRad),
            -level * std::cos(rotation * DegToRad)};
}

} // namespace quintor
