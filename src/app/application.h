#pragma once

#include "app/ondo_view.h"
#include "uikit/dialogs/message_boxes.h"
#include "uikit/progress/progress_monitor.h"

#include <filesystem>

namespace quintor {

/// The running program: the main view with the services that show messages and progress over it. It needs a
/// QApplication and the settings.
class Application {
public:
    Application();

    /// Whether the data directory holds the shapes; tells the user when it does not.
    static bool CheckConfigPath();

    /// Opens the project named on the command line, and tells the user when it cannot. A file that is not called
    /// *.qnp is ignored.
    void OpenArgument(const std::filesystem::path& argument);
    /// Shows the main window under the splash.
    void ShowSplash();

    OndoView& GetView() { return view; }

private:
    MessageBoxes messageBoxes;
    ProgressMonitor progressMonitor;
    OndoView view;
};

/// The whole life of the program; answers its exit code.
int RunApplication(int argc, char** argv);

} // namespace quintor
