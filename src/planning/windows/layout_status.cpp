#include "planning/windows/layout_status.h"

#include "model/cameras/camera.h"
#include "model/cameras/camera_station.h"
#include "model/layout/restriction_plane.h"
#include "model/layout/shape_3d.h"
#include "model/layout/world_object.h"
#include "uikit/qt_text.h"

#include <fmt/printf.h>

namespace quintor {

CameraStnStatusBar::CameraStnStatusBar(const std::shared_ptr<CameraStation>& station, const Units& units)
    : observer([this] { OnSubjectChanged(); }), units(units), cameraStation(station)
{
    if (station)
        observer.RegisterWith(*station);
}

void CameraStnStatusBar::SetStation(const std::shared_ptr<CameraStation>& station)
{
    cameraStation = station;
    observer.UnregisterFromAll();
    if (station)
        observer.RegisterWith(*station);
    OnSubjectChanged();
}

void CameraStnStatusBar::SetUnits(const Units& newUnits)
{
    units = newUnits;
    OnSubjectChanged();
}

void CameraStnStatusBar::UpdateText()
{
    ClearLines();
    const auto station = cameraStation.lock();
    if (!station)
        return;
    const double distance = (station->GetTarget() - station->GetPosition().values()).length();
    AddLine(firstColumn, ToQString(fmt::sprintf(" Distance: %s", units.FormatLengthPrecisely(distance))));
    const auto& camera = station->GetCamera();
    AddLine(firstColumn + 3 * GetTextWidth() / 8,
            ToQString(fmt::sprintf("Camera: %s", camera ? camera->GetName() : std::string())));
}

WorldObjectStatusBar::WorldObjectStatusBar(const std::shared_ptr<WorldObject>& object, const Units& units)
    : units(units), worldObject(object), observer([this] { OnSubjectChanged(); })
{
    if (object)
        observer.RegisterWith(*object);
}

void WorldObjectStatusBar::SetUnits(const Units& newUnits)
{
    units = newUnits;
    OnSubjectChanged();
}

void WorldObjectStatusBar::UpdateText()
{
    ClearLines();
    const auto object = worldObject.lock();
    if (!object || !object->GetShape())
        return;
    const Point3DDouble size = object->GetShape()->GetExtents().GetSize();
    const int width = GetTextWidth();
    AddLine(firstColumn, ToQString(fmt::sprintf("Height: %s", units.FormatLengthPrecisely(size.z()))));
    AddLine(firstColumn + width / 3, ToQString(fmt::sprintf("Width: %s", units.FormatLengthPrecisely(size.x()))));
    AddLine(firstColumn + 2 * width / 3, ToQString(fmt::sprintf("Depth: %s", units.FormatLengthPrecisely(size.y()))));
}

RestrictionStatusBar::RestrictionStatusBar(const std::shared_ptr<RestrictionPlane>& plane, const Units& units)
    : units(units), restriction(plane), observer([this] { OnSubjectChanged(); })
{
    if (plane)
        observer.RegisterWith(*plane);
}

void RestrictionStatusBar::SetRestriction(const std::shared_ptr<RestrictionPlane>& plane)
{
    restriction = plane;
    observer.UnregisterFromAll();
    if (plane)
        observer.RegisterWith(*plane);
    OnSubjectChanged();
}

void RestrictionStatusBar::SetUnits(const Units& newUnits)
{
    units = newUnits;
    OnSubjectChanged();
}

double RestrictionStatusBar::Depth(const RestrictionPlane& plane)
{
    const Point3DDouble& normal = plane.GetNormal();
    const Point3DDouble& point = plane.GetPoint();
    if (static_cast<long>(normal.x()) != 0)
        return point.x();
    if (static_cast<long>(normal.y()) != 0)
        return point.y();
    return point.z();
}

void RestrictionStatusBar::UpdateText()
{
    ClearLines();
    if (const auto plane = restriction.lock())
        AddLine(firstColumn, ToQString(fmt::sprintf("Depth: %s", units.FormatLengthPrecisely(Depth(*plane)))));
}

} // namespace quintor
