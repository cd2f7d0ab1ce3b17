#pragma once

// Projects whose points are simply put in place, as if processed, without photographs: all that a 3D view needs.

#include "numerics/points.h"

#include <memory>

namespace quintor {

class ObjectPoint;
class Project;

/// Adds a good, processed point.
std::shared_ptr<ObjectPoint> PlacePoint(Project& project, const Point3DDouble& position);
/// Tells the point's dependents, as an edit does.
void MovePoint(ObjectPoint& point, const Point3DDouble& position);

/// The 8 corners and 12 edges of the cube from the origin to (side, side, side). Bits 0, 1 and 2 of a corner's index
/// say whether its x, y and z are `side`.
std::shared_ptr<Project> MakeCube(double side);

/// A wall 20 m wide and 10 m high of 5,000 points and 10,000 triangles, all facing -y. It is wavy by `relief` metres,
/// and its lower left corner is at `corner`.
std::shared_ptr<Project> MakeLargeFacade(double relief, const Point3DDouble& corner = {});

} // namespace quintor
