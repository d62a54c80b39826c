#pragma once
// RasterPool: a few worker threads that turn sprites into pixels away from the frame.
//
// Tasks are plain functions that read a sprite's (unchanging) source and write a buffer
// of their own; nothing here touches SDL's renderer, which stays on the main thread. The
// threads start with the first task and sleep on a condition variable while there is
// nothing to do, so an idle game wakes nobody. Destroying the pool drops the tasks not
// begun and waits for the ones running.
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

class RasterPool {
public:
    explicit RasterPool(int threads = 2);
    ~RasterPool();
    RasterPool(const RasterPool&) = delete;
    RasterPool& operator=(const RasterPool&) = delete;

    void Post(std::function<void()> task);
    // Tasks queued or running.
    size_t busy() const;

private:
    void Work();

    int threads_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> tasks_;
    size_t running_ = 0;
    bool stop_ = false;
    std::vector<std::thread> workers_;
};

}  // namespace engine
