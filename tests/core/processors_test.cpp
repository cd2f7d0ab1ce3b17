/*
 * Checks the count of usable processors under a narrowed affinity, and that RunInParallel runs
 * each task once and hands a failure to its caller.
 */
#include "core/processors.h"

#include <gmock/gmock.h>

#include <sched.h>

#include <atomic>
#include <stdexcept>
#include <vector>

namespace quintor {
namespace {

TEST(Processors, CountsThoseThatTheAffinityLeaves)
{
    cpu_set_t all;
    ASSERT_EQ(sched_getaffinity(0, sizeof all, &all), 0);
    EXPECT_EQ(CountUsableProcessors(), static_cast<unsigned>(CPU_COUNT(&all)));

    cpu_set_t one;
    CPU_ZERO(&one);
    // Takes the first processor that is allowed, since number 0 need not be among them.
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
        if (CPU_ISSET(cpu, &all)) {
            CPU_SET(cpu, &one);
            break;
        }
    ASSERT_EQ(sched_setaffinity(0, sizeof one, &one), 0);
    EXPECT_EQ(CountUsableProcessors(), 1U);
    // Gives the thread its processors back, so that later tests are not confined to one.
    ASSERT_EQ(sched_setaffinity(0, sizeof all, &all), 0);
}

TEST(Processors, RunEveryTaskOnceAndPassOnAFailure)
{
    for (const unsigned workers : {0U, 1U, 3U, 64U}) {
        // Atomic, because several threads may be counting at once; each starts at zero.
        std::vector<std::atomic<int>> runs(200);
        RunInParallel(static_cast<int>(runs.size()), workers, [&](int task) { ++runs[task]; });
        for (const std::atomic<int>& count : runs)
            ASSERT_EQ(count, 1) << workers << " workers";

        std::atomic<int> begun = 0;
        EXPECT_THROW(RunInParallel(1000, workers,
                                   [&](int task) {
                                       ++begun;
                                       if (task == 10)
                                           throw std::runtime_error("task 10");
                                   }),
                     std::runtime_error);
        // Without helpers the tasks run in order, so 0 to 10 make 11. With more workers the number
        // begun depends on timing.
        if (workers <= 1) {
            EXPECT_EQ(begun, 11) << "the tasks after the failure are skipped";
        }
    }
    RunInParallel(0, 4, [](int) { FAIL(); });
}

} // namespace
} // namespace quintor
