#pragma once
// The tween manager. The engine steps it once per frame (TweenService, after the
// behaviours' Update); a tween created during that step starts on the next frame.
// Without a runtime (plain tests), call DOTween::Update yourself; with one, do not
// (the tweens would be stepped twice a frame).
#include <concepts>
#include <functional>
#include <memory>
#include <type_traits>

#include "engine/core/Math.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

namespace engine {

template <typename T>
concept TweenableValue = std::same_as<T, float> || std::same_as<T, int> || std::same_as<T, Vector2> ||
    std::same_as<T, Vector3> || std::same_as<T, Color>;

class DOTween {
public:
    template <typename T>
    using Getter = std::function<T()>;
    template <typename T>
    using Setter = std::function<void(T)>;

    // Tweens whatever the getter reads and the setter writes towards endValue. The getter
    // is read when the tween starts (after its delay). The value type is what the getter
    // returns, so To(getFloat, setFloat, 1, 0.5f) is a float tween, not an int one.
    template <typename G, typename S, typename V>
    requires TweenableValue<std::decay_t<std::invoke_result_t<G&>>>
    static TweenPtr To(G getter, S setter, V endValue, float duration) {
        using T = std::decay_t<std::invoke_result_t<G&>>;
        return To<T>(Getter<T>(std::move(getter)), Setter<T>(std::move(setter)), static_cast<T>(endValue),
                     duration);
    }
    // The same with the type named: To<float>(get, set, 1, 0.5f).
    template <TweenableValue T>
    static TweenPtr To(std::type_identity_t<Getter<T>> getter, std::type_identity_t<Setter<T>> setter,
                       std::type_identity_t<T> endValue, float duration);

    static SequencePtr Sequence();

    // Hands a tween built by a custom Tweener to the manager.
    static void Add(const TweenPtr& tween);

    // Kills the top-level tweens bound to target; returns how many.
    static int Kill(const Object* target, bool complete = false);
    static int Kill(const std::weak_ptr<void>& lifeToken, bool complete = false);
    static int KillAll(bool complete = false);
    static int Pause(const Object* target);
    static int Play(const Object* target);
    static int Complete(const Object* target);
    // True while a tween bound to target is alive (and, if asked, playing).
    static bool IsTweening(const Object* target, bool alsoCheckIfIsPlaying = false);
    static int TotalActiveTweens();
    static int TotalPlayingTweens();

    // Advances every tween by one frame: game-time tweens by deltaTime, real-time ones by
    // unscaledDeltaTime.
    static void Update(float deltaTime, float unscaledDeltaTime);
    // Drops every tween without callbacks (teardown and tests).
    static void Clear();
};

class DOVirtual {
public:
    // Calls cb once after `delay` seconds (real time when ignoreTimeScale).
    static TweenPtr DelayedCall(float delay, TweenCallback cb, bool ignoreTimeScale = false);
    // Calls cb every frame with a value going from `from` to `to`.
    static TweenPtr Float(float from, float to, float duration, std::function<void(float)> cb);
};

}  // namespace engine
