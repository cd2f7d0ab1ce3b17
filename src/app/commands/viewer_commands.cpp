/*
 * Brings back a minimised 3D viewer or opens a new one on the current project. A new viewer is
 * handed to the main view with hooks through which it receives mode changes and a replaced
 * project.
 */
#include "app/commands/viewer_commands.h"

#include "app/commands/interaction_mode.h"
#include "app/ondo_view.h"
#include "core/messages.h"
#include "core/texts/viewer_texts.h"
#include "render/viewer/mdi_project_view.h"

#include <algorithm>

namespace quintor {

void ViewerCommands::Open3DViewer()
{
    if (!view.GetProject())
        return;
    // A viewer that was put aside as an icon, as Open All Photos does, comes back rather than a second one.
    const std::vector<OndoMdiView*> windows = view.GetWindows();
    // Searches backwards through the creation order: if the first and third viewers are both
    // minimised, the third comes back. Viewers that are not minimised are passed over, so a
    // further one can be opened beside them.
    const auto aside = std::ranges::find_if(windows.rbegin(), windows.rend(), [](const OndoMdiView* window) {
        return window->isMinimized() && qobject_cast<const MdiProjectView*>(window);
    });
    if (aside != windows.rend()) {
        view.BringToFront(*aside);
        return;
    }
    MdiProjectView* window = nullptr;
    try {
        window = new MdiProjectView(view.GetProject());
    } catch (const std::exception&) {
        MessageBoxFromId(texts::cannotOpenViewer);
        return;
    }
    WindowHooks hooks;
    hooks.kind = WindowKind::Viewer;
    hooks.applyMode = [window](InteractionMode mode) { window->SetZoomMode(ZoomModeFor(mode)); };
    hooks.rebind = std::bind_front(&MdiProjectView::SetProject, window);
    view.AddWindow(window, std::move(hooks));
}

} // namespace quintor
