#include "engine/platform/ManualResetEvent.h"

namespace engine {

void ManualResetEvent::Set() {
    // Notify under the lock: a waiter that owns the event may destroy it as soon as it
    // sees set_, which it cannot before we let go of the mutex.
    std::lock_guard lock(mutex_);
    set_ = true;
    cv_.notify_all();
}

void ManualResetEvent::Reset() {
    std::lock_guard lock(mutex_);
    set_ = false;
}

bool ManualResetEvent::IsSet() const {
    std::lock_guard lock(mutex_);
    return set_;
}

void ManualResetEvent::Wait() {
    std::unique_lock lock(mutex_);
    cv_.wait(lock, [this] { return set_; });
}

bool ManualResetEvent::WaitFor(std::chrono::milliseconds timeout) {
    std::unique_lock lock(mutex_);
    return cv_.wait_for(lock, timeout, [this] { return set_; });
}

}  // namespace engine
