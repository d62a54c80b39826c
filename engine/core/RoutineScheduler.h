#pragma once
// Internal: the runtime's list of running routines.
#include <memory>
#include <vector>

#include "engine/core/Routine.h"

namespace engine {

class Behaviour;

class RoutineScheduler {
public:
    ~RoutineScheduler();
    Coroutine Start(Behaviour* owner, Routine routine);
    void Stop(Coroutine routine);
    void StopAll(const Behaviour* owner);
    bool IsRunning(Coroutine routine) const;
    // Resumes every routine whose wait is over (after the behaviours' Update).
    void ResumeFrame();
    // Resumes routines waiting for the end of the frame.
    void ResumeEndOfFrame();
    void Clear();
    bool inEndOfFrame() const { return inEndOfFrame_; }
    size_t count() const;
    // Seconds of real time until some routine may go on: 0 when one waits for a frame or a
    // condition, infinity when none runs.
    double SecondsUntilDue() const;

private:
    struct Entry {
        uint64_t id = 0;
        const Behaviour* owner = nullptr;
        std::weak_ptr<void> life;
        std::vector<Routine::Handle> stack;  // innermost child last
        bool running = false;
        bool stopped = false;
    };
    void Advance(Entry& entry);
    bool Ready(Entry& entry, bool endOfFrame);
    void Discard(Entry& entry);
    void Compact();

    std::vector<std::unique_ptr<Entry>> entries_;
    uint64_t nextId_ = 1;
    bool inEndOfFrame_ = false;
    int passDepth_ = 0;
};

}  // namespace engine
