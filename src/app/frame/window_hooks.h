#pragma once

#include "app/commands/command_states.h"
#include "app/commands/interaction_mode.h"

#include <functional>
#include <memory>

namespace quintor {

class Project;

/// How the main view deals with one child window, beyond what OndoMdiView offers for all. The command group that opens
/// the window supplies the functions; any may be left empty, and none is called after `closed`.
struct WindowHooks {
    WindowKind kind = WindowKind::Photo;

    /// Translate the main view's mode into the window's own and set it.
    std::function<void(InteractionMode mode)> applyMode;
    /// Show this project in place of the previous one, which is still alive. A window that throws is closed.
    std::function<void(const std::shared_ptr<Project>& project)> rebind;
    /// Asked at every refresh of the commands while the window is the active one.
    std::function<WindowState()> getState;
    /// Whether this is the reference window, whose selection the other windows leave alone.
    std::function<bool()> isReference;

    /// The window has become the active one. Qt's repeated activations are not passed on.
    std::function<void()> activated;
    /// Esc, or the mode is being left: abandon a pending line or drag.
    std::function<void()> cancelAction;
    /// A command is about to act on the project: end a press that the button still holds, taking back what its drag
    /// has changed, and leave the rest of what the mouse is doing alone.
    std::function<void()> abandonPress;
    /// Undo or Delete has run while this window was the active one.
    std::function<void()> edited;
    /// The window has closed and will be deleted from the event loop.
    std::function<void()> closed;
};

} // namespace quintor
