#pragma once
// Tweens: values animated over time by the tween manager (DOTween), one step per frame.
// Handles are shared pointers, so an owner can keep its tween and ask IsPlaying() after
// the tween finished or was killed: a dead tween stays a valid object that reports
// inactive. Settings return the same handle, so they chain:
//     DOTween::To(get, set, 1.0f, 0.3f)->SetEase(Ease::OutBack)->SetDelay(0.1f)->OnComplete(done);
#include <functional>
#include <limits>
#include <memory>
#include <string_view>

#include "engine/core/Time.h"
#include "engine/tween/Ease.h"

namespace engine {

class Object;
class Tween;
class Sequence;
using TweenPtr = std::shared_ptr<Tween>;
using SequencePtr = std::shared_ptr<Sequence>;
using TweenCallback = std::function<void()>;

enum class LoopType {
    Restart,      // every loop starts over from the start value
    Yoyo,         // every other loop runs backwards
    Incremental,  // every loop continues from where the previous ended
};

class Tween : public std::enable_shared_from_this<Tween> {
public:
    virtual ~Tween();
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    // Settings (meant before the tween starts).
    TweenPtr SetEase(Ease ease);
    TweenPtr SetEase(Ease ease, float overshootOrAmplitude);
    TweenPtr SetEase(Ease ease, float amplitude, float period);
    TweenPtr SetDelay(float seconds);
    // loops: -1 = forever; the delay runs once, before the first loop.
    TweenPtr SetLoops(int loops, LoopType type = LoopType::Restart);
    // true: real time (runs while the game is paused by timeScale 0); false: game time.
    TweenPtr SetUpdate(bool unscaledTime);
    // The end value becomes an offset from the value read at start.
    TweenPtr SetRelative(bool relative = true);
    // Binds the tween to an object: DOTween::Kill(object) finds it, and it dies silently
    // (no callbacks) once the object is destroyed.
    TweenPtr SetTarget(const Object* target);
    // Same, for an owner known only by its life token.
    TweenPtr SetTarget(std::weak_ptr<void> lifeToken);
    // false keeps the tween alive after it completes, so it can be restarted.
    TweenPtr SetAutoKill(bool autoKill);
    // Background motion (a slow fade of a sparkle): it asks the window for frames only at
    // the ambient rate (or the given one), not at the full frame rate.
    TweenPtr SetAmbient(bool ambient = true);
    TweenPtr SetAmbient(int frameRate);
    bool isAmbient() const { return ambient_; }
    // Frames a second an ambient tween asks for.
    int ambientFrameRate() const { return ambientRate_; }
    // Animates from the end value to the current one; reads the current value at once.
    TweenPtr From(bool relative = false);
    TweenPtr OnStart(TweenCallback cb);
    TweenPtr OnUpdate(TweenCallback cb);
    TweenPtr OnStepComplete(TweenCallback cb);
    TweenPtr OnComplete(TweenCallback cb);
    TweenPtr OnKill(TweenCallback cb);

    // Control.
    // Stops the tween where it is; with complete=true it first jumps to the end (OnComplete runs).
    void Kill(bool complete = false);
    // Jumps to the end, firing what lies on the way (sequence callbacks, OnComplete).
    // Does nothing for infinite loops.
    void Complete();
    void Pause();
    void Play();
    // Back to the start (values included) and playing.
    void Restart(bool includeDelay = true);
    // Jumps to `seconds` after the delay (loops included) without callbacks; reaching the
    // end completes the tween as Complete() does.
    void Goto(float seconds, bool andPlay = false);

    bool IsActive() const { return active_; }
    // Active, not paused and not complete (the delay counts as playing).
    bool IsPlaying() const;
    bool IsComplete() const { return complete_; }
    // Seconds run after the delay; with includeLoops=false, inside the current loop.
    float Elapsed(bool includeLoops = true) const;
    // One loop, or all loops (infinity for infinite loops).
    float Duration(bool includeLoops = true) const;
    float Delay() const { return delay_; }
    int Loops() const { return loops_; }
    int CompletedLoops() const;
    bool IsNested() const { return !parent_.expired(); }
    const void* Target() const { return targetId_; }
    // The engine object set as the target, if one was.
    const Object* TargetObject() const { return targetObject_; }

protected:
    friend class Sequence;
    friend class DOTween;
    friend struct TweenManager;

    explicit Tween(float duration);

    // The value tweens (Tweener) read their start values here; a sequence locks itself.
    virtual void Startup() {}
    // Shows the state `pos` seconds into loop `loop` (pos may equal the loop's duration).
    virtual void ApplyLoop(int loop, double pos, bool callbacks) = 0;
    // Called when a loop starts over from its beginning, or after a rewind.
    virtual void OnLoopRestart() {}
    virtual void MakeFrom() {}
    virtual void KillChildren(bool callbacks) { (void)callbacks; }
    // Drops getters, setters and callbacks once dead, so captured owners are let go.
    virtual void ReleaseResources() { ReleaseCallbacks(); }
    virtual Ease DefaultEase() const { return kDefaultEase; }

    Ease EffectiveEase() const { return ease_ == Ease::Unset ? DefaultEase() : ease_; }
    float EaseValue(float t) const { return Evaluate(EffectiveEase(), t, overshoot_, period_); }
    double FullDuration() const;
    // Delay plus all loops: the time a sequence reserves for this tween.
    double Span() const { return delay_ + FullDuration(); }
    bool TargetDead() const;

    // Frame step of a top-level tween.
    void Advance(float dt);
    // Drives a nested tween from its sequence: `local` counts from its insertion point.
    void RenderNested(double local, bool callbacks);
    // Moves to `to` seconds after the delay. callbacks=false is a jump (rewind, Goto).
    void MoveTo(double to, bool callbacks);
    bool EnsureStarted(bool callbacks);
    void Fire(const TweenCallback& cb, std::string_view what);
    void KillInternal(bool callbacks);
    void KillSilently() { KillInternal(false); }
    void AfterComplete();
    void ReleaseCallbacks();

    template <typename Self>
    std::shared_ptr<Self> SelfAs() {
        return std::static_pointer_cast<Self>(shared_from_this());
    }

    float duration_ = 0;
    float delay_ = 0;
    int loops_ = 1;
    LoopType loopType_ = LoopType::Restart;
    Ease ease_ = Ease::Unset;
    float overshoot_ = kDefaultOvershoot;
    float period_ = 0;
    bool unscaled_ = false;
    bool relative_ = false;
    bool autoKill_ = true;
    bool ambient_ = false;
    int ambientRate_ = Time::kAmbientFrameRate;

    const void* targetId_ = nullptr;
    const Object* targetObject_ = nullptr;
    std::weak_ptr<void> targetToken_;
    bool hasTarget_ = false;

    TweenCallback onStart_, onUpdate_, onStepComplete_, onComplete_, onKill_;

    std::weak_ptr<Tween> parent_;
    bool active_ = true;
    bool playing_ = true;
    bool startupDone_ = false;
    bool startFired_ = false;
    bool rendered_ = false;
    bool complete_ = false;
    float delayElapsed_ = 0;
    double elapsed_ = 0;  // after the delay; double so endless loops keep their precision
    int loopIndex_ = 0;
};

// A tween of one value between a start read at startup and an end value. Subclasses
// supply how the value is read, interpolated and written.
class Tweener : public Tween {
protected:
    explicit Tweener(float duration) : Tween(duration) {}

    // Reads the start value and settles the end value (relative_ applies here).
    virtual void ReadStart() = 0;
    // Exchanges start and end (From()).
    virtual void SwapEnds() = 0;
    // Writes the value at eased progress `progress`: exactly 0 or 1 at the ends, and
    // possibly beyond them in between (Back, Elastic);
    // `increments` loops of change are added for incremental loops.
    virtual void Write(float progress, int increments) = 0;
    virtual void ReleaseAccessors() = 0;

    void Startup() final { ReadStart(); }
    void ApplyLoop(int loop, double pos, bool callbacks) final;
    void MakeFrom() final;
    void ReleaseResources() final {
        ReleaseCallbacks();
        ReleaseAccessors();
    }
};

}  // namespace engine
