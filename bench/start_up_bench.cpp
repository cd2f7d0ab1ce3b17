// The time from launching the program to its main window being on the screen. Every run is a new process, so that
// loading Qt, its plug-ins and the fonts counts. Set QT_QPA_PLATFORM=xcb to include a real window system.

#include "app/application.h"
#include "support/environment.h"

#include <QApplication>
#include <QProcess>
#include <QWindow>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string_view>

namespace quintor {
namespace {

constexpr const char* childOption = "--until-shown";

int RunUntilShown(int argc, char** argv)
{
    const QApplication qtApplication(argc, argv);
    Application application;
    if (!Application::CheckConfigPath())
        return EXIT_FAILURE;
    application.ShowSplash();
    // Qt paints a window while it handles the exposure.
    while (!application.GetView().windowHandle()->isExposed())
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    return EXIT_SUCCESS;
}

void StartUp(benchmark::State& state)
{
    const QString program = QString::fromStdString(std::filesystem::read_symlink("/proc/self/exe"));
    for ([[maybe_unused]] auto iteration : state)
        if (QProcess::execute(program, {childOption}) != EXIT_SUCCESS)
            state.SkipWithError("the program did not start");
}

BENCHMARK(StartUp)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

} // namespace
} // namespace quintor

int main(int argc, char** argv)
{
    const quintor::FreshAccount account;
    if (argc > 1 && std::string_view(argv[1]) == quintor::childOption)
        return quintor::RunUntilShown(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
}
