#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>

#include "platform/WorkerPool.h"

namespace {

TEST(WorkerPool, RunsEveryJobOfABatchOnAnyNumberOfHelpers) {
    for (unsigned helpers : {0u, 1u, 3u, 8u}) {
        WorkerPool pool(helpers);
        std::vector<std::atomic<int>> runs(50);
        std::vector<std::function<void()>> jobs;
        jobs.reserve(runs.size());
        for (size_t i = 0; i < runs.size(); ++i) jobs.push_back([&runs, i] { ++runs[i]; });
        pool.Run(jobs);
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
        std::atomic<bool> release = helpers == 0;
        std::future<int> slow = pool.Start([&] {
            while (!release) std::this_thread::yield();
            return 7;
        });
        std::atomic<int> inner = 0;
        std::vector<std::function<void()>> innerJobs(6, [&inner] { ++inner; });
        std::vector<std::function<void()>> outer(3, [&] { pool.Run(innerJobs); });
        pool.Run(outer);
        EXPECT_EQ(inner, 18) << helpers;
        release = true;
        EXPECT_EQ(slow.get(), 7) << helpers;
    }
}

TEST(WorkerPool, StartedJobsGiveTheirResultOrErrorAndAreWaitedForAtTheEnd) {
    std::atomic<int> finished = 0;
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
    EXPECT_EQ(finished, 4);
    EXPECT_THROW(failed.get(), std::logic_error);
}

}  // namespace
