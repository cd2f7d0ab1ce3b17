#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace quintor {

/// What a program of ours may take before it is ended.
struct ProcessLimits {
    /// Of the processor, so that a busy machine does not end work that costs little; and the time that passes, which
    /// a starved program may not pass either.
    std::chrono::milliseconds processorTime{0};
    std::chrono::milliseconds time{0};
    /// Of its resident memory, as the system counts it.
    std::int64_t residentBytes = 0;
};

/// A program of ours that does work which cannot be bounded from within, such as a library's drawing that reports
/// nothing while it runs. It reads a file on its standard input and writes its result to a pipe; it is ended at once
/// when it passes its limits, or when the owner stops it or lets it go. It is started by exec, never by a bare fork of
/// this threaded process.
class BoundedProcess {
public:
    enum class Outcome { Done, Ended, OverTime, OverMemory };

    /// Looks for `program` beside the running executable. Throws `std::system_error` when it cannot be started.
    BoundedProcess(std::string_view program, const std::vector<std::string>& arguments,
                   const std::filesystem::path& input, ProcessLimits limits);
    ~BoundedProcess();
    BoundedProcess(const BoundedProcess&) = delete;
    BoundedProcess& operator=(const BoundedProcess&) = delete;

    /// Fills `bytes` from its output: `Done`, or `Ended` where the output ends first. While it waits, it calls `wait`
    /// with the seconds since the start every 20 ms at least; what that throws ends the program. Past a limit it ends
    /// the program and says which.
    Outcome Read(std::span<std::byte> bytes, const std::function<void(double)>& wait);

    /// Waits for its end, after its output has ended: its exit code, or nothing when a signal ended it.
    std::optional<int> Finish();

private:
    void End() noexcept;
    std::int64_t ResidentBytes() const;
    std::chrono::duration<double> ProcessorTime() const;

    ProcessLimits limits;
    std::chrono::steady_clock::time_point start;
    std::chrono::steady_clock::time_point lastLook;
    pid_t pid = -1;
    int output = -1;
};

/// The path of `program` beside the running executable.
std::filesystem::path FindOwnProgram(std::string_view program);

} // namespace quintor
