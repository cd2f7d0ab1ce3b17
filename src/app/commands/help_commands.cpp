/*
 * Shows the help and the about boxes through temporary objects, each given the main view and
 * lasting for one call.
 */
#include "app/commands/help_commands.h"

#include "app/about/about_dialogs.h"
#include "app/ondo_view.h"
#include "uikit/help/help.h"

namespace quintor {

void HelpCommands::ShowHelpContents()
{
    Help(&view).ShowContents();
}

void HelpCommands::SearchHelp()
{
    Help(&view).Search();
}

void HelpCommands::ShowAbout()
{
    AboutDlg(&view).exec();
}

void HelpCommands::AboutAltus()
{
    QuintorAltusDlg(&view).exec();
}

} // namespace quintor
