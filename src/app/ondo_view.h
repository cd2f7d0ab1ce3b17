#pragma once

#include "app/commands/command_group.h"
#include "app/commands/command_id.h"
#include "app/commands/command_states.h"
#include "app/frame/project_view.h"
#include "app/frame/window_hooks.h"
#include "core/notification.h"
#include "imaging/image_cache.h"

#include <QPointer>
#include <QRect>

#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace quintor {

class ProgressMonitor;
class ReferencePhotoChooser;
class UIManager;

/// The main view. It keeps the interaction mode, the child windows and the command states in step with each other and
/// with the project. It knows no particular window or dialog: those belong to the command groups (see CommandGroup),
/// which describe each window that they open with WindowHooks.
class OndoView : public ProjectView {
    Q_OBJECT

public:
    explicit OndoView(ProgressMonitor& progressMonitor);
    ~OndoView() override;

    /// The one place where the project is replaced: every group and every window is rebound, and only then is the
    /// previous project dropped. It may be the open project itself, after a change that the windows cannot follow.
    void SetProject(const std::shared_ptr<Project>& project) override;

    /// The group of that class, made on first use.
    template <class Group>
    Group& Commands()
    {
        for (const auto& group : groups)
            if (auto* found = dynamic_cast<Group*>(group.get()))
                return *found;
        return static_cast<Group&>(AddGroup(std::make_unique<Group>(*this)));
    }

    /// Runs a command as its menu item does, under the exception guard.
    void Execute(CommandId id);
    /// Brings menus, ribbon and keys up to date. Commands, activations and changes of the undo list or of the
    /// photographs do so already; a window's change of selection must call it.
    void Refresh();
    StateSnapshot TakeSnapshot() const;
    /// While a point audit is open.
    void SetRestricted(bool restrict);

    InteractionMode GetMode() const { return mode; }
    /// Leaves the present mode and announces the new one to the groups and the windows.
    void SetMode(InteractionMode newMode);
    void SelectItems() { SetMode(InteractionMode::Select); }

    const DisplayOptions& GetDisplayOptions() const { return displayOptions; }
    void SetDisplayOptions(const DisplayOptions& options);

    /// Takes over a new window: wires its callbacks, gives it the mode, shows it and makes it the active one. Without a
    /// frame it keeps its size. A window that is in the area already stays as it is.
    void AddWindow(OndoMdiView* window, WindowHooks hooks, const std::optional<QRect>& frame = {});
    /// Restores a minimised window and makes it the active one.
    void BringToFront(OndoMdiView* window);
    /// Nothing when there is no active window or it is minimised.
    std::optional<WindowKind> GetActiveKind() const;
    void TellActiveWindow(std::function<void()> WindowHooks::*hook);

    /// Clears the selection of every window but the reference window, before the active one selects anew.
    void ClearOtherSelections();
    /// The selection callback of the photo windows.
    void PhotoSelectionChanged(bool keepOtherSelections, bool pointsChanged);

    ReferencePhotoChooser& GetReferencePhotoChooser() const { return *referencePhotoChooser; }
    ImageCache& GetImageCache() { return imageCache; }
    const UIManager& GetUIManager() const { return *uiManager; }

protected:
    void CloseProject() override;
    void closeEvent(QCloseEvent* event) override;

private:
    CommandGroup& AddGroup(std::unique_ptr<CommandGroup> group);
    void ForEachGroup(const std::function<void(CommandGroup&)>& tell);
    /// Ends a press that the button still holds in any window, taking back what its drag has changed.
    void AbandonPresses();
    /// A copy, since a hook may close its window. Empty for a window that is not, or no longer, ours.
    WindowHooks HooksOf(const OndoMdiView* window) const;
    void ApplyMode(const OndoMdiView* window);
    void ReloadProjectWindows();
    void FollowActiveWindow();
    void ChildActivated();
    void ChildClosing(OndoMdiView* window);
    /// A window's status callback: the bar shows what the active window shows, and each window keeps its own.
    void SetWindowStatus(const OndoMdiView* window, StatusContents* contents, bool show);

    ProgressMonitor& progressMonitor;
    ImageCache imageCache;
    std::unique_ptr<UIManager> uiManager;
    ReferencePhotoChooser* referencePhotoChooser;
    RegisteredObject registeredObject;
    std::vector<std::unique_ptr<CommandGroup>> groups;
    std::map<const OndoMdiView*, WindowHooks> windowHooks;
    /// What each window has last shown in the status bar and not withdrawn.
    std::map<const OndoMdiView*, QPointer<StatusContents>> windowStatus;

    InteractionMode mode = InteractionMode::Select;
    DisplayOptions displayOptions;
    bool restricted = false;
    bool leavingMode = false;
    bool closingWindows = false;
    /// The window that was last told to activate, and the one, never minimised, whose activation was last acted on.
    QPointer<OndoMdiView> activeWindow;
    QPointer<OndoMdiView> announcedWindow;
};

} // namespace quintor
