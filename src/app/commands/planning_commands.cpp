/*
 * Runs the planning window and the commands on the selected camera stations. HooksFor also serves
 * the manual-orientation windows, and the commands for photographs, tilt and station information
 * work in either kind, through ActivePlanningWindow; adding a station is kept to the planning
 * window. Commands that edit stations call ClearChanges first, which starts a new action and makes
 * the previous one permanent, so they do it only once there is something to act on.
 */
#include "app/commands/planning_commands.h"

#include "app/commands/interaction_mode.h"
#include "app/commands/photo_commands.h"
#include "app/ondo_view.h"
#include "core/errors.h"
#include "core/texts/planning_window_texts.h"
#include "model/cameras/camera_station.h"
#include "model/photos/photograph.h"
#include "model/project/project.h"
#include "planning/dialogs/camera_station_info.h"
#include "planning/dialogs/camera_tilt.h"
#include "planning/views/layout_edit_view.h"
#include "planning/windows/planning_view.h"
#include "uikit/guard.h"

#include <QMdiArea>

#include <algorithm>

namespace quintor {

WindowState PlanningCommands::StateOf(const PlanningToolView& window)
{
    const auto stations = window.GetSelectedStations();
    WindowState state;
    state.hasSelection = window.HasSelection();
    state.selectedStations = static_cast<int>(stations.size());
    // One station with a photograph is enough: with three selected and one of them photographed,
    // the count is 3 and the flag is true. With none selected it is false.
    state.selectedStationHasPhoto =
        std::ranges::any_of(stations, [](const auto& station) { return station->GetPhotograph() != nullptr; });
    return state;
}

// The hooks keep the plain window pointer, so they may be called only while the window lives. A
// manual-orientation window gets no applyMode here; its opener supplies one.
WindowHooks PlanningCommands::HooksFor(PlanningToolView* window, WindowKind kind)
{
    WindowHooks hooks;
    hooks.kind = kind;
    hooks.getState = [window] { return StateOf(*window); };
    hooks.edited = [window] { window->Redraw(); };
    hooks.cancelAction = [window] {
        for (CameraLayoutEditView* editView : window->GetEditViews())
            editView->LetGo();
    };
    // A command meets the layout as it was before the press, whereas Esc above keeps where the drag has gone.
    hooks.abandonPress = [window] { window->AbandonPress(); };
    if (kind == WindowKind::Planning)
        hooks.applyMode = [window](InteractionMode mode) { window->SetMouseMode(static_cast<int>(ZoomModeFor(mode))); };
    // Whatever stops a planning or manual-orientation window from following, the user hears the one reason.
    hooks.rebind = [window](const std::shared_ptr<Project>& project) {
        try {
            window->SetProject(project);
        } catch (const std::exception&) {
            throw MessageException(texts::cannotDisplayLayout);
        }
    };
    return hooks;
}

PlanningView* PlanningCommands::FindPlanningView() const
{
    for (OndoMdiView* window : OpenViews(view.GetMdiArea()))
        if (auto* planning = dynamic_cast<PlanningView*>(window))
            return planning;
    return nullptr;
}

void PlanningCommands::OpenPlanning()
{
    if (!view.GetProject())
        return;
    if (PlanningView* existing = FindPlanningView()) {
        view.BringToFront(existing);
        return;
    }
    PlanningView* window = nullptr;
    // The first three kinds pass on unchanged, so their own meaning is kept. They must precede the
    // last handler, which turns other standard exceptions into the general message and would take
    // bad_alloc too.
    try {
        window = new PlanningView(view.GetProject());
    } catch (const MessageException&) {
        throw;
    } catch (const std::bad_alloc&) {
        throw;
    } catch (const MathException&) {
        throw;
    } catch (const std::exception&) {
        throw MessageException(texts::cannotCreatePlanning);
    }
    AttachPlanningView(window);
}

void PlanningCommands::AttachPlanningView(PlanningView* window)
{
    window->SetClientCallback([this](bool) { PlanningSelectionChanged(); });
    // The window covers the whole client area of the frame.
    view.AddWindow(window, HooksFor(window, WindowKind::Planning), QRect({0, 0}, view.GetMdiArea().viewport()->size()));
}

void PlanningCommands::PlanningSelectionChanged()
{
    view.Refresh();
}

PlanningToolView* PlanningCommands::ActivePlanningWindow() const
{
    // Null when there is no current window and also when it is not a planning tool, so callers
    // need just one test.
    return dynamic_cast<PlanningToolView*>(CurrentView(view.GetMdiArea()));
}

void PlanningCommands::OpenSelectedPhotos()
{
    PlanningToolView* window = ActivePlanningWindow();
    if (!window || !view.GetProject())
        return;
    view.LocateMissingPhotos();
    // Every photograph is compared with each selected station, so a station with several opens
    // them all. Photographs without a camera are skipped.
    for (const auto& station : window->GetSelectedStations())
        for (const auto& photograph : view.GetProject()->GetPhotoCollection())
            if (photograph->GetCameraStation() == station && photograph->GetCamera())
                view.Commands<PhotoCommands>().OpenSelectedPhotoWindow(photograph, false);
}

void PlanningCommands::AddCameraStation()
{
    PlanningToolView* window = ActivePlanningWindow();
    // A manual-orientation window is a PlanningToolView as well, so the second test is what
    // excludes it.
    if (!window || !dynamic_cast<PlanningView*>(window))
        return;
    view.ClearChanges();
    // After close the pointer is not used again, since closing may delete the window.
    if (!window->AddCameraStation())
        window->close();
    view.Refresh();
}

void PlanningCommands::SetCameraTilt()
{
    PlanningToolView* window = ActivePlanningWindow();
    if (!window || window->GetSelectedStations().empty())
        return;
    // A cancelled dialog gives no tilt, and ClearChanges is then not reached, so the last action
    // can still be undone.
    if (const auto tilt = CameraTilt::Run(window->GetSelectedStationTilt(), &view)) {
        view.ClearChanges();
        window->SetSelectedStationTilt(*tilt);
    }
}

void PlanningCommands::ShowCameraStationInfo()
{
    PlanningToolView* window = ActivePlanningWindow();
    // An empty list stands in for a missing window, so the test below covers both no window and no
    // selection.
    const auto stations = window ? window->GetSelectedStations() : std::vector<std::shared_ptr<CameraStation>>{};
    if (stations.empty() || !view.GetProject())
        return;
    // The dialog may change the station's pose itself, so the new action has to begin before it
    // runs.
    view.ClearChanges();
    // With several stations selected, the dialog gets the first. The view finder is refitted only
    // after a changed pose.
    if (CameraStationInfo::Run(stations.front(), *view.GetProject(), &view).poseChanged) {
        window->RefitViewFinder();
        window->Redraw();
    }
}

} // namespace quintor
