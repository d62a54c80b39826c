#pragma once
// A gate threads wait on until someone opens it, and which stays open until Reset,
// like the .NET event of the same name. Synchronous queries to the UI thread block
// on one until the answer is in.
#include <chrono>
#include <condition_variable>
#include <mutex>

namespace engine {

class ManualResetEvent {
public:
    explicit ManualResetEvent(bool initiallySet = false) : set_(initiallySet) {}

    // Opens the gate and wakes every waiter. Touches nothing of the event once a waiter
    // can have returned, so the waiter may destroy it right after Wait.
    void Set();
    void Reset();
    bool IsSet() const;
    void Wait();
    // False when the time ran out before the event was set.
    bool WaitFor(std::chrono::milliseconds timeout);

private:
    mutable std::mutex mutex_;
    std::condition_variable cv_;
    bool set_;
};

}  // namespace engine
