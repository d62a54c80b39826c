/*
 * Runs posted tasks in queue order on threads started as needed; one mutex guards the queue, the
 * running count and the stop flag.
 */
#include "engine/res/RasterPool.h"

#include <algorithm>

namespace engine {

RasterPool::RasterPool(int threads) : threads_(std::max(1, threads)) {}

RasterPool::~RasterPool() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
        tasks_.clear();
    }
    wake_.notify_all();
    for (std::thread& t : workers_) t.join();
}

void RasterPool::Post(std::function<void()> task) {
    {
        std::lock_guard lock(mutex_);
        tasks_.push_back(std::move(task));
        // Starts a thread only when queued and running tasks outnumber the workers: a second Post
        // reuses a first worker that has gone idle.
        if (workers_.size() < static_cast<size_t>(threads_) && workers_.size() < tasks_.size() + running_)
            workers_.emplace_back([this] { Work(); });
    }
    wake_.notify_one();
}

size_t RasterPool::busy() const {
    std::lock_guard lock(mutex_);
    return tasks_.size() + running_;
}

void RasterPool::Work() {
    std::unique_lock lock(mutex_);
    while (true) {
        wake_.wait(lock, [this] { return stop_ || !tasks_.empty(); });
        if (stop_) return;
        std::function<void()> task = std::move(tasks_.front());
        tasks_.pop_front();
        running_++;
        // Unlocked while the task runs, so Post and busy need not wait for it.
        lock.unlock();
        task();
        lock.lock();
        running_--;
    }
}

}  // namespace engine
