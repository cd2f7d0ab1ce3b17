#pragma once

#include <sys/resource.h>

namespace quintor {

/// The most memory that this process has had resident so far, for a benchmark's counter "peak_MB".
inline double PeakMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

} // namespace quintor
