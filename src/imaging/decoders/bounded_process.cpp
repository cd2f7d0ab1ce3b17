/*
 * Starts a sibling executable with a file as its standard input and a pipe as its output, and
 * holds it to limits that are checked from this side. The constructor spawns it and keeps the
 * pipe's read end; Read then alternates between looking at /proc for the limits and polling the
 * pipe. A positive `pid` means a child not yet reaped: Finish and End both set it to -1, so that
 * the destructor's End does nothing after either. Finish belongs after Read has returned `Ended`,
 * since it waits with no limit.
 */
#include "imaging/decoders/bounded_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <sstream>
#include <system_error>
#include <thread>

extern char** environ;

namespace quintor {
namespace {

/// How often a waiting read looks at the time, the memory and the owner's stop.
constexpr int pollMilliseconds = 20;

[[noreturn]] void ThrowSystemError(int error, const char* what)
{
    throw std::system_error(error, std::generic_category(), what);
}

/// One of the spawn's settings, freed however the start ends.
template <class Settings, int (*initialise)(Settings*), int (*destroy)(Settings*)>
struct SpawnSettings {
    explicit SpawnSettings(const char* what)
    {
        // When this throws, the destructor does not run, so settings that were never initialised
        // are not destroyed.
        if (const int error = initialise(&settings); error != 0)
            ThrowSystemError(error, what);
    }
    ~SpawnSettings() { destroy(&settings); }
    SpawnSettings(const SpawnSettings&) = delete;
    SpawnSettings& operator=(const SpawnSettings&) = delete;

    Settings settings;
};

using SpawnActions =
    SpawnSettings<posix_spawn_file_actions_t, posix_spawn_file_actions_init, posix_spawn_file_actions_destroy>;
using SpawnAttributes = SpawnSettings<posix_spawnattr_t, posix_spawnattr_init, posix_spawnattr_destroy>;

} // namespace

std::filesystem::path FindOwnProgram(std::string_view program)
{
    // Resolved on the first call and kept for the life of the process.
    static const std::filesystem::path directory = std::filesystem::read_symlink("/proc/self/exe").parent_path();
    return directory / program;
}

BoundedProcess::BoundedProcess(std::string_view program, const std::vector<std::string>& arguments,
                               const std::filesystem::path& input, ProcessLimits limits)
    : limits(limits), start(std::chrono::steady_clock::now())
{
    const std::string path = FindOwnProgram(program).string();
    int ends[2] = {-1, -1};
    // Closed on exec, so that the program holds no write end besides its standard output, whose
    // descriptor dup2 makes without the flag.
    if (pipe2(ends, O_CLOEXEC) != 0)
        ThrowSystemError(errno, "pipe2");
    output = ends[0];
    SpawnActions actions("posix_spawn_file_actions_init");
    SpawnAttributes attributes("posix_spawnattr_init");
    sigset_t none;
    sigemptyset(&none);
    sigset_t all;
    sigfillset(&all);
    // A blocked or ignored signal would stay so across exec; the program starts with none blocked
    // and all at their defaults.
    posix_spawnattr_setsigmask(&attributes.settings, &none);
    posix_spawnattr_setsigdefault(&attributes.settings, &all);
    posix_spawnattr_setflags(&attributes.settings, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    posix_spawn_file_actions_addopen(&actions.settings, STDIN_FILENO, input.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions.settings, ends[1], STDOUT_FILENO);
    // The libraries print what they find in a file.
    posix_spawn_file_actions_addopen(&actions.settings, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<char*> argv;
    std::string name(program);
    argv.push_back(name.data());
    // argv wants mutable strings. The copies are complete before their pointers are taken, and
    // must outlive the spawn.
    std::vector<std::string> copies = arguments;
    for (std::string& argument : copies)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    const int error = posix_spawn(&pid, path.c_str(), &actions.settings, &attributes.settings, argv.data(), environ);
    // While this process held a write end, the pipe would never report its end and Read could not
    // return `Ended`.
    close(ends[1]);
    if (error != 0) {
        close(output);
        ThrowSystemError(error, path.c_str());
    }
}

BoundedProcess::~BoundedProcess()
{
    End();
    close(output);
}

// Loops because a pipe hands over a large request in pieces. If `wait` throws, the program still
// runs until the destructor ends it.
BoundedProcess::Outcome BoundedProcess::Read(std::span<std::byte> bytes, const std::function<void(double)>& wait)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        // Not at every read of a picture's many rows, which come as fast as the system passes them on: at least every
        // other look at the output while it waits.
        const auto now = std::chrono::steady_clock::now();
        // `lastLook` outlasts the call, so many short reads share one look. A poll that times out
        // takes 20 ms, more than the 10 ms needed here, so a look follows it.
        if (now - lastLook >= std::chrono::milliseconds(pollMilliseconds / 2)) {
            lastLook = now;
            if (now - start > limits.time || ProcessorTime() > limits.processorTime) {
                End();
                return Outcome::OverTime;
            }
            if (ResidentBytes() > limits.residentBytes) {
                End();
                return Outcome::OverMemory;
            }
            wait(std::chrono::duration<double>(now - start).count());
        }
        pollfd ready{output, POLLIN, 0};
        const int polled = poll(&ready, 1, pollMilliseconds);
        if (polled < 0 && errno != EINTR)
            ThrowSystemError(errno, "poll");
        // A timeout or a signal goes back to the limits. A closed pipe counts as ready, and the
        // read then returns 0.
        if (polled <= 0)
            continue;
        const ssize_t count = read(output, bytes.data() + done, bytes.size() - done);
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0)
            ThrowSystemError(errno, "read");
        if (count == 0)
            return Outcome::Ended;
        done += static_cast<std::size_t>(count);
    }
    return Outcome::Done;
}

std::optional<int> BoundedProcess::Finish()
{
    int status = 0;
    pid_t ended = -1;
    do
        ended = waitpid(pid, &status, 0);
    while (ended < 0 && errno == EINTR);
    // Once reaped, the number may go to another process, which End must not kill.
    pid = -1;
    if (ended < 0 || !WIFEXITED(status))
        return std::nullopt;
    return WEXITSTATUS(status);
}

void BoundedProcess::End() noexcept
{
    if (pid < 0)
        return;
    kill(pid, SIGKILL);
    // The system takes a while to free the memory of a large drawing, which the owner need not wait for.
    const auto reap = [ended = pid] {
        while (waitpid(ended, nullptr, 0) < 0 && errno == EINTR) {
        }
    };
    pid = -1;
    try {
        std::thread(reap).detach();
    } catch (const std::system_error&) {
        // With no thread to be had, the wait happens here, so that no zombie stays behind.
        reap();
    }
}

std::chrono::duration<double> BoundedProcess::ProcessorTime() const
{
    // The user and system times are the 14th and 15th fields of stat, in clock ticks, after the name in brackets,
    // which may hold spaces.
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    std::getline(stat, line);
    // The last bracket, since the name may hold brackets too. Field 3 follows it, so eleven fields
    // are skipped; at 100 ticks a second, 150 and 50 then make 2 s.
    const std::size_t nameEnd = line.rfind(')');
    if (nameEnd == std::string::npos)
        return {};
    std::istringstream fields(line.substr(nameEnd + 1));
    std::string skipped;
    for (int field = 3; field < 14; ++field)
        fields >> skipped;
    double user = 0.0;
    double system = 0.0;
    if (!(fields >> user >> system))
        return {};
    static const double ticks = static_cast<double>(sysconf(_SC_CLK_TCK));
    return std::chrono::duration<double>((user + system) / ticks);
}

std::int64_t BoundedProcess::ResidentBytes() const
{
    // The second field of statm, in pages.
    std::ifstream statm("/proc/" + std::to_string(pid) + "/statm");
    std::int64_t size = 0;
    std::int64_t resident = 0;
    // Figures that cannot be read count as 0, which passes no limit.
    if (!(statm >> size >> resident))
        return 0;
    static const std::int64_t pageSize = sysconf(_SC_PAGESIZE);
    return resident * pageSize;
}

} // namespace quintor
