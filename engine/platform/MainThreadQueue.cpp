/*
 * Passes closures between threads through a deque guarded by a mutex, which Drain empties in one
 * swap before running anything.
 */
#include "engine/platform/MainThreadQueue.h"

#include <exception>

#include "engine/core/Log.h"

namespace engine {

void MainThreadQueue::Post(std::function<void()> work) {
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(work));
}

size_t MainThreadQueue::Drain() {
    std::deque<std::function<void()>> batch;
    {
        std::lock_guard lock(mutex_);
        // The lock is gone before the work runs, so work may call Post without deadlock.
        batch.swap(queue_);
    }
    for (auto& work : batch) {
        // A throwing item is logged, still counted, and does not stop the rest.
        try {
            work();
        } catch (const std::exception& e) {
            Log::Errorf("MainThreadQueue: work failed: ", e.what());
        } catch (...) {
            Log::Error("MainThreadQueue: work failed");
        }
    }
    return batch.size();
}

size_t MainThreadQueue::Pending() const {
    std::lock_guard lock(mutex_);
    return queue_.size();
}

void MainThreadQueue::Clear() {
    std::lock_guard lock(mutex_);
    queue_.clear();
}

}  // namespace engine
