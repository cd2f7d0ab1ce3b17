/*
 * Declares the commands that open the help contents, the help search and the about boxes.
 */
#pragma once

#include "app/commands/command_group.h"

namespace quintor {

/// The Help menu.
class HelpCommands : public CommandGroup {
public:
    using CommandGroup::CommandGroup;

    void ShowHelpContents();
    void SearchHelp();
    void ShowAbout();
    void AboutAltus();
};

} // namespace quintor
