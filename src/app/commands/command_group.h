#pragma once

#include "app/commands/command_states.h"
#include "app/commands/interaction_mode.h"

#include <QObject>

#include <memory>

namespace quintor {

class OndoView;
class Project;

/// The commands of one subject, with the dialogs and managers that they keep. The command table names the methods; the
/// main view makes a group when it is first asked for it, and keeps it to the end. Groups reach each other through
/// `view.Commands<Other>()`.
///
/// A group follows the application through the hooks below. A new group hears at once of the open project and of the
/// display options.
class CommandGroup : public QObject {
public:
    explicit CommandGroup(OndoView& view) : view(view) {}

    /// A project was opened, was replaced by its processed copy, or changed throughout. Rebind what is kept, without
    /// showing a hidden dialog. The previous project is still alive, and the windows are rebound afterwards.
    virtual void OnProjectChanged(const std::shared_ptr<Project>& /*project*/) {}
    /// Close and drop what belongs to the project. The mode is Select by now; the windows close afterwards.
    virtual void OnProjectClosing() {}

    /// End what the mode holds open. Also called when the same mode is entered again.
    virtual void OnLeavingMode(InteractionMode /*mode*/) {}
    /// The windows are given the mode afterwards.
    virtual void OnModeEntered(InteractionMode /*mode*/) {}

    virtual void OnDisplayOptionsChanged(const DisplayOptions& /*options*/) {}
    /// The user changed which points are selected in the active photo window.
    virtual void OnPhotoSelectionChanged() {}

protected:
    OndoView& view;
};

} // namespace quintor
