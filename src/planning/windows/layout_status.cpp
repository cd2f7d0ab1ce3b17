/*
 * Writes the status-bar lines for a station, the layout's shape and a restriction plane. Each kind
 * of contents follows one model object through a weak pointer and an observer, and UpdateText
 * clears the old lines before it writes new ones, so a vanished object leaves the contents empty.
 * The station's contents follow its camera as well, through a second observer.
 */
#include "planning/windows/layout_status.h"

#include "model/cameras/camera.h"
#include "model/cameras/camera_station.h"
#include "model/layout/restriction_plane.h"
#include "model/layout/shape_3d.h"
#include "model/layout/world_object.h"
#include "uikit/qt_text.h"

#include <fmt/printf.h>

namespace quintor {

// Registrations with the former object go first, so that its changes no longer reach these
// contents. The text is not rebuilt here; SetSubject asks for that afterwards.
template <class Subject>
void SubjectStatusContents<Subject>::Follow(const std::shared_ptr<Subject>& newSubject)
{
    subject = newSubject;
    observer.UnregisterFromAll();
    if (newSubject)
        observer.RegisterWith(*newSubject);
}

// The header declares these instantiations extern and Follow has its body only here, so contents
// for another kind of subject need a line in both places.
template class SubjectStatusContents<CameraStation>;
template class SubjectStatusContents<WorldObject>;
template class SubjectStatusContents<RestrictionPlane>;

void CameraStnStatusBar::UpdateText()
{
    ClearLines();
    const auto station = GetSubject();
    // The text is rebuilt whenever the station changes, which includes taking another camera.
    FollowCamera(station ? station->GetCamera() : nullptr);
    if (!station)
        return;
    const double distance = (station->GetTarget() - station->GetPosition().values()).length();
    AddLine(firstColumn, ToQString(fmt::sprintf(" Distance: %s", GetUnits().FormatLengthPrecisely(distance))));
    const auto& camera = station->GetCamera();
    // The name starts three eighths along the text: with a width of 800, 300 past the first
    // column.
    AddLine(firstColumn + 3 * GetTextWidth() / 8,
            ToQString(fmt::sprintf("Camera: %s", camera ? camera->GetName() : std::string())));
}

void CameraStnStatusBar::FollowCamera(const std::shared_ptr<Camera>& camera)
{
    // UpdateText comes here on each rebuild, so an unchanged camera keeps its registration. A
    // camera that is gone compares equal to none.
    if (camera == followedCamera.lock())
        return;
    cameraObserver.UnregisterFromAll();
    followedCamera = camera;
    if (camera)
        cameraObserver.RegisterWith(*camera);
}

void WorldObjectStatusBar::UpdateText()
{
    ClearLines();
    const auto object = GetSubject();
    if (!object || !object->GetShape())
        return;
    // The model's z axis is the height, x the width and y the depth.
    const Point3DDouble size = object->GetShape()->GetExtents().GetSize();
    const int width = GetTextWidth();
    AddLine(firstColumn, ToQString(fmt::sprintf("Height: %s", GetUnits().FormatLengthPrecisely(size.z()))));
    AddLine(firstColumn + width / 3, ToQString(fmt::sprintf("Width: %s", GetUnits().FormatLengthPrecisely(size.x()))));
    AddLine(firstColumn + 2 * width / 3,
            ToQString(fmt::sprintf("Depth: %s", GetUnits().FormatLengthPrecisely(size.y()))));
}

double RestrictionStatusBar::Depth(const RestrictionPlane& plane)
{
    const Point3DDouble& normal = plane.GetNormal();
    const Point3DDouble& point = plane.GetPoint();
    // For the normal (0, -1, 0) x cuts to 0 and y to -1, so the point's y is the depth; the sign
    // of the normal plays no part.
    if (static_cast<long>(normal.x()) != 0)
        return point.x();
    if (static_cast<long>(normal.y()) != 0)
        return point.y();
    return point.z();
}

void RestrictionStatusBar::UpdateText()
{
    ClearLines();
    if (const auto plane = GetSubject())
        AddLine(firstColumn, ToQString(fmt::sprintf("Depth: %s", GetUnits().FormatLengthPrecisely(Depth(*plane)))));
}

} // namespace quintor
