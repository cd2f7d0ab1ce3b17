#pragma once

#include "app/commands/command_id.h"
#include "app/commands/command_states.h"

#include <functional>
#include <map>
#include <vector>

class QAction;
class QMainWindow;
class QShortcut;

namespace quintor {

class ButtonRibbon;
struct Command;

/// Makes the menus, the tool ribbon and the keys of a window from the command table, and shows command states on them.
/// The window owns the widgets.
class UIManager {
public:
    UIManager(QMainWindow& view, std::function<void(CommandId)> execute);
    UIManager(const UIManager&) = delete;
    UIManager& operator=(const UIManager&) = delete;

    void Apply(const CommandStates& states);

    QAction& GetMenuItem(CommandId id) const { return *menuItems.at(id); }
    ButtonRibbon& GetToolRibbon() const { return *toolBar; }

private:
    void AttachMenu();
    QAction* CreateMenuItem(const Command& command);
    void CreateToolbar();

    QMainWindow& view;
    std::function<void(CommandId)> execute;
    std::map<CommandId, QAction*> menuItems;
    std::map<CommandId, QShortcut*> keys;
    std::vector<QAction*> restrictedMenus;
    ButtonRibbon* toolBar;
    CommandStates shown;
};

} // namespace quintor
