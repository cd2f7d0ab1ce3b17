#pragma once

#include "app/commands/command_group.h"

namespace quintor {

/// Opens 3D viewers, any number of them.
class ViewerCommands : public CommandGroup {
public:
    using CommandGroup::CommandGroup;

    void Open3DViewer();
};

} // namespace quintor
