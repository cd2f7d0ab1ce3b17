/*
 * Coordinates the open project, the child windows, the command groups and the interaction mode.
 * Commands enter through Execute, which runs the method under a guard and then refreshes; Refresh
 * turns a snapshot of the current state into the states of menus, keys and ribbon. Window events
 * meet in FollowActiveWindow, which tells windows to activate or deactivate, and ChildActivated,
 * which acts on the change for status bar, mode and selections. Windows are reached through the
 * hooks stored by AddWindow, and the flags leavingMode and closingWindows hold back reentrant
 * calls.
 */
#include "app/ondo_view.h"

#include "app/commands/command_table.h"
#include "app/commands/edit_commands.h"
#include "app/frame/keyboard_pointer.h"
#include "app/frame/reference_photo_chooser.h"
#include "app/frame/ui_manager.h"
#include "core/check.h"
#include "core/scoped_value.h"
#include "model/project/project.h"
#include "uikit/frame/button_ribbon.h"
#include "uikit/guard.h"
#include "uikit/progress/progress_monitor.h"

#include <QMdiArea>
#include <QShortcut>

#include <algorithm>
#include <utility>

namespace quintor {

OndoView::OndoView(ProgressMonitor& progressMonitor)
    : progressMonitor(progressMonitor),
      uiManager(std::make_unique<UIManager>(*this, [this](CommandId id) { Execute(id); })),
      referencePhotoChooser(new ReferencePhotoChooser), registeredObject([this] { Refresh(); })
{
    // The chooser was created without a parent; the ribbon takes ownership of it here.
    uiManager->GetToolRibbon().addWidget(referencePhotoChooser);
    Connect(&uiManager->GetToolRibbon(), &ButtonRibbon::StatusTextChanged, this, &OndoView::ShowStatusText);
    // Qt emits activated only when the user picks a row, so the fallback to row 0 in
    // RemovePhotoWindow does not run the command.
    Connect(referencePhotoChooser, &QComboBox::activated, this, [this] {
        if (mode == InteractionMode::PointReference)
            Execute(CommandId::ReferencePoints);
    });
    Connect(&GetMdiArea(), &QMdiArea::subWindowActivated, this, &OndoView::FollowActiveWindow);
    Connect(new QShortcut(Qt::Key_Escape, this), &QShortcut::activated, this,
            [this] { Commands<EditCommands>().CancelAction(); });
    new KeyboardPointer(*this);

    registeredObject.RegisterWith(GetChangeAgent());
    Refresh();
}

OndoView::~OndoView()
{
    // The call is qualified because virtual dispatch no longer reaches derived classes in a
    // destructor, and guarded because an exception must not leave one.
    if (GetProject())
        Guarded([this] { OndoView::CloseProject(); });
    // Notifications and activation signals are cut off first, so that deleting the windows below
    // cannot call back into this half-destroyed view.
    registeredObject.UnregisterFromAll();
    GetMdiArea().disconnect(this);

    // Windows that await their deletion may still refer to what the groups keep, and later groups to earlier ones.
    qDeleteAll(GetMdiArea().findChildren<OndoMdiView*>());
    while (!groups.empty()) {
        // The group leaves the vector before it is destroyed, so a search through Commands cannot
        // find it during its own destruction.
        const std::unique_ptr<CommandGroup> last = std::move(groups.back());
        groups.pop_back();
    }
}

void OndoView::SetProject(const std::shared_ptr<Project>& project)
{
    QUINTOR_CHECK(project);
    const WaitCursor waiting;
    // Holds the old project alive until the groups and windows have let go of it.
    const std::shared_ptr<Project> previous = GetProject();
    const SuspendedUpdates suspended = SuspendUpdates();
    // Unregistering before registering also suits a reload of the same project, which ends up
    // registered once.
    if (previous)
        registeredObject.UnregisterFrom(previous->GetPhotoCollection());
    document.SetProject(project);
    registeredObject.RegisterWith(project->GetPhotoCollection());

    ForEachGroup([&](CommandGroup& group) { group.OnProjectChanged(project); });
    ReloadProjectWindows();
    SetFrameTitle();
    Refresh();
}

void OndoView::ReloadProjectWindows()
{
    for (OndoMdiView* window : GetWindows()) {
        // A window without this hook is left as it is; one whose rebind fails is closed.
        const auto rebind = HooksOf(window).rebind;
        if (rebind && !Guarded([&] { rebind(GetProject()); }))
            window->close();
    }
}

void OndoView::CloseProject()
{
    const WaitCursor waiting;
    // The mode is left while the project is still open, so the groups can finish their work on it.
    SelectItems();
    ForEachGroup([](CommandGroup& group) { group.OnProjectClosing(); });
    {
        // While the flag is set, the activations that Qt passes from one closing window to the
        // next are ignored.
        const ScopedValue closing(closingWindows, true);
        for (OndoMdiView* window : GetWindows())
            window->close();
    }
    registeredObject.UnregisterFrom(GetProject()->GetPhotoCollection());
    document.Close();
    imageCache.Clear();
    progressMonitor.CloseValueGraph();

    restricted = false;
    // Resets every display option except the point ids to its default, and refreshes the commands.
    SetDisplayOptions({.pointIds = displayOptions.pointIds});
    SetFrameTitle();
}

CommandGroup& OndoView::AddGroup(std::unique_ptr<CommandGroup> group)
{
    // The reference stays valid when the vector grows, because only the pointers move. The new
    // group then catches up on the project and display options that were announced before it
    // existed.
    CommandGroup& added = *groups.emplace_back(std::move(group));
    if (GetProject())
        added.OnProjectChanged(GetProject());
    added.OnDisplayOptionsChanged(displayOptions);
    return added;
}

void OndoView::ForEachGroup(const std::function<void(CommandGroup&)>& tell)
{
    // A hook may add a group, which needs no telling; and one group's failure must not leave the others behind.
    for (std::size_t index = 0, count = groups.size(); index < count; ++index)
        Guarded([&] { tell(*groups[index]); });
}

void OndoView::Execute(CommandId id)
{
    const Command& command = FindCommand(id);
    if (command.method) {
        if (!command.leavesProject)
            AbandonPresses();
        Guarded([&] { command.method(*this); }, command.risk);
    }
    // Guarded separately, so the states are brought up to date even after the command has failed.
    Guarded([this] { Refresh(); });
}

void OndoView::AbandonPresses()
{
    // Keys and the menu's keys reach a command while the button still holds a mark half-way through its drag. A
    // command that saves, deletes, unreferences or undoes then meets the project as it was before the press, as Esc
    // leaves it, and never a position where the button has not come up.
    for (OndoMdiView* window : GetWindows())
        CallGuarded(HooksOf(window).abandonPress);
}

void OndoView::closeEvent(QCloseEvent* event)
{
    // Closing asks whether to save: as File > Exit does, the question is about the project without the drag.
    AbandonPresses();
    ProjectView::closeEvent(event);
}

void OndoView::Refresh()
{
    uiManager->Apply(ComputeCommandStates(TakeSnapshot()));
}

StateSnapshot OndoView::TakeSnapshot() const
{
    StateSnapshot state{
        .restricted = restricted, .activeKind = GetActiveKind(), .mode = mode, .display = displayOptions};
    // Without a project these fields keep their defaults.
    if (const auto& project = GetProject()) {
        state.projectOpen = true;
        state.processed = project->GetProcessed();
        state.hasPhotographs = !project->GetPhotoCollection().IsEmpty();
        state.canUndo = document.CanUndo();
        state.hasMinimisedWindows = std::ranges::any_of(GetWindows(), &QWidget::isMinimized);
    }
    // The kind is empty for a minimised window, which is therefore not asked for its state.
    if (const auto getState = HooksOf(GetActiveWindow()).getState; getState && state.activeKind)
        state.activeWindow = getState();
    return state;
}

void OndoView::SetRestricted(bool restrict)
{
    restricted = restrict;
    // The active window was not held to the mode meanwhile.
    if (!restricted)
        announcedWindow.clear();
    ChildActivated();
}

void OndoView::SetMode(InteractionMode newMode)
{
    // A dialog that closes because its mode ends asks for Select in turn, which must not win over the new mode.
    if (leavingMode)
        return;
    {
        const ScopedValue leaving(leavingMode, true);
        // The groups still see the old mode here; the member changes only after they and the
        // active window have finished with it.
        ForEachGroup([this](CommandGroup& group) { group.OnLeavingMode(mode); });
        TellActiveWindow(&WindowHooks::cancelAction);
    }
    mode = newMode;
    // Mode changes are accepted again from here. If a group makes one, the groups and windows that
    // follow are given the newer mode, since it is read from the member.
    ForEachGroup([this](CommandGroup& group) { group.OnModeEntered(mode); });
    for (const OndoMdiView* window : GetWindows())
        ApplyMode(window);
    Refresh();
}

void OndoView::ApplyMode(const OndoMdiView* window)
{
    CallGuarded(HooksOf(window).applyMode, mode);
}

void OndoView::SetDisplayOptions(const DisplayOptions& options)
{
    displayOptions = options;
    ForEachGroup([this](CommandGroup& group) { group.OnDisplayOptionsChanged(displayOptions); });
    Refresh();
}

void OndoView::AddWindow(OndoMdiView* window, WindowHooks hooks, const std::optional<QRect>& frame)
{
    // The hooks must be stored before the window is shown: FollowActiveWindow ignores windows that
    // are not in the map. Adding a known window changes nothing.
    if (!windowHooks.emplace(window, std::move(hooks)).second)
        return;
    window->SetStatusCallback(std::bind_front(&OndoView::SetWindowStatus, this, window));
    window->SetClosingCallback(std::bind_front(&OndoView::ChildClosing, this));
    window->SetActivationCallback([this](OndoMdiView*, int) { FollowActiveWindow(); });
    window->SetGroupUpdateCallbacks([this] { SuspendChildUpdates(); }, [this] { ResumeChildUpdates(); });
    Connect(window, &QMdiSubWindow::windowStateChanged, this, &OndoView::ChildActivated);
    ApplyMode(window);

    if (!window->mdiArea())
        GetMdiArea().addSubWindow(window);
    if (frame)
        window->setGeometry(*frame);
    window->show();
    BringToFront(window);
}

void OndoView::BringToFront(OndoMdiView* window)
{
    ShowInFront(*window);
    FollowActiveWindow();
}

WindowHooks OndoView::HooksOf(const OndoMdiView* window) const
{
    const auto found = windowHooks.find(window);
    // A null window is not in the map, so the first test answers before IsClosed is reached.
    return found == windowHooks.end() || window->IsClosed() ? WindowHooks{} : found->second;
}

std::optional<WindowKind> OndoView::GetActiveKind() const
{
    const auto found = windowHooks.find(GetActiveWindow());
    if (found == windowHooks.end() || found->first->isMinimized())
        return std::nullopt;
    return found->second.kind;
}

void OndoView::TellActiveWindow(std::function<void()> WindowHooks::*hook)
{
    CallGuarded(HooksOf(GetActiveWindow()).*hook);
}

void OndoView::FollowActiveWindow()
{
    OndoMdiView* current = GetActiveWindow();
    if (closingWindows || (current && !windowHooks.contains(current)))
        return;
    if (current != activeWindow) {
        // The member is updated before the windows are told, so a callback that leads back here
        // finds nothing left to do. Going from A to B calls A's Deactivate with B, then B's
        // Activate with A.
        OndoMdiView* previous = std::exchange(activeWindow, current);
        if (previous && !previous->IsClosed())
            previous->Deactivate(current);
        if (current)
            current->Activate(previous);
    }
    ChildActivated();
}

void OndoView::SetWindowStatus(const OndoMdiView* window, StatusContents* contents, bool show)
{
    QPointer<StatusContents>& shown = windowStatus[window];
    if (show)
        shown = contents;
    else if (!contents || shown == contents)
        shown = nullptr;
    if (window == GetActiveWindow())
        SetStatusContents(shown, true);
}

void OndoView::ChildActivated()
{
    if (closingWindows)
        return;
    const std::optional<WindowKind> kind = GetActiveKind();
    // A minimised window counts as none. Minimising A thus resets announcedWindow, and restoring A
    // announces it again.
    OndoMdiView* window = kind ? GetActiveWindow() : nullptr;
    const auto status = windowStatus.find(window);
    SetStatusContents(status == windowStatus.end() ? nullptr : status->second.data(), true);
    if (std::exchange(announcedWindow, window) != window && kind) {
        // Photo windows never end the mode; another kind of window falls back to Select when it
        // cannot follow the mode, unless the view is restricted.
        if (kind == WindowKind::Photo) {
            if (mode == InteractionMode::SurfaceMark)
                ClearOtherSelections();
        } else if (!restricted && !CanFollow(*kind, mode)) {
            SelectItems();
        }
        TellActiveWindow(&WindowHooks::activated);
    }
    Refresh();
}

void OndoView::ChildClosing(OndoMdiView* window)
{
    // Taking the entry out first means that HooksOf finds nothing for this window any more, so no
    // hook can run after closed.
    const auto closing = windowHooks.extract(window);
    windowStatus.erase(window);
    referencePhotoChooser->RemovePhotoWindow(window);
    CallGuarded(closing.mapped().closed);
    if (mode == InteractionMode::FiducialMark && GetWindows().empty())
        SelectItems();
    FollowActiveWindow();
}

void OndoView::ClearOtherSelections()
{
    for (OndoMdiView* window : GetWindows())
        if (const auto isReference = HooksOf(window).isReference; !isReference || !isReference())
            window->ClearSelection();
    Refresh();
}

void OndoView::PhotoSelectionChanged(bool keepOtherSelections, bool pointsChanged)
{
    if (GetActiveKind() == WindowKind::Photo) {
        if (!keepOtherSelections)
            ClearOtherSelections();
        if (pointsChanged)
            ForEachGroup([](CommandGroup& group) { group.OnPhotoSelectionChanged(); });
    }
    Refresh();
}

} // namespace quintor
