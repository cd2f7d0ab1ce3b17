// What the station and camera panels change in the manual-orientation window: each wheel run or typed value is one
// undoable action, and the panes repaint as Fast Draw says.

#include "planning/manual/manual_view.h"

#include "core/scoped_value.h"
#include "core/undo/change_agent.h"
#include "model/cameras/camera.h"
#include "model/cameras/camera_station.h"
#include "model/layout/camera_layout.h"
#include "model/photos/photograph.h"
#include "planning/views/layout_edit_view.h"

#include <utility>

namespace quintor {
namespace {

// In metres. A station this close to its target gives no usable direction to scale.
constexpr double shortestDistance = 1e-10;

/// Gives one coordinate of a camera's pair of millimetre values (principal point or format) a new value, keeping its
/// variance. `axis` is 0 for x and 1 for y.
template <Point2DRandom (Camera::*Get)(CameraUnit) const, void (Camera::*Set)(const Point2DRandom&, CameraUnit),
          int axis>
void SetOneOfPair(Camera& camera, double millimetres)
{
    // The whole pair is read and written back, so the other coordinate and both variances return
    // as they came.
    Point2DRandom pair = (camera.*Get)(CameraUnit::Millimetres);
    (axis == 0 ? pair.x() : pair.y()).Value() = millimetres;
    (camera.*Set)(pair, CameraUnit::Millimetres);
}

} // namespace

// Opens a change or continues one. EndPanelChange sets `newAction` at the commit, so of a run of
// repeats just the first step gets into the block below, and the later ones join its action.
void ManualView::BeginPanelChange(bool stepping)
{
    if (std::exchange(newAction, false)) {
        ClearChanges();
        // Taken before the first write, so that AbandonPress can hand back the state from before
        // the run.
        modifiedBeforeAction = changeAgent && changeAgent->IsModified();
    }
    // With Fast Draw a run repaints only the photograph; without, each step repaints the layout views too.
    if (fastDraw)
        SetEditMode(EditMode::FinderOnly);
    else
        SetEditMode(stepping ? EditMode::FinderAndEditing : EditMode::Holding);
}

// Takes back a run whose arrow is still held. The test below relies on its order: `newAction` is
// touched only if an arrow was held, and it is left true, so that the next change opens an action
// of its own.
void ManualView::AbandonPress()
{
    PlanningToolView::AbandonPress();
    // An arrow held short of its first repeat has changed nothing.
    if (!stationPanel->AbandonHold() || std::exchange(newAction, true))
        return;
    // The edit ends first, so that the notices caused by taking the changes back arrive with no
    // edit mode set.
    SetEditMode(EditMode::None);
    // The station's notices show it again in the panel, and in the photograph.
    if (changeAgent)
        changeAgent->TakeBackChanges(modifiedBeforeAction);
    Redraw();
}

// Called after each write that BeginPanelChange opened. A repeat just redraws and leaves the edit
// mode and the action open; the commit redraws once more and closes both.
void ManualView::EndPanelChange(ChangeKind kind, bool stepping)
{
    if (stepping) {
        RedrawForEdit();
        return;
    }
    // With the scale lock on, a camera change is shown in the same views as a station change.
    if (kind == ChangeKind::Station || scaleLock)
        SetEditMode(fastDraw ? EditMode::EditViews : EditMode::None);
    else
        SetEditMode(EditMode::FinderOnly);
    RedrawForEdit();
    // The next wheel run or typed value starts a new undoable action.
    newAction = true;
    // Whatever the edit showed, the other windows resume now.
    SetEditMode(EditMode::None);
    Redraw();
}

void ManualView::SetDistance(double metres, bool stepping)
{
    const auto station = GetCameraStation();
    if (!station)
        return;
    BeginPanelChange(stepping);
    Point3DRandom position = station->GetPosition();
    const Point3DDouble target = station->GetTarget();
    const Point3DDouble away = position.values() - target;
    const double distance = away.length();
    // Too short a distance skips the write, but the change is still closed below, so that the edit
    // mode does not stay open.
    if (distance > shortestDistance) {
        // Slides the station along its line of sight with the target fixed. From 4 m to 6 m,
        // `away` is multiplied by 6 / 4 = 1.5.
        position.setValues(target + away * (metres / distance));
        // Without this the station's notice would reach OnLayoutChange and reload the panel whose
        // wheel is being turned.
        const ScopedValue holding(refreshPanels, false);
        station->SetPosition(position, true);
    }
    EndPanelChange(ChangeKind::Station, stepping);
}

void ManualView::SetTilt(double degrees, bool stepping)
{
    const auto station = GetCameraStation();
    if (!station)
        return;
    BeginPanelChange(stepping);
    {
        const ScopedValue holding(refreshPanels, false);
        station->SetTwist(degrees);
    }
    EndPanelChange(ChangeKind::Station, stepping);
}

// The common frame of the camera setters: `apply` makes the one write between the opening and the
// closing of the change. Without a photograph or a camera nothing is opened.
void ManualView::ChangeCamera(double millimetres, bool stepping, void (*apply)(Camera& camera, double millimetres))
{
    const auto shown = GetPhotograph();
    const auto& camera = shown ? shown->GetCamera() : nullptr;
    if (!camera)
        return;
    BeginPanelChange(stepping);
    {
        const ScopedValue holding(refreshPanels, false);
        apply(*camera, millimetres);
    }
    EndPanelChange(ChangeKind::Camera, stepping);
}

void ManualView::SetFocalLength(double millimetres, bool stepping)
{
    ChangeCamera(millimetres, stepping, [](Camera& camera, double value) {
        // The variable is read whole and just its value replaced, so that its variance survives.
        RandomVariable focalLength = camera.GetFocalLength(CameraUnit::Millimetres);
        focalLength.Value() = value;
        camera.SetFocalLength(focalLength, CameraUnit::Millimetres);
    });
}

void ManualView::SetPrincipalPointX(double millimetres, bool stepping)
{
    ChangeCamera(millimetres, stepping, SetOneOfPair<&Camera::GetPrincipalPoint, &Camera::SetPrincipalPoint, 0>);
}

void ManualView::SetPrincipalPointY(double millimetres, bool stepping)
{
    ChangeCamera(millimetres, stepping, SetOneOfPair<&Camera::GetPrincipalPoint, &Camera::SetPrincipalPoint, 1>);
}

void ManualView::SetFormatWidth(double millimetres, bool stepping)
{
    ChangeCamera(millimetres, stepping, SetOneOfPair<&Camera::GetFormatSize, &Camera::SetFormatSize, 0>);
}

void ManualView::SetFormatHeight(double millimetres, bool stepping)
{
    ChangeCamera(millimetres, stepping, SetOneOfPair<&Camera::GetFormatSize, &Camera::SetFormatSize, 1>);
}

void ManualView::SetScaleLock(bool on)
{
    // Kept even if there is nothing to measure yet; EndPanelChange reads it.
    scaleLock = on;
    const auto station = GetCameraStation();
    const auto shown = GetPhotograph();
    if (!on || !station || !shown || !shown->GetCamera())
        return;
    const double focalLength = shown->GetCamera()->GetFocalLength(CameraUnit::Millimetres).Value();
    // Metres of distance per millimetre of focal length: 10 m at 50 mm gives 0.2. A focal length
    // of zero or less keeps the earlier ratio.
    if (focalLength > 0.0)
        scaleRatio = (station->GetPosition().values() - station->GetTarget()).length() / focalLength;
}

void ManualView::SetFastDraw(bool on)
{
    fastDraw = on;
    Redraw();
    UpdatePhotoPane();
}

void ManualView::SetFineAdjust(bool on)
{
    // ScaleSteps multiplies what the wheels have, so switching on twice would divide the steps by
    // the divisor twice.
    if (on == fineAdjust || GetEditViews().empty())
        return;
    fineAdjust = on;
    const double divisor = FineAdjustSetting();
    // The panel's steps are scaled relative to their present size, 0.1 to 0.01 and back with a
    // divisor of 10; the views below get an absolute factor instead.
    stationPanel->ScaleSteps(on ? 1.0 / divisor : divisor);
    for (CameraLayoutEditView* view : GetEditViews())
        view->SetMoveFactor(on ? 1.0 / divisor : 1.0);
}

double ManualView::GetObjectSize() const
{
    const auto layout = GetCameraLayout();
    const Extents extents = layout ? layout->GetShapeExtents() : Extents();
    return extents.IsEmpty() ? 0.0 : extents.GetDiagonal();
}

void ManualView::SetTranslateLock(bool on)
{
    SetMoveTargetsWithStations(on);
}

} // namespace quintor
