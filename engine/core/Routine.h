#pragma once
// Step routines: C++20 coroutines owned by a behaviour.
//
//   Routine Blink() { image->SetEnabled(false); co_await WaitForSeconds(0.5f); image->SetEnabled(true); }
//   StartCoroutine(Blink());
//
// Starting a routine runs its first step at once, up to its first wait; later steps run on
// later frames, after the behaviours' Update. A routine ends with its owner: when the owner
// is destroyed or its object deactivated, the routine is dropped at its current wait.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

class Behaviour;

enum class WaitKind { None, NextFrame, Seconds, SecondsRealtime, EndOfFrame, Until, Child };

class Routine {
public:
    struct promise_type {
        WaitKind wait = WaitKind::None;
        double resumeAt = 0;
        int frameSet = 0;
        bool setAtEndOfFrame = false;
        std::function<bool()> until;
        std::coroutine_handle<promise_type> child;
        std::exception_ptr error;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    Handle Release() { return std::exchange(handle_, {}); }
    bool valid() const { return static_cast<bool>(handle_); }

    // `co_await Child()` runs the child (its first step at once) and resumes when it ends.
    struct ChildAwaiter {
        Handle child;
        bool await_ready() const noexcept { return !child; }
        void await_suspend(Handle parent) noexcept;
        void await_resume() const noexcept {}
    };
    ChildAwaiter operator co_await() && { return ChildAwaiter{Release()}; }

private:
    Handle handle_;
};

// What StartCoroutine returns; false when nothing runs.
struct Coroutine {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const Coroutine&) const = default;
};

namespace detail {
void SetWait(Routine::Handle h, WaitKind kind, double seconds, std::function<bool()> until);
}

// Waits in game time (scaled by Time::timeScale).
struct WaitForSeconds {
    float seconds;
    explicit WaitForSeconds(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { detail::SetWait(h, WaitKind::Seconds, seconds, {}); }
    void await_resume() const noexcept {}
};

// Waits in real time (ignores Time::timeScale).
struct WaitForSecondsRealtime {
    float seconds;
    explicit WaitForSecondsRealtime(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { detail::SetWait(h, WaitKind::SecondsRealtime, seconds, {}); }
    void await_resume() const noexcept {}
};

// Resumes on the next frame, after the behaviours' Update.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { detail::SetWait(h, WaitKind::NextFrame, 0, {}); }
    void await_resume() const noexcept {}
};

// Resumes at the end of this frame, after drawing.
struct WaitForEndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { detail::SetWait(h, WaitKind::EndOfFrame, 0, {}); }
    void await_resume() const noexcept {}
};

// Checks the condition once per frame, from the next frame on.
// With GCC 12, a temporary awaiter whose condition captures an owning value (a shared_ptr)
// may release that capture twice when the routine is dropped mid-wait; name the awaiter
// (`WaitUntil ready(...); co_await ready;`) in that case.
struct WaitUntil {
    std::function<bool()> condition;
    explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) { detail::SetWait(h, WaitKind::Until, 0, std::move(condition)); }
    void await_resume() const noexcept {}
};

struct WaitWhile {
    std::function<bool()> condition;
    explicit WaitWhile(std::function<bool()> c) : condition(std::move(c)) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) {
        auto c = std::move(condition);
        detail::SetWait(h, WaitKind::Until, 0, [c] { return !c(); });
    }
    void await_resume() const noexcept {}
};

}  // namespace engine
