#pragma once

// A fixed set of threads that run a batch of jobs and wait for all of them.
// The jobs of one batch run at once, each on a thread of its own or in turn;
// the caller's thread takes part.

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

class WorkerPool {
  public:
    // `threads` helpers besides the caller; 0 runs every job on the caller.
    explicit WorkerPool(unsigned threads);
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    // Runs every job and returns once all have ended. An exception a job
    // throws is thrown here after the others have ended.
    void Run(const std::vector<std::function<void()>>& jobs);

    // Helpers for the cores the process may run on, leaving one to the caller.
    static unsigned DefaultThreads();

  private:
    void Work();
    // Takes and runs jobs of the current batch until none is left.
    void Drain(std::unique_lock<std::mutex>& lock);

    std::vector<std::thread> threads_;
    std::mutex mutex_;
    std::condition_variable wake_, done_;
    const std::vector<std::function<void()>>* jobs_ = nullptr;
    size_t next_ = 0, running_ = 0;
    std::exception_ptr error_;
    bool stopping_ = false;
};
