/*
 * Flips what is drawn over the photographs by reading the view's display options, changing one
 * flag and writing the whole set back.
 */
#include "app/commands/display_commands.h"

#include "app/ondo_view.h"

namespace quintor {

void DisplayCommands::ShowSurfaces()
{
    DisplayOptions options = view.GetDisplayOptions();
    options.surfaces = !options.surfaces;
    view.SetDisplayOptions(options);
}

void DisplayCommands::ShowPointIds()
{
    DisplayOptions options = view.GetDisplayOptions();
    options.pointIds = !options.pointIds;
    view.SetDisplayOptions(options);
}

void DisplayCommands::CreateSurfaces()
{
    view.SetMode(InteractionMode::SurfaceMark);
    view.ClearOtherSelections();
    // ShowSurfaces toggles, so calling it with the surfaces already on would hide them.
    if (!view.GetDisplayOptions().surfaces)
        ShowSurfaces();
}

} // namespace quintor
