#pragma once

// The one description of the commands, from which the menus, the tool ribbon and the keys are made.

#include "app/commands/command_id.h"
#include "app/commands/interaction_mode.h"
#include "core/messages.h"
#include "core/text.h"

#include <optional>
#include <span>

namespace quintor {

class OndoView;

struct Command {
    CommandId id;
    const char* text; ///< In the menu.
    Text tip;         ///< In the status bar.
    /// Runs under the exception guard. A command without one is never enabled.
    void (*method)(OndoView& view);
    const char* key = nullptr;
    const char* icon = nullptr;
    ProjectRisk risk = ProjectRisk::None;
    bool separatorAfter = false;
    /// Arranges or zooms the windows, shows something or selects, and neither reads nor edits the project: a press in
    /// a window goes on through it. Every other command first takes back a drag that the button still holds.
    bool leavesProject = false;
};

struct MenuEntry {
    const char* text;
    Text tip;
    std::span<const Command> commands;
    bool greyedWhenRestricted = false;
};

struct RibbonButton {
    CommandId id;
    std::optional<InteractionMode> mode = {}; ///< The button stays pressed while this is the mode.
    bool gapBefore = false;
};

std::span<const MenuEntry> Menus();
std::span<const RibbonButton> RibbonButtons();
const Command& FindCommand(CommandId id);

} // namespace quintor
