#pragma once

#include "app/application.h"
#include "app/commands/command_id.h"
#include "support/scripted_sinks.h"
#include "support/temporary_folder.h"
#include "support/widgets/dialog_script.h"
#include "support/widgets/input.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
#include <stdexcept>
#include <vector>

namespace quintor {

/// The real application in this process, its main window shown and active, without the splash. Messages and questions
/// go to `messages`, modal dialogs to `dialogs`:
///
///     Open(project);
///     dialogs.ExpectFile(folder / "house.qnp");
///     Trigger(CommandId::SaveAs);
class RunningApplication {
public:
    RunningApplication();

    /// Makes a project the open one, untitled and unmodified.
    void Open(const std::shared_ptr<Project>& project);
    /// Opens a file through the menu and the file selector.
    void OpenFile(const std::filesystem::path& path);
    /// The open project. Throws when there is none.
    Project& GetProject() const;

    /// Chooses the menu item and lets the consequences settle. Throws when the item is grey.
    void Trigger(CommandId id) const;
    /// Clicks the command's button on the ribbon.
    void ClickRibbon(CommandId id) const;
    /// Presses a key in the main window, which is activated first.
    void PressShortcut(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) const;

    bool IsEnabled(CommandId id) const;
    bool IsChecked(CommandId id) const;
    /// Whether the command's button on the ribbon is down.
    bool IsPressed(CommandId id) const;
    std::set<CommandId> EnabledCommands() const;
    std::string StatusText() const;

    /// The open child windows of a class, in the order of their creation.
    template <class Window = OndoMdiView>
    std::vector<Window*> Windows() const
    {
        std::vector<Window*> found;
        for (OndoMdiView* window : view.GetWindows())
            if (auto* match = dynamic_cast<Window*>(window))
                found.push_back(match);
        return found;
    }

    /// Throws when the active window is of another class, or there is none.
    template <class Window = OndoMdiView>
    Window& ActiveWindow() const
    {
        if (auto* window = dynamic_cast<Window*>(view.GetActiveWindow()))
            return *window;
        throw std::runtime_error("the active window is not of the expected class");
    }

    TemporaryFolder folder;
    Application application;
    OndoView& view = application.GetView();
    ScriptedMessages messages;
    DialogScript dialogs;
};

class ApplicationTest : public testing::Test, public RunningApplication {};

} // namespace quintor
