/*
 * Creates tweens, steps them once per update and disposes of the dead ones. A new tween waits in
 * the manager's added list, joins the stepped list at the start of the next TweenManager::Update
 * and is advanced there with scaled or unscaled time. ValueTweener turns the resulting progress
 * into a value for its setter. Tweens that went inactive are swept by Compact into a graveyard,
 * and their resources are released only once no update or callback is in flight. The static
 * DOTween and DOVirtual calls all work on the current run's single manager.
 */
#include "engine/tween/DOTween.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenService.h"

namespace engine {
namespace {

float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}
// Rounds to the nearest int, halves away from zero: 0 to 10 at 0.25 gives 2.5, written as 3. The
// sum is done in double because a float cannot hold every int above 16777216.
int Lerp(int a, int b, float t) {
    return static_cast<int>(std::lround(a + (b - a) * static_cast<double>(t)));
}
Vector2 Lerp(Vector2 a, Vector2 b, float t) {
    return Vector2::LerpUnclamped(a, b, t);
}
Vector3 Lerp(Vector3 a, Vector3 b, float t) {
    return Vector3::LerpUnclamped(a, b, t);
}
Color Lerp(Color a, Color b, float t) {
    return Color::LerpUnclamped(a, b, t);
}

template <typename T>
T Add(T a, T b) {
    return a + b;
}
Color Add(Color a, Color b) {
    return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a};
}
template <typename T>
T Sub(T a, T b) {
    return a - b;
}
Color Sub(Color a, Color b) {
    return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a};
}
template <typename T>
T Times(T a, int n) {
    return a * static_cast<float>(n);
}
// Keeps int tweens in integer arithmetic; the template above would go through float and lose low
// digits of large values.
int Times(int a, int n) {
    return a * n;
}
Color Times(Color a, int n) {
    return {a.r * n, a.g * n, a.b * n, a.a * n};
}

// Tweens one value of type T between start_ and end_. target_ keeps the end value as the caller
// gave it, so ReadStart can work out both ends afresh.
template <typename T>
class ValueTweener final : public Tweener {
public:
    ValueTweener(DOTween::Getter<T> getter, DOTween::Setter<T> setter, T endValue, float duration)
        : Tweener(duration), get_(std::move(getter)), set_(std::move(setter)), target_(endValue) {}

protected:
    void ReadStart() override {
        start_ = get_ ? get_() : T{};
        // A relative target is an offset: start 3 with target 2 ends at 5, while an absolute
        // target 2 ends at 2.
        end_ = relative_ ? Add(start_, target_) : target_;
    }
    void SwapEnds() override { std::swap(start_, end_); }
    // Each increment shifts both ends by the full start-to-end distance. From 2 to 5 with 2
    // increments the step is 6, so the range becomes 8 to 11 and progress 0.5 writes 9.5.
    void Write(float progress, int increments) override {
        if (!set_) return;
        T a = start_, b = end_;
        if (increments != 0) {
            T step = Times(Sub(end_, start_), increments);
            a = Add(a, step);
            b = Add(b, step);
        }
        // The ends are written as given, never as a + (b - a) * 1. Overshooting eases go
        // past 0 and 1 mid-way, so only the exact ends snap.
        set_(progress == 0 ? a : progress == 1 ? b : Lerp(a, b, progress));
    }
    // Drops whatever the two functions captured. Write returns at once afterwards, because set_ is
    // empty.
    void ReleaseAccessors() override {
        get_ = nullptr;
        set_ = nullptr;
    }

private:
    DOTween::Getter<T> get_;
    DOTween::Setter<T> set_;
    T target_{}, start_{}, end_{};
};

}  // namespace

// ---- the manager ----

// The run's tweens; asking for them also brings up the service that steps them.
TweenManager& TweenManager::Get() { return Runtime::Current().Service<TweenService>().manager; }

// Only queues the tween, so a callback that creates one during Update does not change the list
// being stepped.
void TweenManager::Add(const TweenPtr& tween) { added.push_back(tween); }

void TweenManager::Update(float deltaTime, float unscaledDeltaTime) {
    // While this count is above zero, Compact collects dead tweens but does not release them.
    updating++;
    tweens.insert(tweens.end(), added.begin(), added.end());
    added.clear();
    // A snapshot: callbacks may create tweens (they wait for the next frame) or kill them.
    std::vector<TweenPtr> step = tweens;
    for (auto& t : step) {
        // An earlier callback in this same step may have killed this tween or put it in a
        // sequence, and the snapshot still lists it.
        if (!t->IsActive() || t->IsNested()) continue;
        // One throwing tween is killed on its own; the rest of the snapshot still gets its step.
        try {
            t->Advance(t->unscaled_ ? unscaledDeltaTime : deltaTime);
        } catch (const std::exception& e) {
            Log::Errorf("tween step failed, tween killed: ", e.what());
            t->KillSilently();
        } catch (...) {
            Log::Error("tween step failed, tween killed");
            t->KillSilently();
        }
    }
    // Must come before Compact, which would otherwise put off the release.
    updating--;
    Compact();
}

// Takes inactive and nested tweens off both lists. Inactive ones go through the graveyard, since
// releasing a tween while its own setter or callback runs would destroy the function being
// executed.
void TweenManager::Compact() {
    std::vector<TweenPtr> dead;
    auto sweep = [&](std::vector<TweenPtr>& list) {
        std::erase_if(list, [&](const TweenPtr& t) {
            if (!t->IsActive()) {
                dead.push_back(t);
                return true;
            }
            return t->IsNested();  // its sequence owns it now
        });
    };
    sweep(tweens);
    sweep(added);
    graveyard.insert(graveyard.end(), dead.begin(), dead.end());
    if (updating > 0 || firing > 0) return;
    // Swapped into a local list first, so that captured objects destroyed by the release can reach
    // the manager without disturbing this loop.
    std::vector<TweenPtr> release;
    release.swap(graveyard);
    for (auto& t : release) t->ReleaseResources();
}

// Empties both lists before killing, so the loop runs over a private copy. When called from inside
// an update, the release waits for the Compact at that update's end.
void TweenManager::Clear() {
    std::vector<TweenPtr> all;
    all.swap(tweens);
    all.insert(all.end(), added.begin(), added.end());
    added.clear();
    for (auto& t : all) t->KillSilently();
    graveyard.insert(graveyard.end(), all.begin(), all.end());
    Compact();
}

// ---- DOTween ----

template <TweenableValue T>
TweenPtr DOTween::To(std::type_identity_t<Getter<T>> getter, std::type_identity_t<Setter<T>> setter,
                     std::type_identity_t<T> endValue, float duration) {
    // Tested before the moves below, which leave both functions in an unspecified state.
    bool usable = getter && setter;
    auto tween = std::make_shared<ValueTweener<T>>(std::move(getter), std::move(setter), endValue, duration);
    Add(tween);
    // The caller still gets a non-null, killed tween, so chained calls have an object to work on.
    if (!usable) {
        Log::Error("DOTween::To needs a getter and a setter; the tween is killed");
        tween->Kill();
    }
    return tween;
}

// The template's body lives in this source file, so another value type needs its own line here or
// it fails to link.
template TweenPtr DOTween::To<float>(Getter<float>, Setter<float>, float, float);
template TweenPtr DOTween::To<int>(Getter<int>, Setter<int>, int, float);
template TweenPtr DOTween::To<Vector2>(Getter<Vector2>, Setter<Vector2>, Vector2, float);
template TweenPtr DOTween::To<Vector3>(Getter<Vector3>, Setter<Vector3>, Vector3, float);
template TweenPtr DOTween::To<Color>(Getter<Color>, Setter<Color>, Color, float);

SequencePtr DOTween::Sequence() {
    // Qualified because the plain name Sequence means this member function here.
    auto sequence = std::make_shared<engine::Sequence>();
    Add(sequence);
    return sequence;
}

void DOTween::Add(const TweenPtr& tween) {
    if (tween) TweenManager::Get().Add(tween);
}

int DOTween::Kill(const Object* target, bool complete) {
    // Without this, null would match tweens whose Target() is null.
    if (!target) return 0;
    int n = 0;
    const void* id = target;
    TweenManager::Get().ForEachTopLevel([&](const TweenPtr& t) {
        if (t->Target() != id) return;
        t->Kill(complete);
        n++;
    });
    return n;
}

int DOTween::Kill(const std::weak_ptr<void>& lifeToken, bool complete) {
    // The lock is held to the end, so the address compared cannot be reused by another object
    // meanwhile. An expired token kills nothing and returns 0.
    auto locked = lifeToken.lock();
    if (!locked) return 0;
    int n = 0;
    const void* id = locked.get();
    TweenManager::Get().ForEachTopLevel([&](const TweenPtr& t) {
        if (t->Target() != id) return;
        t->Kill(complete);
        n++;
    });
    return n;
}

int DOTween::KillAll(bool complete) {
    int n = 0;
    TweenManager::Get().ForEachTopLevel([&](const TweenPtr& t) {
        t->Kill(complete);
        n++;
    });
    return n;
}

int DOTween::Pause(const Object* target) {
    int n = 0;
    const void* id = target;
    TweenManager::Get().ForEachTopLevel([&](const TweenPtr& t) {
        if (!target || t->Target() != id) return;
        t->Pause();
        n++;
    });
    return n;
}

int DOTween::Play(const Object* target) {
    int n = 0;
    const void* id = target;
    TweenManager::Get().ForEachTopLevel([&](const TweenPtr& t) {
        if (!target || t->Target() != id) return;
        t->Play();
        n++;
    });
    return n;
}

int DOTween::Complete(const Object* target) {
    int n = 0;
    const void* id = target;
    TweenManager::Get().ForEachTopLevel([&](const TweenPtr& t) {
        if (!target || t->Target() != id) return;
        t->Complete();
        n++;
    });
    return n;
}

bool DOTween::IsTweening(const Object* target, bool alsoCheckIfIsPlaying) {
    if (!target) return false;
    const void* id = target;
    auto& m = TweenManager::Get();
    // Looks in added too, so a tween counts from its creation, before its first update.
    for (auto* list : {&m.tweens, &m.added})
        for (auto& t : *list)
            if (t->IsActive() && !t->IsNested() && t->Target() == id &&
                (!alsoCheckIfIsPlaying || t->IsPlaying()))
                return true;
    return false;
}

// Nested tweens are left out: a sequence holding three of them counts as one.
int DOTween::TotalActiveTweens() {
    int n = 0;
    auto& m = TweenManager::Get();
    for (auto* list : {&m.tweens, &m.added})
        for (auto& t : *list)
            if (t->IsActive() && !t->IsNested()) n++;
    return n;
}

int DOTween::TotalPlayingTweens() {
    int n = 0;
    auto& m = TweenManager::Get();
    for (auto* list : {&m.tweens, &m.added})
        for (auto& t : *list)
            if (t->IsPlaying() && !t->IsNested()) n++;
    return n;
}

void DOTween::Update(float deltaTime, float unscaledDeltaTime) {
    TweenManager::Get().Update(deltaTime, unscaledDeltaTime);
}

void DOTween::Clear() {
    TweenManager::Get().Clear();
}

// ---- DOVirtual ----

TweenPtr DOVirtual::DelayedCall(float delay, TweenCallback cb, bool ignoreTimeScale) {
    auto s = DOTween::Sequence();
    // The interval is appended first, so the callback sits at its end and runs once the delay has
    // passed.
    s->AppendInterval(delay)->AppendCallback(std::move(cb))->SetUpdate(ignoreTimeScale);
    return s;
}

// The getter returns the fixed from value. The setter handed to To is the wrapping lambda, which
// is never empty, so an empty cb still gives a tween that runs its full duration.
TweenPtr DOVirtual::Float(float from, float to, float duration, std::function<void(float)> cb) {
    return DOTween::To<float>([from] { return from; },
                              [cb = std::move(cb)](float v) {
                                  if (cb) cb(v);
                              },
                              to, duration);
}

}  // namespace engine
