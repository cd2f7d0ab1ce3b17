#pragma once

#include "core/archive/archive.h"
#include "core/notification.h"
#include "numerics/points.h"

#include <memory>

namespace quintor {

class CameraLayout;
class ChangeAgent;

/// A bound of the region in which camera stations may stand: a wall, the floor, the ceiling. Its unit normal points to
/// the allowed side.
class RestrictionPlane : public Observable, public Archivable {
public:
    RestrictionPlane() = default;
    RestrictionPlane(const Point3DDouble& point, const Point3DDouble& normal, ChangeAgent* agent,
                     std::weak_ptr<const CameraLayout> layout);

    const Point3DDouble& GetPoint() const { return point; }
    const Point3DDouble& GetNormal() const { return normal; }

    /// Negative behind the plane.
    double SignedDistance(const Point3DDouble& position) const { return normal.dot(position) - normal.dot(point); }

    /// Moves the plane, undoably, but not beyond the plane of its layout that faces it: GetPoint tells where it ended.
    void SetPoint(const Point3DDouble& requested);

    void SetChangeAgent(ChangeAgent* agent) { changeAgent = agent; }
    void SetCameraLayout(std::weak_ptr<const CameraLayout> layout) { cameraLayout = std::move(layout); }

    std::string_view ClassName() const override { return "RestrictionPlane"; }
    void storeTo(ArchiveWriter& archive) const override;
    void loadFrom(ArchiveReader& archive) override;

private:
    std::weak_ptr<const CameraLayout> cameraLayout;
    Point3DDouble point;
    Point3DDouble normal;
    ChangeAgent* changeAgent = nullptr;
};

} // namespace quintor
