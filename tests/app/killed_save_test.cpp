// A save that is killed at any moment leaves a project file that opens, with the old content or the new.

#include "app/project/project_document.h"
#include "model/files/project_file.h"
#include "model/points/object_point.h"
#include "model/project/project.h"
#include "support/scenes/synthetic_scene.h"
#include "support/scripted_sinks.h"
#include "support/temporary_folder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <random>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace quintor {
namespace {

/// Saves the project over and over, each time with one more point, until it is killed. Never returns.
[[noreturn]] void SaveForever(const std::shared_ptr<Project>& project, const std::filesystem::path& path)
{
    const ScriptedMessages quiet;
    ProjectDocument document;
    document.SetProject(project);
    if (!document.SaveAs(path))
        _exit(2);
    for (;;) {
        project->NewObjectPoint();
        if (!document.Save())
            _exit(3);
    }
}

TEST(KilledSave, LeavesAProjectThatOpensOldOrNew)
{
    const TemporaryFolder folder;
    const std::filesystem::path path = folder / "site.qnp";
    const auto project = MakeScene({.photos = 20, .points = 2'000, .marksPerPoint = 6}).project;
    const int firstCount = project->GetObjectPointCollection().Count();

    // How long one save takes here and now, so that the kills land inside saves however busy the machine is.
    const auto start = std::chrono::steady_clock::now();
    WriteProjectFile(*project, folder / "timing.qnp");
    const auto saveTime =
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);

    std::mt19937 dice(7);
    int lastCount = firstCount;
    for (int round = 0; round < 30; ++round) {
        std::filesystem::remove(path);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0)
            SaveForever(project, path);

        // A third of the rounds end during the first save, when no file need be there yet; the rest during a later one.
        if (round % 3 != 0)
            for (int wait = 0; wait < 30'000 && !std::filesystem::exists(path); ++wait)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        const int span = static_cast<int>(saveTime.count()) * (round % 3 == 0 ? 1 : 3);
        std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution(0, span)(dice)));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the saving process ended by itself with " << WEXITSTATUS(status);

        if (!std::filesystem::exists(path))
            continue;
        std::shared_ptr<Project> opened;
        ASSERT_NO_THROW(opened = ReadProjectFile(path)) << "round " << round;
        const int count = opened->GetObjectPointCollection().Count();
        EXPECT_GE(count, firstCount);
        lastCount = std::max(lastCount, count);
    }
    // The kills came at many moments, not all before the first save was whole.
    EXPECT_GT(lastCount, firstCount);
}

} // namespace
} // namespace quintor
