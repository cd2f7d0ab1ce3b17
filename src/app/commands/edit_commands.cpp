/*
 * Passes each edit to the change agent or the active window and, after an undo or a deletion, runs
 * that window's edited hook.
 */
#include "app/commands/edit_commands.h"

#include "app/ondo_view.h"
#include "core/suspended_updates.h"
#include "uikit/scoped.h"

namespace quintor {

void EditCommands::Undo()
{
    const WaitCursor waiting;
    {
        // The inner scope ends the suspension before the edited hook runs, so the window is not
        // told while updates are still held back.
        const SuspendedUpdates suspended = view.SuspendUpdates();
        view.GetChangeAgent().UndoChanges();
    }
    view.TellActiveWindow(&WindowHooks::edited);
}

void EditCommands::DeleteSelection()
{
    // Starting an action with nothing to delete would make the last one permanent.
    if (!ComputeCommandStates(view.TakeSnapshot()).enabled.contains(CommandId::DeleteSelection))
        return;

    const WaitCursor waiting;
    view.ClearChanges();
    {
        const SuspendedUpdates suspended = view.SuspendUpdates();
        view.GetActiveWindow()->DeleteSelected();
    }
    view.TellActiveWindow(&WindowHooks::edited);
}

void EditCommands::SelectAll()
{
    if (view.GetActiveKind() == WindowKind::Photo)
        view.ClearOtherSelections();
    if (OndoMdiView* window = view.GetActiveWindow())
        window->SelectAll();
}

void EditCommands::CancelAction()
{
    view.TellActiveWindow(&WindowHooks::cancelAction);
}

} // namespace quintor
