#pragma once

#include "app/commands/command_group.h"
#include "app/frame/window_hooks.h"

namespace quintor {

class PlanningToolView;
class PlanningView;

/// The planning window, at most one, and the Layout commands that act on the stations selected in the active
/// planning or manual-orientation window.
class PlanningCommands : public CommandGroup {
public:
    using CommandGroup::CommandGroup;

    /// Brings the planning window to the front, or opens it.
    void OpenPlanning();
    /// Opens the windows of the photographs whose stations are selected in the active planning window.
    void OpenSelectedPhotos();
    void AddCameraStation();
    void SetCameraTilt();
    void ShowCameraStationInfo();

    /// Null when none is open.
    PlanningView* FindPlanningView() const;
    /// Wires a new planning window to the main view and shows it.
    void AttachPlanningView(PlanningView* window);
    /// The client callback of the planning windows.
    void PlanningSelectionChanged();

    /// The hooks that every planning tool window needs, of the given kind.
    static WindowHooks HooksFor(PlanningToolView* window, WindowKind kind);
    /// The state of a planning tool window for the command states.
    static WindowState StateOf(const PlanningToolView& window);

private:
    /// The active window, when it is a planning or manual-orientation window.
    PlanningToolView* ActivePlanningWindow() const;
};

} // namespace quintor
