#pragma once

#include "app/commands/command_group.h"

namespace quintor {

/// The Edit menu, and Esc. Each acts on the active window, whatever its kind.
class EditCommands : public CommandGroup {
public:
    using CommandGroup::CommandGroup;

    void Undo();
    void DeleteSelection();
    void SelectAll();
    void CancelAction();
};

} // namespace quintor
