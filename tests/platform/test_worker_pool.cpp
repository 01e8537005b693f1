/*
 * Exercises a pool in which the thread that calls Run works alongside the helpers, so that even a
 * pool of no helpers finishes its batches. Run returns when the whole batch has ended, while Start
 * hands back a future for a single job. The jobs count their runs in atomics, since several
 * threads may raise them at once.
 */
#include <gtest/gtest.h>
#include <sched.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>

#include "platform/WorkerPool.h"

using namespace tarvelin;

namespace {

// The process's own share of the cores sizes the pool: on one core (taskset,
// a container's share) every job runs on the caller, with no helper.
TEST(WorkerPool, DefaultThreadsLeaveOneOfTheProcessCoresToTheCaller) {
    // Kept for the whole test: it is both the mask to restore and the source of the expected
    // count.
    cpu_set_t all;
    ASSERT_EQ(sched_getaffinity(0, sizeof all, &all), 0);
    cpu_set_t one;
    CPU_ZERO(&one);
    // Picks the first core the process may use, as core 0 may be outside its share.
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
        if (CPU_ISSET(cpu, &all)) {
            CPU_SET(cpu, &one);
            break;
        }
    }
    ASSERT_EQ(sched_setaffinity(0, sizeof one, &one), 0);
    const unsigned onOneCore = WorkerPool::DefaultThreads();
    // Restored before any expectation is checked, so that later tests don't run confined to one
    // core.
    ASSERT_EQ(sched_setaffinity(0, sizeof all, &all), 0);
    EXPECT_EQ(onOneCore, 0u);
    const int cores = CPU_COUNT(&all);
    // One core is left to the caller and helpers stop at 31: 8 cores give 7, 64 cores give 31.
    EXPECT_EQ(WorkerPool::DefaultThreads(), static_cast<unsigned>(std::min(cores - 1, 31)));
}

TEST(WorkerPool, RunsEveryJobOfABatchOnAnyNumberOfHelpers) {
    for (unsigned helpers : {0u, 1u, 3u, 8u}) {
        WorkerPool pool(helpers);
        // Sized at once because atomics can't be moved, which rules out growing the vector.
        std::vector<std::atomic<int>> runs(50);
        std::vector<std::function<void()>> jobs;
        jobs.reserve(runs.size());
        for (size_t i = 0; i < runs.size(); ++i) jobs.push_back([&runs, i] { ++runs[i]; });
        pool.Run(jobs);
        // Running the same list again shows that the pool can be reused and leaves the jobs
        // intact; each counter must reach 2.
        pool.Run(jobs);
        for (size_t i = 0; i < runs.size(); ++i) EXPECT_EQ(runs[i], 2) << helpers << " job " << i;
    }
}

TEST(WorkerPool, AJobsErrorIsThrownOnceTheOthersHaveEnded) {
    WorkerPool pool(3);
    std::atomic<int> ended = 0;
    std::vector<std::function<void()>> jobs;
    jobs.reserve(12);
    for (int i = 0; i < 12; ++i)
        jobs.push_back([&ended, i] {
            // Job 5 throws at once while the others sleep, so Run has to hold the error back until
            // the remaining 11 have counted themselves.
            if (i == 5) throw std::runtime_error("five");
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            ++ended;
        });
    EXPECT_THROW(pool.Run(jobs), std::runtime_error);
    EXPECT_EQ(ended, 11);
}

// A batch run from a job of the pool, and batches beside a long job
// started alone, all finish.
TEST(WorkerPool, BatchesInsideJobsAndBesideStartedOnes) {
    for (unsigned helpers : {0u, 1u, 4u}) {
        WorkerPool pool(helpers);
        // With no helper the slow job falls to the calling thread, where it would spin for ever
        // waiting for a release that comes further down. It therefore starts out released.
        std::atomic<bool> release = helpers == 0;
        std::future<int> slow = pool.Start([&] {
            while (!release) std::this_thread::yield();
            return 7;
        });
        std::atomic<int> inner = 0;
        std::vector<std::function<void()>> innerJobs(6, [&inner] { ++inner; });
        // Three outer jobs each run six inner ones, 18 in all. With one helper, the slow job can
        // occupy it throughout, so the caller must be able to carry the nested batches alone.
        std::vector<std::function<void()>> outer(3, [&] { pool.Run(innerJobs); });
        pool.Run(outer);
        EXPECT_EQ(inner, 18) << helpers;
        // Comes after both checks on the batches, which must finish while the slow job is still
        // held.
        release = true;
        EXPECT_EQ(slow.get(), 7) << helpers;
    }
}

TEST(WorkerPool, StartedJobsGiveTheirResultOrErrorAndAreWaitedForAtTheEnd) {
    std::atomic<int> finished = 0;
    // Declared outside the block, like the counter, so that both outlive the pool and its jobs.
    std::future<void> failed;
    {
        WorkerPool pool(2);
        failed = pool.Start([]() -> void { throw std::logic_error("no"); });
        EXPECT_EQ(pool.Start([] { return std::string("lists"); }).get(), "lists");
        for (int i = 0; i < 4; ++i)
            pool.Start([&finished] {
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
                ++finished;
            });
    }
    // The futures of these four were discarded, so it is the pool's destructor that has waited for
    // them.
    EXPECT_EQ(finished, 4);
    // The error stays in the future and can still be fetched after the pool is gone.
    EXPECT_THROW(failed.get(), std::logic_error);
}

}  // namespace
