/*
 * Takes a tween from its settings through playback to its death. The manager's step enters through
 * Advance, which uses up the delay first, while a parent sequence enters through RenderNested;
 * both hand a time without the delay to MoveTo. MoveTo splits that time into a loop and a
 * position, has ApplyLoop show it, and fires the callbacks. Callbacks, getters and setters may
 * kill or restart the tween while it is moving, so active_ and elapsed_ are checked again after
 * they run. A finished tween then dies through AfterComplete and KillInternal, unless it is nested
 * or auto-kill is off.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/tween/TweenManager.h"

namespace engine {
namespace {

// Loops a single frame may step through one by one (so sequence callbacks fire in order);
// beyond that the rest is jumped over.
constexpr int kMaxLoopsPerStep = 1000;

}  // namespace

Tween::Tween(float duration) : duration_(std::max(0.0f, duration)) {}

Tween::~Tween() = default;

TweenPtr Tween::SetEase(Ease ease) {
    ease_ = ease;
    return shared_from_this();
}

TweenPtr Tween::SetEase(Ease ease, float overshootOrAmplitude) {
    ease_ = ease;
    overshoot_ = overshootOrAmplitude;
    return shared_from_this();
}

TweenPtr Tween::SetEase(Ease ease, float amplitude, float period) {
    ease_ = ease;
    overshoot_ = amplitude;
    period_ = period;
    return shared_from_this();
}

TweenPtr Tween::SetDelay(float seconds) {
    delay_ = std::max(0.0f, seconds);
    return shared_from_this();
}

// Any negative count is stored as -1, meaning endless, and 0 becomes 1, so the rest of the code
// sees either -1 or at least one loop.
TweenPtr Tween::SetLoops(int loops, LoopType type) {
    if (loops < 0) {
        loops_ = -1;
    } else {
        loops_ = std::max(1, loops);
    }
    loopType_ = type;
    return shared_from_this();
}

TweenPtr Tween::SetAmbient(bool ambient) {
    ambient_ = ambient;
    ambientRate_ = Time::kAmbientFrameRate;
    return shared_from_this();
}

TweenPtr Tween::SetAmbient(int frameRate) {
    ambient_ = true;
    ambientRate_ = std::max(1, frameRate);
    return shared_from_this();
}

TweenPtr Tween::SetUpdate(bool unscaledTime) {
    unscaled_ = unscaledTime;
    return shared_from_this();
}

TweenPtr Tween::SetRelative(bool relative) {
    relative_ = relative;
    return shared_from_this();
}

// A null target unbinds the tween, so it no longer dies with any object.
TweenPtr Tween::SetTarget(const Object* target) {
    targetId_ = target;
    targetObject_ = target;
    hasTarget_ = target != nullptr;
    targetToken_ = target ? target->LifeToken() : std::weak_ptr<void>{};
    return shared_from_this();
}

TweenPtr Tween::SetTarget(std::weak_ptr<void> lifeToken) {
    auto locked = lifeToken.lock();
    targetId_ = locked.get();
    targetObject_ = nullptr;
    // Set even when the token has already expired: such a tween counts as bound to something dead
    // and is killed silently at its next step.
    hasTarget_ = true;
    targetToken_ = std::move(lifeToken);
    return shared_from_this();
}

TweenPtr Tween::SetAutoKill(bool autoKill) {
    autoKill_ = autoKill;
    return shared_from_this();
}

TweenPtr Tween::From(bool relative) {
    if (startupDone_) {
        Log::Warning("tween: From() after the tween started is ignored");
        return shared_from_this();
    }
    // Passing false leaves an earlier SetRelative(true) in force.
    if (relative) relative_ = true;
    if (TargetDead()) {
        KillSilently();
        return shared_from_this();
    }
    MakeFrom();
    return shared_from_this();
}

TweenPtr Tween::OnStart(TweenCallback cb) {
    onStart_ = std::move(cb);
    return shared_from_this();
}

TweenPtr Tween::OnUpdate(TweenCallback cb) {
    onUpdate_ = std::move(cb);
    return shared_from_this();
}

TweenPtr Tween::OnStepComplete(TweenCallback cb) {
    onStepComplete_ = std::move(cb);
    return shared_from_this();
}

TweenPtr Tween::OnComplete(TweenCallback cb) {
    onComplete_ = std::move(cb);
    return shared_from_this();
}

TweenPtr Tween::OnKill(TweenCallback cb) {
    onKill_ = std::move(cb);
    return shared_from_this();
}

// A nested tween follows its parent's state; its own playing_ flag is not consulted.
bool Tween::IsPlaying() const {
    if (!active_ || complete_) return false;
    if (auto parent = parent_.lock()) return parent->IsPlaying();
    return playing_;
}

float Tween::Elapsed(bool includeLoops) const {
    if (includeLoops || duration_ <= 0) return static_cast<float>(elapsed_);
    // Once complete, loopIndex_ still names the last loop, so the full length is returned
    // directly.
    if (complete_) return duration_;
    return static_cast<float>(elapsed_ - static_cast<double>(loopIndex_) * duration_);
}

float Tween::Duration(bool includeLoops) const {
    return includeLoops ? static_cast<float>(FullDuration()) : duration_;
}

int Tween::CompletedLoops() const {
    return complete_ ? std::max(loops_, loopIndex_ + 1) : loopIndex_;
}

double Tween::FullDuration() const {
    // An endless tween of zero length gets 0 rather than infinity, so it finishes on its first
    // move.
    if (loops_ < 0) return duration_ > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    return static_cast<double>(duration_) * loops_;
}

bool Tween::TargetDead() const {
    if (!hasTarget_) return false;
    // The token covers a target whose memory is gone; IsDestroyed covers one that was destroyed
    // but is still held by someone.
    if (targetToken_.expired()) return true;
    return targetObject_ && targetObject_->IsDestroyed();
}

void Tween::Fire(const TweenCallback& cb, std::string_view what) {
    if (!cb) return;
    // While a callback runs, dead tweens are not released (it may be one of theirs).
    TweenManager::Busy busy;
    // An exception from a callback ends here in the log, so one failing callback does not stop the
    // tween.
    try {
        cb();
    } catch (const std::exception& e) {
        Log::Errorf("tween ", what, " callback failed: ", e.what());
    } catch (...) {
        Log::Errorf("tween ", what, " callback failed");
    }
}

bool Tween::EnsureStarted(bool callbacks) {
    if (!active_) return false;
    if (TargetDead()) {
        KillSilently();
        return false;
    }
    if (!startupDone_) {
        startupDone_ = true;
        Startup();
    }
    // Kept apart from startupDone_ because From or a silent Goto can start the tween without
    // callbacks; OnStart then fires on the first move that has them.
    if (callbacks && !startFired_) {
        startFired_ = true;
        Fire(onStart_, "OnStart");
    }
    return active_;
}

// Shows the tween at `to` seconds, counted over all loops and without the delay. With a duration
// of 0.5 and 3 loops, 1.2 is loop 2 at 0.2, while 1.5 is loop 2 at 0.5, the end of the last loop
// rather than the start of a fourth.
void Tween::MoveTo(double to, bool callbacks) {
    // Getters, setters and callbacks run below; keep dead tweens' closures alive meanwhile.
    TweenManager::Busy busy;
    if (!EnsureStarted(callbacks)) return;
    const double full = FullDuration();
    to = std::clamp(to, 0.0, full);

    int toLoop = 0;
    double toPos = 0;
    if (duration_ <= 0) {
        // Nothing to wait for: a zero-length tween shows its end at once.
        toLoop = std::max(0, loops_ - 1);
        toPos = 0;
    } else if (to >= full) {
        toLoop = loops_ - 1;
        toPos = duration_;
    } else {
        toLoop = static_cast<int>(std::floor(to / duration_));
        toPos = to - static_cast<double>(toLoop) * duration_;
    }

    // The rendered_ test lets a first move to time 0 count as forward play, although elapsed_ is
    // already 0.
    if (callbacks && (to > elapsed_ || !rendered_)) {
        // Played forward: finish every loop passed on the way, so callbacks fire in order.
        int stepped = 0;
        while (loopIndex_ < toLoop) {
            ApplyLoop(loopIndex_, duration_, true);
            if (!active_) return;
            Fire(onStepComplete_, "OnStepComplete");
            if (!active_) return;
            loopIndex_ = ++stepped > kMaxLoopsPerStep ? toLoop : loopIndex_ + 1;
            // A yoyo loop begins where the previous one ended, so it needs no rewind.
            if (loopType_ != LoopType::Yoyo) OnLoopRestart();
        }
        ApplyLoop(toLoop, duration_ <= 0 ? 0.0 : toPos, true);
    } else {
        // Backward or silent moves jump straight to the target loop, without OnStepComplete for
        // the loops in between.
        bool restartLoop = toLoop != loopIndex_ && loopType_ != LoopType::Yoyo;
        loopIndex_ = toLoop;
        if (restartLoop) OnLoopRestart();
        ApplyLoop(toLoop, toPos, false);
    }
    if (!active_) return;
    loopIndex_ = toLoop;
    elapsed_ = to;
    rendered_ = true;
    if (callbacks) {
        Fire(onUpdate_, "OnUpdate");
        if (!active_) return;
    }
    // Restart() or Kill() from a callback above may have changed where the tween is.
    if (elapsed_ != to) return;
    if (to >= full) {
        // Completion fires once; moving back before the end clears complete_, so it can fire
        // again.
        if (!complete_) {
            complete_ = true;
            if (callbacks) {
                Fire(onStepComplete_, "OnStepComplete");
                // OnStepComplete may have killed or restarted the tween, and then it has not
                // completed after all.
                if (active_ && complete_) Fire(onComplete_, "OnComplete");
            }
        }
    } else {
        complete_ = false;
    }
}

void Tween::Advance(float dt) {
    if (!active_ || !playing_ || complete_) return;
    // A tween that has not started yet still goes on with a zero step, so one without a delay
    // shows its first value even while time is frozen.
    if (dt <= 0 && startupDone_) return;  // a frozen frame (timeScale 0) changes nothing
    if (TargetDead()) {
        KillSilently();
        return;
    }
    if (delayElapsed_ < delay_) {
        delayElapsed_ += dt;
        if (delayElapsed_ < delay_) return;
        // Time left over from the delay goes into the tween: with a delay of 0.5, 0.48 already
        // waited and a step of 0.05, it moves by 0.03.
        dt = delayElapsed_ - delay_;
        delayElapsed_ = delay_;
    }
    MoveTo(elapsed_ + dt, true);
    AfterComplete();
}

void Tween::RenderNested(double local, bool callbacks) {
    if (!active_) return;
    if (TargetDead()) {
        KillSilently();
        return;
    }
    // Once started, a time inside the delay shows position 0 instead, which lets a rewinding
    // sequence put the start value back.
    if (local < delay_ && !startupDone_) return;  // still in its own delay, not started yet
    MoveTo(std::max(0.0, local - delay_), callbacks);
}

void Tween::AfterComplete() {
    // A nested tween stays alive after completing because its sequence may show it again, in
    // another loop or after a rewind.
    if (active_ && complete_ && autoKill_ && parent_.expired()) KillInternal(true);
}

void Tween::KillInternal(bool callbacks) {
    if (!active_) return;
    // Cleared before any callback runs, so a Kill from inside OnKill returns at once and OnKill
    // fires only once.
    active_ = false;
    playing_ = false;
    KillChildren(callbacks);
    if (callbacks) Fire(onKill_, "OnKill");
}

// Callbacks may hold a handle to this very tween; dropping them breaks that cycle so it can be
// freed.
void Tween::ReleaseCallbacks() {
    onStart_ = nullptr;
    onUpdate_ = nullptr;
    onStepComplete_ = nullptr;
    onComplete_ = nullptr;
    onKill_ = nullptr;
}

void Tween::Kill(bool complete) {
    if (!active_) return;
    // An endless tween has no end to jump to, so it is killed where it stands.
    if (complete && loops_ >= 0) {
        Complete();
        if (!active_) return;
    }
    KillInternal(true);
}

void Tween::Complete() {
    if (!active_ || loops_ < 0) return;
    if (IsNested()) {
        Log::Warning("tween: Complete() on a tween inside a sequence is ignored");
        return;
    }
    delayElapsed_ = delay_;
    MoveTo(FullDuration(), true);
    AfterComplete();
}

void Tween::Pause() {
    playing_ = false;
}

void Tween::Play() {
    if (active_) playing_ = true;
}

void Tween::Restart(bool includeDelay) {
    if (!active_) return;
    if (IsNested()) {
        Log::Warning("tween: Restart() on a tween inside a sequence is ignored");
        return;
    }
    if (rendered_) MoveTo(0, false);
    if (!active_) return;
    // MoveTo rewinds only when the loop changes, so a restart within the first loop needs this
    // call.
    OnLoopRestart();
    elapsed_ = 0;
    loopIndex_ = 0;
    complete_ = false;
    delayElapsed_ = includeDelay ? 0 : delay_;
    playing_ = true;
}

void Tween::Goto(float seconds, bool andPlay) {
    if (!active_) return;
    if (IsNested()) {
        Log::Warning("tween: Goto() on a tween inside a sequence is ignored");
        return;
    }
    // A jump to the end or beyond fires the completion callbacks, unlike a jump to an earlier
    // time, which is silent.
    if (seconds >= FullDuration()) {
        Complete();
        return;
    }
    delayElapsed_ = delay_;
    MoveTo(std::max(0.0f, seconds), false);
    playing_ = andPlay;
}

void Tweener::ApplyLoop(int loop, double pos, bool callbacks) {
    (void)callbacks;
    float t = duration_ > 0 ? static_cast<float>(pos / duration_) : 1.0f;
    // Odd yoyo loops mirror the time before easing, so the way back retraces the same curve: a
    // quarter into loop 1 gives t = 0.75.
    if (loopType_ == LoopType::Yoyo && loop % 2 == 1) t = 1 - t;
    int increments = loopType_ == LoopType::Incremental ? loop : 0;
    Write(EaseValue(t), increments);
}

void Tweener::MakeFrom() {
    TweenManager::Busy busy;
    // Marks the start as read, so EnsureStarted skips Startup and the swapped ends are kept. The
    // start value is therefore read now, not after the delay.
    startupDone_ = true;
    ReadStart();
    SwapEnds();
    // Shows the from value at once, even while a delay is still to run.
    Write(0, 0);
}

}  // namespace engine
