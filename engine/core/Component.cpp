/*
 * Implements the parts of a behaviour that depend on its object and the Runtime: switching it on
 * and off with paired OnEnable and OnDisable calls, and running routines through the Runtime's
 * scheduler with the behaviour as their owner. Invoke is built on the same routines, so
 * StopAllCoroutines ends pending invokes too, while CancelInvoke ends only those.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Runtime.h"

namespace engine {

Transform* Component::transform() const { return gameObject_ ? gameObject_->transform() : nullptr; }

Behaviour::~Behaviour() {
    if (Runtime::HasCurrent()) {
        // Routines are stopped first so that none is left with a destroyed owner.
        Runtime::Current().routines().StopAll(this);
        Runtime::Current().UnregisterBehaviour(this);
    }
}

bool Behaviour::isActiveAndEnabled() const {
    return enabled_ && !IsDestroyed() && gameObject() && gameObject()->activeInHierarchy();
}

void Behaviour::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // On an inactive object or before Awake only the flag changes; no hook runs.
    if (!gameObject() || !gameObject()->activeInHierarchy() || !awoken_) return;
    if (enabled && !enabledCalled_) {
        // Set before the hook, so a SetEnabled(false) made inside OnEnable still gets its
        // OnDisable. A throwing hook leaves the flag as set.
        enabledCalled_ = true;
        try {
            OnEnable();
        } catch (const std::exception& e) {
            Log::Errorf(name(), " OnEnable failed: ", e.what());
        }
    } else if (!enabled && enabledCalled_) {
        enabledCalled_ = false;
        try {
            OnDisable();
        } catch (const std::exception& e) {
            Log::Errorf(name(), " OnDisable failed: ", e.what());
        }
    }
}

// Refused with an empty handle while the object is inactive; a disabled behaviour on an active
// object may still start one.
Coroutine Behaviour::StartCoroutine(Routine routine) {
    if (IsDestroyed() || !gameObject() || !gameObject()->activeInHierarchy()) {
        Log::Warningf("coroutine not started: ", gameObject() ? gameObject()->name() : std::string("?"),
                      " is inactive");
        return {};
    }
    return Runtime::Current().routines().Start(this, std::move(routine));
}

void Behaviour::StopCoroutine(Coroutine routine) {
    if (routine) Runtime::Current().routines().Stop(routine);
}

void Behaviour::StopAllCoroutines() { Runtime::Current().routines().StopAll(this); }

bool Behaviour::IsRunning(Coroutine routine) const {
    return routine && Runtime::Current().routines().IsRunning(routine);
}

namespace {
// fn is taken by value so that it lives in the coroutine's frame across the delay.
Routine InvokeAfter(std::function<void()> fn, float delay) {
    co_await WaitForSeconds(delay);
    fn();
}
}  // namespace

void Behaviour::Invoke(std::function<void()> fn, float delay) {
    // Drops finished handles first, so the list does not grow with every call.
    std::erase_if(invokes_, [this](Coroutine c) { return !IsRunning(c); });
    if (auto c = StartCoroutine(InvokeAfter(std::move(fn), delay))) invokes_.push_back(c);
}

void Behaviour::CancelInvoke() {
    for (auto c : invokes_) StopCoroutine(c);
    invokes_.clear();
}

}  // namespace engine
