#pragma once

#include <malloc.h>
#include <sys/resource.h>

#include <algorithm>
#include <fstream>
#include <stdexcept>
#include <string>

namespace quintor {

/// Under the address sanitizer freed blocks wait in a quarantine rather than being used again, so that blocks of a few
/// megabytes allocated and freed in turn all stay resident: a bound of a few megabytes on the growth holds only in
/// other builds.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool freedMemoryIsUsedAgain = false;
#else
inline constexpr bool freedMemoryIsUsedAgain = true;
#endif

/// The memory resident in this process at its peak since the watch was made, whatever ran in the process before: the
/// peak that the system keeps is reset for it, so only one watch may be alive at a time. Throws `std::runtime_error`
/// where the system cannot reset it (Linux before 4.0).
class PeakWatch {
public:
    PeakWatch()
    {
        // What was freed before is given back, lest it count as resident.
        malloc_trim(0);
        // "5" makes the peak what is resident now.
        std::ofstream clear("/proc/self/clear_refs");
        if (!(clear << "5" << std::flush))
            throw std::runtime_error("the peak of resident memory cannot be reset");
        start = ReadMegabytes("VmRSS:");
    }

    /// All that was resident at the peak, for a benchmark's counter "peak_MB".
    double PeakMegabytes() const { return ReadMegabytes("VmHWM:"); }
    /// What was resident at the peak beyond what was resident when the watch was made.
    double GrowthMegabytes() const { return PeakMegabytes() - start; }

private:
    static double ReadMegabytes(const std::string& field)
    {
        std::ifstream status("/proc/self/status");
        for (std::string line; std::getline(status, line);) {
            if (line.starts_with(field))
                return static_cast<double>(std::stoll(line.substr(field.size()))) / 1024.0;
        }
        throw std::runtime_error("/proc/self/status holds no " + field);
    }

    double start = 0.0;
};

/// Lets the process reserve no more than `megabytes` of address space beyond what it has reserved when the cap is made,
/// so that a test can tell a picture that is never allocated from one that is allocated and left untouched, which costs
/// no resident memory: allocating it fails. Only one cap may be alive at a time. Throws `std::runtime_error` where the
/// system does not let the limit be set.
class AddressSpaceCap {
public:
    explicit AddressSpaceCap(double megabytes)
    {
        if (getrlimit(RLIMIT_AS, &previous) != 0)
            throw std::runtime_error("the limit of address space cannot be read");
        rlimit capped = previous;
        const auto reserved = static_cast<rlim_t>(ReadKilobytes("VmSize:")) * 1024;
        capped.rlim_cur = std::min(previous.rlim_max, reserved + static_cast<rlim_t>(megabytes * 1024 * 1024));
        if (setrlimit(RLIMIT_AS, &capped) != 0)
            throw std::runtime_error("the limit of address space cannot be set");
    }
    ~AddressSpaceCap() { setrlimit(RLIMIT_AS, &previous); }
    AddressSpaceCap(const AddressSpaceCap&) = delete;
    AddressSpaceCap& operator=(const AddressSpaceCap&) = delete;

private:
    static long long ReadKilobytes(const std::string& field)
    {
        std::ifstream status("/proc/self/status");
        for (std::string line; std::getline(status, line);) {
            if (line.starts_with(field))
                return std::stoll(line.substr(field.size()));
        }
        throw std::runtime_error("/proc/self/status holds no " + field);
    }

    rlimit previous{};
};

} // namespace quintor
