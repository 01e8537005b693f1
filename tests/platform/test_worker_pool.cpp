#include <gtest/gtest.h>
#include <sched.h>

#include <algorithm>

#include "platform/WorkerPool.h"

namespace {

// The process's own share of the cores sizes the pool: on one core (taskset,
// a container's share) every job runs on the caller, with no helper.
TEST(WorkerPool, DefaultThreadsLeaveOneOfTheProcessCoresToTheCaller) {
    cpu_set_t all;
    ASSERT_EQ(sched_getaffinity(0, sizeof all, &all), 0);
    cpu_set_t one;
    CPU_ZERO(&one);
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
        if (CPU_ISSET(cpu, &all)) {
            CPU_SET(cpu, &one);
            break;
        }
    }
    ASSERT_EQ(sched_setaffinity(0, sizeof one, &one), 0);
    const unsigned onOneCore = WorkerPool::DefaultThreads();
    ASSERT_EQ(sched_setaffinity(0, sizeof all, &all), 0);
    EXPECT_EQ(onOneCore, 0u);
    const int cores = CPU_COUNT(&all);
    EXPECT_EQ(WorkerPool::DefaultThreads(), static_cast<unsigned>(std::min(cores - 1, 31)));
}

}  // namespace
