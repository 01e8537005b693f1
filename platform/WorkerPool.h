#pragma once

// The program's one set of helper threads for its background work: a batch
// of jobs that the caller waits for (the bands of a render, the grids of an
// index), and jobs started alone that the caller does not wait for (a map's
// layers while the splash shows, the street lists). The caller of a batch
// takes part in it; a job started alone runs on a helper, or at once on the
// caller when there are none.

#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <thread>
#include <type_traits>
#include <vector>

namespace tarvelin {

class WorkerPool {
  public:
    // `threads` helpers besides the caller; 0 runs every job on the caller.
    explicit WorkerPool(unsigned threads);
    // Waits for every job started, then ends the helpers.
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    // Runs every job and returns once all have ended. An exception a job
    // throws is thrown here after the others have ended. May be called from
    // a job of the pool's own.
    void Run(const std::vector<std::function<void()>>& jobs);

    // Runs `job` away from the caller and returns at once; the future holds
    // its result, or what it threw, once it has ended.
    template <class Job>
    std::future<std::invoke_result_t<Job&>> Start(Job job) {
        using Result = std::invoke_result_t<Job&>;
        auto task = std::make_shared<std::packaged_task<Result()>>(std::move(job));
        std::future<Result> result = task->get_future();
        Enqueue([task] { (*task)(); });
        return result;
    }

    unsigned Threads() const { return static_cast<unsigned>(threads_.size()); }
    // Helpers for the cores the process may run on, leaving one to the caller.
    static unsigned DefaultThreads();

  private:
    struct Batch;
    // Runs a task on a helper, or at once without helpers.
    void Enqueue(std::function<void()> task);
    void Work();
    // Takes and runs jobs of the batch until none is left to take.
    void Take(Batch& batch);

    std::vector<std::thread> threads_;
    std::mutex mutex_;
    std::condition_variable wake_, done_;
    std::deque<std::function<void()>> tasks_;
    bool stopping_ = false;
};

}  // namespace tarvelin
