#pragma once

// The processors that long computations may spread over.

#include <functional>

namespace quintor {

/// The processors that this thread may run on: fewer than the machine has when the process is held to some of them by
/// its affinity. At least 1.
unsigned CountUsableProcessors();

/// Runs task(0) to task(count - 1), each once, on up to `workers` threads, the calling one among them, and returns
/// when all are done; where the system starts fewer threads, on those. Which thread runs which task is left open, so
/// the tasks must not depend on one another. The first exception that a task throws is thrown again here once the
/// others have ended; the tasks not yet begun are then skipped.
void RunInParallel(int count, unsigned workers, const std::function<void(int task)>& task);

} // namespace quintor
