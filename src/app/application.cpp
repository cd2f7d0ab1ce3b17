/*
 * Runs the program from start to exit code. RunApplication creates the QApplication first, loads
 * the settings, and only then builds the Application, whose view and services need both. Without
 * shape files the run ends before the main window appears.
 */
#include "app/application.h"

#include "app/about/splash.h"
#include "core/files.h"
#include "core/messages.h"
#include "core/preferences.h"
#include "core/texts/frame_texts.h"
#include "uikit/guard.h"
#include "uikit/icons.h"
#include "uikit/qt_text.h"

#include <QApplication>
#include <QDir>

#include <cstdlib>

namespace quintor {

Application::Application() : messageBoxes(ToQString(texts::applicationTitle)), view(progressMonitor)
{
    // The services get the view only here because the view is the last member constructed. It is
    // also the first destroyed, so the progress monitor it was given outlives it.
    messageBoxes.SetMainView(&view);
    progressMonitor.SetAppView(&view);
}

bool Application::CheckConfigPath()
{
    if (!QDir(PathToQString(DataDirectory())).entryList({ToQString(texts::shapePattern)}, QDir::Files).isEmpty())
        return true;
    WarningBox(texts::badDataPath, Preferences::fileName);
    return false;
}

void Application::OpenArgument(const std::filesystem::path& argument)
{
    // A missing project is reported as Open Project reports one that it cannot read.
    if (HasExtension(argument, "." + FormatText(texts::projectExtension)))
        Guarded([&] { view.OpenProjectFile(argument); });
}

void Application::ShowSplash()
{
    view.show();
    (new Splash(&view))->show();
}

int RunApplication(int argc, char** argv)
{
    const QApplication qtApplication(argc, argv);
    QApplication::setApplicationVersion(ToQString(texts::applicationVersion));
    QApplication::setWindowIcon(LoadIcon("quintor"));
    try {
        gPreferences.UseStandardFiles();
        Application application;
        if (!Application::CheckConfigPath())
            return EXIT_FAILURE;
        // Qt has taken its own options out of the arguments.
        if (argc > 1)
            application.OpenArgument(argv[1]);
        application.ShowSplash();
        return QApplication::exec();
    } catch (...) {
        // Unwinding has already destroyed any Application with its message boxes, so the report
        // needs its own.
        const MessageBoxes boxes(ToQString(texts::applicationTitle));
        ReportUncaughtException();
        return EXIT_FAILURE;
    }
}

} // namespace quintor
