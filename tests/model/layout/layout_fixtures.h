#pragma once

#include "model/layout/world_object.h"

#include <gmock/gmock.h>

#include <memory>

namespace quintor {

/// Faces of the sample box.
inline constexpr int boxFront = 0;
inline constexpr int boxBack = 1;
inline constexpr int boxRight = 3;
inline constexpr int boxArrow = 6;

/// The sample box with this size, centred on the origin.
inline std::shared_ptr<EditWorldObject> MakeBox(const Point3DDouble& size)
{
    auto box = std::make_shared<EditWorldObject>("box.plg", nullptr, Point3DDouble(), UnitCube());
    box->GetShape()->Scale(size);
    return box;
}

inline auto LiesAt(double x, double y, double z, double tolerance = 1e-9)
{
    using testing::DoubleNear;
    return testing::ResultOf(
        [](const Point3DDouble& point) {
            return std::array{point.x(), point.y(), point.z()};
        },
        testing::ElementsAre(DoubleNear(x, tolerance), DoubleNear(y, tolerance), DoubleNear(z, tolerance)));
}

} // namespace quintor
