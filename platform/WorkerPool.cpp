#include "platform/WorkerPool.h"

#include <QThread>
#include <algorithm>
#include <utility>

WorkerPool::WorkerPool(unsigned threads) {
    for (unsigned i = 0; i < threads; ++i) threads_.emplace_back([this] { Work(); });
}

WorkerPool::~WorkerPool() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    for (std::thread& t : threads_) t.join();
}

unsigned WorkerPool::DefaultThreads() {
    // The cores this process may run on (taskset, a container's share), not all the machine has.
    const int cores = QThread::idealThreadCount();
    return cores > 1 ? std::min(static_cast<unsigned>(cores) - 1, 31u) : 0u;
}

void WorkerPool::Drain(std::unique_lock<std::mutex>& lock) {
    while (jobs_ && next_ < jobs_->size()) {
        const std::function<void()>& job = (*jobs_)[next_++];
        ++running_;
        lock.unlock();
        try {
            job();
        } catch (...) {
            lock.lock();
            if (!error_) error_ = std::current_exception();
            lock.unlock();
        }
        lock.lock();
        --running_;
    }
    if (jobs_ && next_ >= jobs_->size() && running_ == 0) done_.notify_all();
}

void WorkerPool::Work() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || (jobs_ && next_ < jobs_->size()); });
        if (stopping_) return;
        Drain(lock);
    }
}

void WorkerPool::Run(const std::vector<std::function<void()>>& jobs) {
    std::unique_lock<std::mutex> lock(mutex_);
    jobs_ = &jobs;
    next_ = 0;
    error_ = nullptr;
    wake_.notify_all();
    Drain(lock);
    done_.wait(lock, [&] { return next_ >= jobs.size() && running_ == 0; });
    jobs_ = nullptr;
    if (error_) std::rethrow_exception(std::exchange(error_, nullptr));
}
