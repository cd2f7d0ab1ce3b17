#include "app/commands/viewer_commands.h"

#include "app/commands/interaction_mode.h"
#include "app/ondo_view.h"
#include "core/messages.h"
#include "core/texts/viewer_texts.h"
#include "render/viewer/mdi_project_view.h"

namespace quintor {

void ViewerCommands::Open3DViewer()
{
    if (!view.GetProject())
        return;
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
