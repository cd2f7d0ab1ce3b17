#pragma once

#include "numerics/points.h"
#include "raster/math/fixed_point.h"

namespace quintor {

/// Carries model points (metres, z up) into a scene (renderer units, y up).
struct SceneMapping {
    double scale = 1.0;
    /// The model point that lies at the scene's origin. It keeps a model with map coordinates within 32 bits.
    Point3DDouble origin;

    Point3DDouble ToRenderer(const Point3DDouble& modelPoint) const { return SwappedYZ((modelPoint - origin) * scale); }

    /// Turns the model's axes into the renderer's, and back.
    static Point3DDouble SwappedYZ(const Point3DDouble& point) { return {point.x(), point.z(), point.y()}; }
};

/// For a point that is in renderer axes and units already. Truncates, and pulls a point beyond the scene's reach in
/// along its line from the origin.
inline RenderPoint ToRenderPoint(const Point3DDouble& point)
{
    return WithinReach(point.x(), point.y(), point.z());
}

} // namespace quintor
