/*
 * Drives the application's main view as a user would, through menu items, ribbon buttons and keys,
 * and reads back what it shows. Actions end with Settle before returning, so a test can query the
 * state straight after them. Menu state comes from the menu items, and the pressed state from the
 * ribbon.
 */
#include "support/widgets/application/running_application.h"

#include "app/commands/command_table.h"
#include "app/frame/ui_manager.h"
#include "uikit/controls/buttons.h"
#include "uikit/frame/button_ribbon.h"
#include "uikit/frame/status_bar.h"
#include "uikit/qt_text.h"

#include <QAction>

namespace quintor {

namespace {

ResourceButton& RibbonButtonOf(const OndoView& view, CommandId id)
{
    // Command and button are matched by their icon.
    return Find<ResourceButton>(view.GetUIManager().GetToolRibbon(), FindCommand(id).icon);
}

} // namespace

RunningApplication::RunningApplication()
{
    view.resize(1200, 800);
    Show(view);
}

void RunningApplication::Open(const std::shared_ptr<Project>& project)
{
    view.SetProject(project);
    // Follows SetProject, so the project just opened starts out as unmodified.
    view.GetChangeAgent().ClearModified();
    Settle();
}

void RunningApplication::OpenFile(const std::filesystem::path& path)
{
    // The path must be prepared first, because the command asks for it while Trigger is still
    // running.
    dialogs.ExpectFile(path);
    Trigger(CommandId::OpenProject);
}

Project& RunningApplication::GetProject() const
{
    if (!view.GetProject())
        throw std::runtime_error("no project is open");
    return *view.GetProject();
}

void RunningApplication::Trigger(CommandId id) const
{
    // Qt ignores trigger() on a disabled action, so without this check a test would go on as if
    // the command had run.
    if (!IsEnabled(id))
        throw std::runtime_error(std::string("the command is grey: ") + FindCommand(id).text);
    view.GetUIManager().GetMenuItem(id).trigger();
    Settle();
}

void RunningApplication::ClickRibbon(CommandId id) const
{
    Click(RibbonButtonOf(view, id));
    Settle();
}

void RunningApplication::PressShortcut(Qt::Key key, Qt::KeyboardModifiers modifiers) const
{
    Show(view);
    PressKey(view, key, modifiers);
    Settle();
}

bool RunningApplication::IsEnabled(CommandId id) const
{
    return view.GetUIManager().GetMenuItem(id).isEnabled();
}

bool RunningApplication::IsChecked(CommandId id) const
{
    return view.GetUIManager().GetMenuItem(id).isChecked();
}

bool RunningApplication::IsPressed(CommandId id) const
{
    return RibbonButtonOf(view, id).IsPressed();
}

std::set<CommandId> RunningApplication::EnabledCommands() const
{
    std::set<CommandId> enabled;
    // Covers the commands listed in the menus; one listed twice appears once in the set.
    for (const MenuEntry& menu : Menus())
        for (const Command& command : menu.commands)
            if (IsEnabled(command.id))
                enabled.insert(command.id);
    return enabled;
}

std::string RunningApplication::StatusText() const
{
    return ToStdString(view.GetStatusBar().GetShownText());
}

} // namespace quintor
