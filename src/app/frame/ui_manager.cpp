/*
 * Builds menus, shortcuts and ribbon buttons from the command tables, and routes them all into one
 * execute callback. The menu item is the authority on whether a command may run: keys and buttons
 * ask it before executing, and Apply copies its enabled state to them. Apply also remembers the
 * last states, so that the ribbon can be put back after a refused press.
 */
#include "app/frame/ui_manager.h"

#include "app/commands/command_table.h"
#include "uikit/frame/button_ribbon.h"
#include "uikit/guard.h"
#include "uikit/icons.h"
#include "uikit/qt_text.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>

namespace quintor {

namespace {

QString ToolTipOf(const Command& command)
{
    // A text of "&Open..." with the key Ctrl+O gives "Open (Ctrl+O)".
    const QString name = QString(command.text).remove('&').remove("...");
    return command.key ? QString("%1 (%2)").arg(name, command.key) : name;
}

} // namespace

UIManager::UIManager(QMainWindow& view, std::function<void(CommandId)> execute)
    : view(view), execute(std::move(execute)), toolBar(new ButtonRibbon)
{
    AttachMenu();
    CreateToolbar();
}

void UIManager::AttachMenu()
{
    for (const MenuEntry& entry : Menus()) {
        QMenu* menu = view.menuBar()->addMenu(entry.text);
        menu->menuAction()->setStatusTip(ToQString(entry.tip));
        if (entry.greyedWhenRestricted)
            restrictedMenus.push_back(menu->menuAction());
        for (const Command& command : entry.commands) {
            menu->addAction(CreateMenuItem(command));
            if (command.separatorAfter)
                menu->addSeparator();
        }
    }
}

QAction* UIManager::CreateMenuItem(const Command& command)
{
    const auto run = [this, id = command.id] { execute(id); };
    auto* item = menuItems[command.id] = new QAction(command.text, &view);
    item->setStatusTip(ToQString(command.tip));
    // Qt flips a checkable item itself when it is triggered; the next Apply sets the mark from
    // states.checked.
    item->setCheckable(command.id == CommandId::ShowSurfaces || command.id == CommandId::ShowPointIds);
    if (command.icon)
        item->setIcon(LoadIcon(command.icon));
    Connect(item, &QAction::triggered, &view, run);

    if (command.key) {
        // The item only shows its key: the frame's shortcut must reach the commands while the menu is closed.
        item->setShortcut(QKeySequence(command.key));
        item->setShortcutContext(Qt::WidgetShortcut);
        keys[command.id] = new QShortcut(item->shortcut(), &view);
        Connect(keys[command.id], &QShortcut::activated, &view, [this, id = command.id] {
            if (GetMenuItem(id).isEnabled())
                execute(id);
        });
    }
    return item;
}

void UIManager::CreateToolbar()
{
    std::vector<RibbonEntry> entries;
    int selectButton = 0;
    for (const RibbonButton& button : RibbonButtons()) {
        const Command& command = FindCommand(button.id);
        // The index is taken before the push: if two entries precede Select, selectButton is 2.
        if (button.mode == InteractionMode::Select)
            selectButton = static_cast<int>(entries.size());
        // Pressing a mode's button again falls back to Select, which an open point audit forbids.
        const auto run = [this, id = button.id] {
            // A refused press has already changed the ribbon, so the last states are applied again
            // to restore the pressed button.
            if (GetMenuItem(id).isEnabled())
                execute(id);
            else
                Apply(shown);
        };
        entries.push_back({.iconName = command.icon,
                           .toolTip = ToolTipOf(command),
                           .helpText = ToQString(command.tip),
                           .handler = run,
                           .momentary = !button.mode,
                           .gapBefore = button.gapBefore});
    }
    toolBar->CreateButtons(std::move(entries), selectButton);
    view.addToolBar(toolBar);
}

void UIManager::Apply(const CommandStates& states)
{
    shown = states;
    for (const auto& [id, item] : menuItems) {
        // A command without a method stays grey even when the states enable it.
        item->setEnabled(states.enabled.contains(id) && FindCommand(id).method);
        item->setChecked(states.checked.contains(id));
    }
    // A key does what its menu item does, and nothing where the item is grey.
    for (const auto& [id, key] : keys)
        key->setEnabled(GetMenuItem(id).isEnabled());
    for (QAction* menu : restrictedMenus)
        menu->setEnabled(!states.restricted);

    if (!states.pressedMode)
        toolBar->ReleaseOthers(nullptr);
    // The index counts every button, in the order in which CreateToolbar pushed them. Each
    // button's command also needs a menu item, since GetMenuItem throws for an unknown id.
    int index = 0;
    for (const RibbonButton& button : RibbonButtons()) {
        toolBar->SetButtonEnabled(index, GetMenuItem(button.id).isEnabled());
        // The first test matters when no mode is pressed: two empty optionals compare equal, and
        // every momentary button would be pressed.
        if (button.mode && button.mode == states.pressedMode)
            toolBar->PressButton(index);
        ++index;
    }
}

} // namespace quintor
