// What the planning tool view shows in the status bar for the selected station, restriction plane or shape.

#include "planning/windows/planning_tool_view.h"

#include "model/cameras/camera_station.h"
#include "model/layout/camera_layout.h"
#include "model/project/project.h"
#include "planning/store/layout_render_store.h"
#include "planning/windows/layout_status.h"

namespace quintor {

void PlanningToolView::ShowRestrictionStatus(const std::shared_ptr<RestrictionPlane>& plane)
{
    // The same plane keeps its contents and is merely announced again; another plane, or a first
    // one, gets contents of its own.
    if (!restrictionStatus || statusPlane.lock() != plane) {
        statusPlane = plane;
        ShowStatus(restrictionStatus, std::make_unique<RestrictionStatusBar>(plane, units));
    } else if (statusCallback) {
        statusCallback(restrictionStatus.get(), true);
    }
}

void PlanningToolView::ShowWorldObjectStatus()
{
    // One instance serves until the contents are removed. It follows the shape itself, so there is
    // no object to compare as there is for planes.
    if (!worldObjectStatus) {
        const auto worldObject = renderStore ? renderStore->GetWorldObject() : nullptr;
        if (worldObject)
            ShowStatus(worldObjectStatus, std::make_unique<WorldObjectStatusBar>(worldObject, units));
    } else if (statusCallback) {
        statusCallback(worldObjectStatus.get(), true);
    }
}

void PlanningToolView::ShowStatus(std::unique_ptr<StatusContents>& slot, std::unique_ptr<StatusContents> contents)
{
    // The old contents are withdrawn while they still exist, because the callback is given a plain
    // pointer that dies with the slot.
    WithdrawStatus(slot);
    slot = std::move(contents);
    if (slot && statusCallback)
        statusCallback(slot.get(), true);
}

// Leaves the slot empty, with or without a callback; an empty slot is not announced.
void PlanningToolView::WithdrawStatus(std::unique_ptr<StatusContents>& slot)
{
    if (slot && statusCallback)
        statusCallback(slot.get(), false);
    slot.reset();
}

void PlanningToolView::RemoveStatusContents()
{
    WithdrawStatus(stationStatus);
    WithdrawStatus(restrictionStatus);
    WithdrawStatus(worldObjectStatus);
    // Forgetting the objects goes with emptying the slots: the next selection then builds new
    // contents.
    statusStation.reset();
    statusPlane.reset();
}

void PlanningToolView::AnnounceStationStatus()
{
    if (stationStatus && statusCallback)
        statusCallback(stationStatus.get(), true);
}

} // namespace quintor
