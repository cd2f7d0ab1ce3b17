#pragma once

#include "app/commands/command_group.h"

namespace quintor {

/// Starting a project and describing it.
class ProjectCommands : public CommandGroup {
public:
    using CommandGroup::CommandGroup;

    void NewProject();
};

} // namespace quintor
