#include "platform/WorkerPool.h"

#include <QThread>
#include <algorithm>
#include <utility>

namespace tarvelin {

// A batch's jobs are taken one by one, by its caller and by helpers, which
// each find a ticket for it among the tasks; a ticket that comes after the
// last job was taken does nothing. Only the jobs taken read the caller's list.
struct WorkerPool::Batch {
    const std::vector<std::function<void()>>* jobs = nullptr;
    size_t size = 0;
    size_t next = 0, ended = 0;
    std::exception_ptr error;
};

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

void WorkerPool::Enqueue(std::function<void()> task) {
    if (threads_.empty()) return task();
    {
        std::lock_guard<std::mutex> lock(mutex_);
        tasks_.push_back(std::move(task));
    }
    wake_.notify_one();
}

void WorkerPool::Work() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        // Started jobs are finished before the helpers end.
        wake_.wait(lock, [this] { return stopping_ || !tasks_.empty(); });
        if (tasks_.empty()) return;
        std::function<void()> task = std::move(tasks_.front());
        tasks_.pop_front();
        lock.unlock();
        task();
        task = nullptr;  // what it holds goes before the lock is taken again
        lock.lock();
    }
}

void WorkerPool::Take(Batch& batch) {
    std::unique_lock<std::mutex> lock(mutex_);
    while (batch.next < batch.size) {
        const size_t i = batch.next++;
        lock.unlock();
        try {
            (*batch.jobs)[i]();
        } catch (...) {
            lock.lock();
            if (!batch.error) batch.error = std::current_exception();
            lock.unlock();
        }
        lock.lock();
        if (++batch.ended == batch.size) done_.notify_all();
    }
}

void WorkerPool::Run(const std::vector<std::function<void()>>& jobs) {
    if (jobs.empty()) return;
    auto batch = std::make_shared<Batch>();
    batch->jobs = &jobs;
    batch->size = jobs.size();
    const size_t helpers = std::min(threads_.size(), jobs.size() - 1);
    if (helpers > 0) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            for (size_t i = 0; i < helpers; ++i) tasks_.push_back([this, batch] { Take(*batch); });
        }
        wake_.notify_all();
    }
    Take(*batch);
    std::unique_lock<std::mutex> lock(mutex_);
    done_.wait(lock, [&] { return batch->ended == batch->size; });
    if (batch->error) std::rethrow_exception(batch->error);
}

}  // namespace tarvelin
