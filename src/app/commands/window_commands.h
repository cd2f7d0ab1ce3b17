#pragma once

#include "app/commands/command_group.h"

namespace quintor {

/// Arranging the child windows and fitting their contents.
class WindowCommands : public CommandGroup {
public:
    using CommandGroup::CommandGroup;

    void TileWindows();
    void Cascade();
    void ArrangeIcons();
    void IconizeAll();
    void ZoomToFit();
    void ZoomToFitAll();
};

} // namespace quintor
