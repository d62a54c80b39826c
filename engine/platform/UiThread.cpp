#include "engine/platform/UiThread.h"

#include <pthread.h>

#include <exception>

#include "engine/core/Log.h"

namespace engine {

UiThread::UiThread() : worker_([this] { Run(); }) {}

UiThread::~UiThread() {
    Stop();
    if (worker_.joinable()) {
        // Destroyed from its own work item: the thread cannot join itself.
        Log::Error("UiThread: destroyed from its own thread");
        worker_.detach();
    }
}

bool UiThread::RunOnUiThread(std::function<void()> work) {
    {
        std::lock_guard lock(mutex_);
        if (stopping_) {
            Log::Warning("UiThread: stopped; work dropped");
            return false;
        }
        queue_.push_back(std::move(work));
    }
    cv_.notify_one();
    return true;
}

void UiThread::Stop() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    cv_.notify_one();
    if (worker_.joinable() && !IsCurrent()) worker_.join();
}

bool UiThread::IsCurrent() const {
    return std::this_thread::get_id() == worker_.get_id();
}

void UiThread::Run() {
    pthread_setname_np(pthread_self(), "ui-thread");
    for (;;) {
        std::function<void()> work;
        {
            std::unique_lock lock(mutex_);
            cv_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            if (queue_.empty()) return;  // stopping, and everything queued has run
            work = std::move(queue_.front());
            queue_.pop_front();
        }
        // One failing item must not take the thread, and every later item, down.
        try {
            work();
        } catch (const std::exception& e) {
            Log::Errorf("UiThread: work failed: ", e.what());
        } catch (...) {
            Log::Error("UiThread: work failed");
        }
    }
}

}  // namespace engine
