#pragma once

#include "app/commands/command_group.h"

namespace quintor {

/// The commands that decide what is drawn over the photographs.
class DisplayCommands : public CommandGroup {
public:
    using CommandGroup::CommandGroup;

    void ShowSurfaces();
    void ShowPointIds();
    /// Enters the mode and turns the surfaces on; they stay on after it.
    void CreateSurfaces();
};

} // namespace quintor
