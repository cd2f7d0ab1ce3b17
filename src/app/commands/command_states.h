#pragma once

// Which commands can be used, as a function of a snapshot of the application.

#include "app/commands/command_id.h"
#include "app/commands/interaction_mode.h"

#include <optional>
#include <set>

namespace quintor {

/// What the commands depend on in a child window. Each kind fills in its own fields.
struct WindowState {
    /// Something that the Delete key removes.
    bool hasSelection = false;
    // Photo windows.
    bool hasSelectedPoints = false;
    bool cameraHasFiducials = false;
    // Planning and manual-orientation windows.
    int selectedStations = 0;
    bool selectedStationHasPhoto = false;
};

/// The choices of the Display menu, which hold for all photo windows.
struct DisplayOptions {
    bool surfaces = true;
    bool pointIds = false;
};

struct StateSnapshot {
    bool projectOpen = false;
    bool processed = false;
    bool hasPhotographs = false;
    bool canUndo = false;
    /// A point audit is open: the user may look around but not edit.
    bool restricted = false;
    /// Nothing when there is no active window or it is minimised.
    std::optional<WindowKind> activeKind;
    /// Some child window is an icon, which Arrange Icons can put in order even when no window is usable.
    bool hasMinimisedWindows = false;
    WindowState activeWindow;
    InteractionMode mode = InteractionMode::Select;
    DisplayOptions display;
};

struct CommandStates {
    /// In the menus, on the ribbon and on the keys.
    std::set<CommandId> enabled;
    std::set<CommandId> checked;
    std::optional<InteractionMode> pressedMode;
    bool restricted = false;
};

CommandStates ComputeCommandStates(const StateSnapshot& state);

} // namespace quintor
