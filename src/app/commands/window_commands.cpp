/*
 * Arranges the child windows and fits their contents, working on the main view's current window
 * list at each call. Minimised windows are left out of tiling and of the fit for all windows.
 */
#include "app/commands/window_commands.h"

#include "app/ondo_view.h"
#include "photo/geometry/tile_layout.h"

#include <QMdiArea>

namespace quintor {

void WindowCommands::TileWindows()
{
    std::vector<OndoMdiView*> windows = view.GetWindows();
    std::erase_if(windows, [](const OndoMdiView* window) { return window->isMinimized(); });
    // The icons are arranged first, and the tiles are computed from what that returns. The
    // namespace is needed because the member ArrangeIcons hides the free function.
    const TileLayout tiles =
        ComputeTileLayout(static_cast<int>(windows.size()), quintor::ArrangeIcons(view.GetMdiArea()));
    for (int index = 0; OndoMdiView * window : windows) {
        const QRect tile = tiles.GetTile(index++);
        window->RestoreAndResize(tile.width(), tile.height());
        window->move(tile.topLeft());
    }
}

void WindowCommands::Cascade()
{
    view.GetMdiArea().cascadeSubWindows();
}

void WindowCommands::ArrangeIcons()
{
    quintor::ArrangeIcons(view.GetMdiArea());
}

void WindowCommands::IconizeAll()
{
    for (OndoMdiView* window : view.GetWindows())
        window->showMinimized();
}

void WindowCommands::ZoomToFit()
{
    // The active window may be minimised and is fitted even then; without one nothing happens.
    if (OndoMdiView* window = view.GetActiveWindow())
        window->ZoomToFit();
}

void WindowCommands::ZoomToFitAll()
{
    for (OndoMdiView* window : view.GetWindows())
        if (!window->isMinimized())
            window->ZoomToFit();
}

} // namespace quintor
