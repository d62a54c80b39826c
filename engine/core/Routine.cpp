/*
 * Steps coroutines through a scheduler that polls their waits. Each entry holds a stack of handles
 * with the started routine at the bottom and the innermost child on top, and only the top is
 * resumed. A suspended step leaves its wait in its promise; ResumeFrame and ResumeEndOfFrame test
 * it with Ready and continue it with Advance. Because a step can start or stop routines, itself
 * included, Discard may only mark an entry, and Compact erases entries once no pass is under way.
 */
#include "engine/core/Routine.h"

#include <algorithm>
#include <limits>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace engine {

namespace detail {
void SetWait(Routine::Handle h, WaitKind kind, double seconds, std::function<bool()> until) {
    auto& p = h.promise();
    p.wait = kind;
    p.frameSet = Time::frameCount();
    p.until = std::move(until);
    // Remembers whether the wait began inside the end-of-frame pass, so that Ready does not resume
    // it again in that same frame.
    p.setAtEndOfFrame = Runtime::HasCurrent() && Runtime::Current().routines().inEndOfFrame();
    // Seconds counts on the game clock and SecondsRealtime on the real one; each deadline must be
    // compared with its own clock in Ready.
    if (kind == WaitKind::Seconds) p.resumeAt = Time::timeAsDouble() + seconds;
    if (kind == WaitKind::SecondsRealtime) p.resumeAt = Time::realtimeSinceStartupAsDouble() + seconds;
}
}  // namespace detail

// Only records the child. Advance sees the Child wait after the parent suspends and pushes the
// child onto the stack.
void Routine::ChildAwaiter::await_suspend(Handle parent) noexcept {
    parent.promise().wait = WaitKind::Child;
    parent.promise().child = child;
}

RoutineScheduler::~RoutineScheduler() { Clear(); }

Coroutine RoutineScheduler::Start(Behaviour* owner, Routine routine) {
    if (!routine.valid()) return {};
    auto entry = std::make_unique<Entry>();
    entry->id = nextId_++;
    entry->owner = owner;
    // The token tells whether the owner still exists without touching the pointer, which may
    // dangle later.
    if (owner) entry->life = owner->LifeToken();
    entry->stack.push_back(routine.Release());
    // The entry lives on the heap, so this reference stays valid even if the first step starts
    // more routines and entries_ reallocates.
    Entry& e = *entry;
    entries_.push_back(std::move(entry));
    Advance(e);  // the first step runs at once
    Coroutine handle{e.id};
    // A routine that finished or was stopped in its first step gets an empty handle, as there is
    // nothing left to stop.
    if (e.stack.empty() || e.stopped) {
        Discard(e);
        if (passDepth_ == 0) Compact();
        return {};
    }
    return handle;
}

void RoutineScheduler::Advance(Entry& e) {
    e.running = true;
    while (!e.stack.empty() && !e.stopped) {
        auto h = e.stack.back();
        // Clears the old wait so that a finished one is not mistaken for a new one after the step.
        h.promise().wait = WaitKind::None;
        h.resume();
        if (h.done()) {
            if (auto error = h.promise().error) {
                try {
                    std::rethrow_exception(error);
                } catch (const std::exception& ex) {
                    Log::Errorf("routine failed: ", ex.what());
                } catch (...) {
                    Log::Error("routine failed");
                }
                // A failing step ends the whole routine, as an uncaught error would.
                h.destroy();
                e.stack.pop_back();
                // Parents do not get to catch a child's error: the Discard after the loop destroys
                // them unresumed.
                e.stopped = true;
                break;
            }
            h.destroy();
            e.stack.pop_back();
            continue;  // the parent carries on at once
        }
        if (h.promise().wait == WaitKind::Child) {
            // From here on the stack is responsible for destroying the child.
            auto child = std::exchange(h.promise().child, {});
            e.stack.push_back(child);
            continue;  // the child's first step runs at once
        }
        break;
    }
    e.running = false;
    // Covers a stop requested from inside the step, when Discard could only set the flag because
    // the coroutine was running.
    if (e.stopped) Discard(e);
}

void RoutineScheduler::Discard(Entry& e) {
    e.stopped = true;
    if (e.running) return;  // destroyed when its current step returns
    // Children are destroyed before the parents that await them.
    while (!e.stack.empty()) {
        e.stack.back().destroy();
        e.stack.pop_back();
    }
}

bool RoutineScheduler::Ready(Entry& e, bool endOfFrame) {
    if (e.stopped || e.stack.empty()) return false;
    // The token is tested first so that a dead owner is never dereferenced. An inactive game
    // object ends its routines for good rather than pausing them.
    if (e.owner && (e.life.expired() || e.owner->IsDestroyed() || !e.owner->gameObject()->activeInHierarchy())) {
        Discard(e);
        return false;
    }
    auto& p = e.stack.back().promise();
    int frame = Time::frameCount();
    // A wait set earlier in the frame is due in this frame's pass; one set during the pass needs a
    // later frame number.
    if (endOfFrame) return p.wait == WaitKind::EndOfFrame && (!p.setAtEndOfFrame || frame > p.frameSet);
    if (p.wait == WaitKind::EndOfFrame) return false;
    // No wait ends in the frame that set it, so even a wait of zero seconds costs one frame.
    if (frame <= p.frameSet) return false;
    switch (p.wait) {
        case WaitKind::None:
        case WaitKind::NextFrame: return true;
        // The small tolerance keeps a rounding error in the sum from delaying the routine by a
        // frame.
        case WaitKind::Seconds: return Time::timeAsDouble() >= p.resumeAt - 1e-9;
        case WaitKind::SecondsRealtime: return Time::realtimeSinceStartupAsDouble() >= p.resumeAt - 1e-9;
        case WaitKind::Until:
            try {
                // An empty condition counts as met.
                return !p.until || p.until();
            } catch (const std::exception& ex) {
                Log::Errorf("routine wait condition failed: ", ex.what());
                Discard(e);
                return false;
            }
        default: return false;
    }
}

void RoutineScheduler::ResumeFrame() {
    passDepth_++;
    size_t n = entries_.size();  // routines started during this pass wait for the next frame
    // Uses indices because a step can grow entries_. Nothing is erased meanwhile, as passDepth_
    // holds back Compact.
    for (size_t i = 0; i < n; i++) {
        Entry& e = *entries_[i];
        if (Ready(e, false)) Advance(e);
    }
    passDepth_--;
    if (passDepth_ == 0) Compact();
}

void RoutineScheduler::ResumeEndOfFrame() {
    passDepth_++;
    inEndOfFrame_ = true;
    size_t n = entries_.size();
    for (size_t i = 0; i < n; i++) {
        Entry& e = *entries_[i];
        if (Ready(e, true)) Advance(e);
    }
    inEndOfFrame_ = false;
    passDepth_--;
    if (passDepth_ == 0) Compact();
}

void RoutineScheduler::Stop(Coroutine routine) {
    for (auto& e : entries_)
        if (e->id == routine.id) Discard(*e);
    // During a pass the entry stays in place, since erasing it would shift the indices the pass is
    // using.
    if (passDepth_ == 0) Compact();
}

// A null owner matches the routines that were started without one.
void RoutineScheduler::StopAll(const Behaviour* owner) {
    for (auto& e : entries_)
        if (e->owner == owner) Discard(*e);
    if (passDepth_ == 0) Compact();
}

bool RoutineScheduler::IsRunning(Coroutine routine) const {
    for (auto& e : entries_)
        if (e->id == routine.id) return !e->stopped && !e->stack.empty();
    return false;
}

// Gives the real time until a timed wait is due: 0 if some routine must be polled every frame,
// infinity if nothing is waiting on a running clock.
double RoutineScheduler::SecondsUntilDue() const {
    double soonest = std::numeric_limits<double>::infinity();
    for (const auto& e : entries_) {
        if (e->stopped || e->stack.empty()) continue;
        const auto& p = e->stack.back().promise();
        switch (p.wait) {
            case WaitKind::Seconds: {
                float scale = Time::timeScale();
                // Game time is converted to real time: 3 seconds left at a scale of 0.5 take 6.
                // With the clock stopped the wait cannot come due, so it is ignored.
                if (scale > 0) soonest = std::min(soonest, std::max(0.0, (p.resumeAt - Time::timeAsDouble()) / scale));
                break;
            }
            case WaitKind::SecondsRealtime:
                soonest = std::min(soonest, std::max(0.0, p.resumeAt - Time::realtimeSinceStartupAsDouble()));
                break;
            case WaitKind::Child: break;  // the child, on the stack's top, says
            default: return 0;
        }
    }
    return soonest;
}

size_t RoutineScheduler::count() const {
    return std::count_if(entries_.begin(), entries_.end(),
                         [](const auto& e) { return !e->stopped && !e->stack.empty(); });
}

void RoutineScheduler::Compact() {
    // Running entries stay even when stopped, because Advance further up the call stack still
    // refers to them.
    std::erase_if(entries_, [](const auto& e) { return !e->running && (e->stopped || e->stack.empty()); });
}

void RoutineScheduler::Clear() {
    for (auto& e : entries_) {
        // Makes Discard destroy the coroutines now instead of deferring, as the entries go right
        // after. Clear must therefore not be called from inside a routine's step.
        e->running = false;
        Discard(*e);
    }
    entries_.clear();
}

}  // namespace engine
