#pragma once
// Work posted from any thread, run on the main thread when the main loop calls
// Drain() once per frame. This is how callbacks from the UI thread and other
// workers reach game code, which is not thread safe.
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>

namespace engine {

class MainThreadQueue {
public:
    void Post(std::function<void()> work);
    // Runs, in posting order, the work queued before the call; work posted while
    // draining waits for the next frame, so a callback that reposts cannot stall
    // the frame. Returns how many items ran.
    size_t Drain();
    size_t Pending() const;
    // Drops queued work unrun (a test starting over).
    void Clear();

private:
    mutable std::mutex mutex_;
    std::deque<std::function<void()>> queue_;
};

}  // namespace engine
