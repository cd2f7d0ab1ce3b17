#pragma once

#include <sys/resource.h>

#include <fstream>
#include <stdexcept>
#include <string>

namespace quintor {

/// The most memory that this process has had resident so far, for a benchmark's counter "peak_MB".
inline double PeakMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

/// How far the memory resident in this process has grown at its peak since the watch was made, whatever ran in the
/// process before: the peak that the system keeps is reset for it, so only one watch may be alive at a time. Throws
/// `std::runtime_error` where the system cannot reset it.
class ResidentGrowth {
public:
    ResidentGrowth()
    {
        // Linux 4.0 and later take this to mean: make the peak what is resident now.
        std::ofstream clear("/proc/self/clear_refs");
        if (!(clear << "5" << std::flush))
            throw std::runtime_error("the peak of resident memory cannot be reset");
        start = ReadMegabytes("VmRSS:");
    }

    double PeakMegabytes() const { return ReadMegabytes("VmHWM:") - start; }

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

} // namespace quintor
