#pragma once
// The phone's "UI thread", played by one worker thread: the ad SDK bridge posts its
// work here, and it runs in the order it was posted. Results travel back to game
// code through a MainThreadQueue.
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace engine {

class UiThread {
public:
    UiThread();
    // Stops (see Stop). Must not run on the worker itself.
    ~UiThread();
    UiThread(const UiThread&) = delete;
    UiThread& operator=(const UiThread&) = delete;

    // Queues work; false (with a warning) once the thread is stopping.
    bool RunOnUiThread(std::function<void()> work);
    // Runs what is already queued, then ends the worker and joins it. Called from
    // the worker itself it only asks it to end after the current item.
    void Stop();
    // True on the worker thread.
    bool IsCurrent() const;

private:
    void Run();

    std::mutex mutex_;
    std::condition_variable cv_;
    std::deque<std::function<void()>> queue_;
    bool stopping_ = false;
    std::thread worker_;
};

}  // namespace engine
