/*
 * Finds how many processors the calling thread may use and spreads numbered tasks over threads.
 * The calling thread and the extra ones draw task numbers from one shared counter, so a thread
 * with short tasks simply takes more of them. The first exception is kept under a lock and
 * rethrown once the threads are joined.
 */
#include "core/processors.h"

#include <sched.h>

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace quintor {

unsigned CountUsableProcessors()
{
    cpu_set_t usable;
    CPU_ZERO(&usable);
    if (sched_getaffinity(0, sizeof usable, &usable) == 0)
        return static_cast<unsigned>(std::max(CPU_COUNT(&usable), 1));
    // More processors than the set can name.
    return std::max(std::thread::hardware_concurrency(), 1U);
}

void RunInParallel(int count, unsigned workers, const std::function<void(int task)>& task)
{
    std::atomic<int> next = 0;
    std::exception_ptr failure;
    std::mutex failureLock;
    const auto work = [&] {
        for (int i = next++; i < count; i = next++) {
            try {
                task(i);
            } catch (...) {
                const std::scoped_lock lock(failureLock);
                if (!failure)
                    failure = std::current_exception();
                // Moving the counter to the end makes the other workers leave their loops at their
                // next draw; tasks already running finish normally.
                next = count;
            }
        }
    };

    // The calling thread works too, hence the minus one: 3 tasks and 8 workers give 2 extra
    // threads, and a count of 0 gives none.
    const unsigned extraThreads =
        std::min<unsigned>(std::max(workers, 1U), static_cast<unsigned>(std::max(count, 1))) - 1;
    {
        std::vector<std::jthread> threads;
        threads.reserve(extraThreads);
        try {
            for (unsigned i = 0; i < extraThreads; ++i)
                threads.emplace_back(work);
        } catch (const std::system_error&) {
            // The system starts no more threads: those that started share the tasks.
        }
        // The jthreads join at the closing brace below, so `failure` can then be read without the
        // lock and the captured locals outlive their users.
        work();
    }
    if (failure)
        std::rethrow_exception(failure);
}

} // namespace quintor
