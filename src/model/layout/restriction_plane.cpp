/*
 * Moves and archives a plane given by a point and a normal. Each move asks the layout how far the
 * plane may go, records the old point for undo and then notifies dependents. The archive holds
 * just the two vectors, so a plane built by loading needs SetCameraLayout before its first
 * SetPoint.
 */
#include "model/layout/restriction_plane.h"

#include "core/check.h"
#include "core/undo/change_agent.h"
#include "model/layout/camera_layout.h"

namespace quintor {

RestrictionPlane::RestrictionPlane(const Point3DDouble& point, const Point3DDouble& normal, ChangeAgent* agent,
                                   std::weak_ptr<const CameraLayout> layout)
    : cameraLayout(std::move(layout)), point(point), normal(normal), changeAgent(agent)
{}

void RestrictionPlane::SetPoint(const Point3DDouble& requested)
{
    const auto layout = cameraLayout.lock();
    QUINTOR_CHECK(layout);
    const Point3DDouble allowed = layout->AdjustRestrictionPoint(requested, *this);
    // Must precede the assignment, while the getter still yields the old point. Undo runs through
    // SetPoint as well, so the layout limits it too.
    RecordValueChange(
        changeAgent, SharedFrom(*this), [](const RestrictionPlane& plane) { return plane.GetPoint(); },
        [](RestrictionPlane& plane, const Point3DDouble& saved) { plane.SetPoint(saved); });
    point = allowed;
    NotifyDependents();
}

void RestrictionPlane::storeTo(ArchiveWriter& archive) const
{
    archive.WriteVersion(1.0);
    point.storeTo(archive);
    normal.storeTo(archive);
}

void RestrictionPlane::loadFrom(ArchiveReader& archive)
{
    archive.ReadVersionChecked(ClassName(), 1.0, 1.0);
    point.loadFrom(archive);
    normal.loadFrom(archive);
    RequireInFile(point.isFinite() && normal.isFinite(), "a finite restriction plane");
}

} // namespace quintor
