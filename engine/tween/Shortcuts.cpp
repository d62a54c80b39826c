/*
 * Builds ready-made tweens for a Transform: moves, scales, turns, paths, punches and shakes. A
 * public function picks a Channel and calls a builder, which refuses a null transform, wraps its
 * accessors in functions, and either uses DOTween::To or creates one of the tweeners defined here
 * and registers it through Bind. Those tweeners take their start value in ReadStart and turn
 * progress into a value in Write. The accessors hold a plain Transform pointer, so the builders
 * also bind the tween to that transform as its target.
 */
#include "engine/tween/Shortcuts.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {

using Get3 = std::function<Vector3()>;
using Set3 = std::function<void(Vector3)>;

// The shortest signed turn on each axis: from 350 to 10 degrees is +20, not -340.
Vector3 DeltaAngles(Vector3 from, Vector3 to) {
    return {Mathf::DeltaAngle(from.x, to.x), Mathf::DeltaAngle(from.y, to.y),
            Mathf::DeltaAngle(from.z, to.z)};
}

// Turns Euler angles, keeping the end value and the change apart because they need not agree. In
// Fast mode from 350 to 10 the change is 20, so the halfway write is 360, yet the last write is
// the 10 that was asked for.
class RotateTweener final : public Tweener {
public:
    RotateTweener(Get3 get, Set3 set, Vector3 endValue, float duration, RotateMode mode)
        : Tweener(duration), get_(std::move(get)), set_(std::move(set)), target_(endValue), mode_(mode) {}

protected:
    void ReadStart() override {
        start_ = get_();
        end_ = relative_ ? start_ + target_ : target_;
        // A relative turn is meant as given, however large.
        change_ = (mode_ == RotateMode::Fast && !relative_) ? DeltaAngles(start_, end_) : end_ - start_;
    }
    // Negates the change instead of working it out again, so the swapped turn retraces the same
    // way round.
    void SwapEnds() override {
        std::swap(start_, end_);
        change_ = -change_;
    }
    void Write(float progress, int increments) override {
        // Writes the stored ends rather than start plus change, which could be a full turn away or
        // carry rounding.
        if (increments == 0 && progress == 1) return set_(end_);
        if (increments == 0 && progress == 0) return set_(start_);
        // Each increment adds one whole change: with a change of 90, two increments and progress
        // 0.5 give start + 225.
        set_(start_ + change_ * (progress + static_cast<float>(increments)));
    }
    // Frees the functions and what they captured. ReadStart and Write must not run afterwards,
    // since calling an empty std::function throws.
    void ReleaseAccessors() override {
        get_ = nullptr;
        set_ = nullptr;
    }

private:
    Get3 get_;
    Set3 set_;
    // target_ stays as the caller gave it; ReadStart derives the other three from it.
    Vector3 target_, start_, end_, change_;
    RotateMode mode_;
};

// Follows straight segments from the start value through the waypoints. Progress is measured along
// the total length, so a long segment takes more of the time than a short one.
class PathTweener final : public Tweener {
public:
    PathTweener(Get3 get, Set3 set, std::vector<Vector3> waypoints, float duration)
        : Tweener(duration), get_(std::move(get)), set_(std::move(set)), waypoints_(std::move(waypoints)) {}

protected:
    void ReadStart() override {
        Vector3 start = get_();
        // The start value is always the first point, so points_ is never empty after this, even
        // without waypoints.
        points_.assign(1, start);
        // Relative waypoints are offsets from the start, not from the waypoint before.
        for (Vector3 w : waypoints_) points_.push_back(relative_ ? start + w : w);
        Measure();
    }
    void SwapEnds() override {
        // The running lengths belong to the order of the points, so they must be measured again.
        std::reverse(points_.begin(), points_.end());
        Measure();
    }
    void Write(float progress, int increments) override {
        // Each increment moves the path on by the distance from its first point to its last; a
        // closed path stays in place.
        Vector3 offset = (points_.back() - points_.front()) * static_cast<float>(increments);
        set_(At(progress) + offset);
    }
    void ReleaseAccessors() override {
        get_ = nullptr;
        set_ = nullptr;
    }

private:
    // Builds running totals: segments of length 3 and 4 give 0, 3, 7. Entry i is the distance
    // travelled on reaching point i.
    void Measure() {
        lengths_.assign(1, 0.0f);
        for (size_t i = 1; i < points_.size(); i++)
            lengths_.push_back(lengths_.back() + Vector3::Distance(points_[i - 1], points_[i]));
    }
    Vector3 At(float progress) const {
        if (progress <= 0) return points_.front();
        float total = lengths_.back();
        // Progress beyond the end stays at the last point. The zero total covers a lone point or
        // points that all coincide, where there is no segment to divide by.
        if (progress >= 1 || total <= 0) return points_.back();
        float d = progress * total;
        // Finds the first point farther along than d. With totals 0, 3, 7 and progress 0.5, d is
        // 3.5, i is 2 and u is 0.5 / 4 = 0.125.
        size_t i = std::upper_bound(lengths_.begin(), lengths_.end(), d) - lengths_.begin();
        // Keeps both i - 1 and i valid, even if rounding brings d up to the total and the search
        // runs off the end.
        i = std::clamp<size_t>(i, 1, points_.size() - 1);
        float segment = lengths_[i] - lengths_[i - 1];
        float u = segment > 0 ? (d - lengths_[i - 1]) / segment : 1.0f;
        return Vector3::LerpUnclamped(points_[i - 1], points_[i], u);
    }

    Get3 get_;
    Set3 set_;
    std::vector<Vector3> waypoints_, points_;
    std::vector<float> lengths_;
};

// Offsets from the start value through key points (the first and last are zero), eased
// in and out between keys. Used by punch and shake.
class OffsetTweener final : public Tweener {
public:
    using MakeKeys = std::function<std::vector<Vector3>()>;
    OffsetTweener(Get3 get, Set3 set, MakeKeys makeKeys, float duration)
        : Tweener(duration), get_(std::move(get)), set_(std::move(set)), makeKeys_(std::move(makeKeys)) {}

protected:
    void ReadStart() override {
        start_ = get_();
        // Made when the start is read rather than when the tween is created, so a shake draws its
        // random angles at that moment.
        keys_ = makeKeys_();
    }
    void SwapEnds() override {}  // starts and ends at the same place either way
    void Write(float progress, int increments) override {
        (void)increments;
        // Both ends write the exact start value, so no offset is left behind. The size check also
        // protects the unsigned subtraction of 2 below.
        if (progress <= 0 || progress >= 1 || keys_.size() < 2) return set_(start_);
        // Keys share the time equally: with 6 keys, progress 0.5 gives x = 2.5, halfway between
        // keys 2 and 3.
        float x = progress * static_cast<float>(keys_.size() - 1);
        // The limit keeps k + 1 inside the list should rounding bring x up to the last key.
        size_t k = std::min(static_cast<size_t>(x), keys_.size() - 2);
        float u = x - static_cast<float>(k);
        // A cosine ramp, flat at both keys, so the motion slows into each turning point instead of
        // snapping.
        float w = 0.5f - 0.5f * std::cos(u * Mathf::PI);
        set_(start_ + Vector3::LerpUnclamped(keys_[k], keys_[k + 1], w));
    }
    void ReleaseAccessors() override {
        get_ = nullptr;
        set_ = nullptr;
        makeKeys_ = nullptr;
    }

private:
    Get3 get_;
    Set3 set_;
    MakeKeys makeKeys_;
    Vector3 start_;
    std::vector<Vector3> keys_;
};

// The number of stretches between keys: vibrato 10 over 0.5 s gives 5. The minimum of 2 leaves at
// least one key away from zero and keeps n - 1, a divisor in the key builders, above 0.
int Swings(int vibrato, float duration) {
    return std::max(2, static_cast<int>(static_cast<float>(std::max(0, vibrato)) * duration));
}

// Swings alternate between the punch direction and its opposite while fading. With n = 5 and
// elasticity 1 the factors are 1, -0.75, 0.5, -0.25, between a zero key at each end. Elasticity
// scales only the backward swings, so at 0 the value returns to the start without passing it.
std::vector<Vector3> PunchKeys(Vector3 punch, float duration, int vibrato, float elasticity) {
    int n = Swings(vibrato, duration);
    elasticity = Mathf::Clamp01(elasticity);
    std::vector<Vector3> keys{Vector3::zero()};
    for (int i = 1; i < n; i++) {
        float decay = static_cast<float>(n - i) / static_cast<float>(n - 1);
        keys.push_back(i % 2 == 1 ? punch * decay : punch * (-decay * elasticity));
    }
    keys.push_back(Vector3::zero());
    return keys;
}

std::vector<Vector3> ShakeKeys(Vector3 strength, float duration, int vibrato, float randomness) {
    int n = Swings(vibrato, duration);
    // Largest deviation, in degrees, from an exact reversal: 0 swings back and forth along one
    // line, 180 allows any direction.
    randomness = Mathf::Clamp(randomness, 0.0f, 180.0f);
    // Two angle streams: one steers x/y, the other z, so a z-only shake is as lively.
    float a = Random::Range(0.0f, 360.0f);
    float b = Random::Range(0.0f, 360.0f);
    std::vector<Vector3> keys{Vector3::zero()};
    for (int i = 1; i < n; i++) {
        if (i > 1) {
            // Half a turn sends each swing roughly opposite to the last, and the random part bends
            // it.
            a += 180 + Random::Range(-randomness, randomness);
            b += 180 + Random::Range(-randomness, randomness);
        }
        // Full strength at the first swing, fading evenly: with n = 5 it runs 1, 0.75, 0.5, 0.25.
        float decay = static_cast<float>(n - i) / static_cast<float>(n - 1);
        float ra = a * Mathf::Deg2Rad, rb = b * Mathf::Deg2Rad;
        keys.push_back({strength.x * std::cos(ra) * decay, strength.y * std::sin(ra) * decay,
                        strength.z * std::cos(rb) * decay});
    }
    keys.push_back(Vector3::zero());
    return keys;
}

// The transform values a shortcut can drive.
enum class Channel { Position, LocalPosition, Scale, LocalEuler, Euler };

// The returned function keeps the raw pointer and does not extend the transform's life. The
// builders check for null before coming here.
Get3 Getter(Transform* t, Channel c) {
    switch (c) {
        case Channel::Position:
            return [t] { return t->position(); };
        case Channel::LocalPosition:
            return [t] { return t->localPosition(); };
        case Channel::Scale:
            return [t] { return t->localScale(); };
        case Channel::LocalEuler:
            return [t] { return t->localEulerAngles(); };
        case Channel::Euler:
            return [t] { return t->eulerAngles(); };
    }
    // Only for a value outside the enumerators; the caller still gets a function it can call.
    return [] { return Vector3::zero(); };
}

Set3 Setter(Transform* t, Channel c) {
    switch (c) {
        case Channel::Position:
            return [t](Vector3 v) { t->SetPosition(v); };
        case Channel::LocalPosition:
            return [t](Vector3 v) { t->SetLocalPosition(v); };
        case Channel::Scale:
            return [t](Vector3 v) { t->SetLocalScale(v); };
        case Channel::LocalEuler:
            return [t](Vector3 v) { t->SetLocalEulerAngles(v); };
        case Channel::Euler:
            return [t](Vector3 v) { t->SetEulerAngles(v); };
    }
    return [](Vector3) {};
}

// For tweeners created in this code, which have not passed through DOTween::To and so must be
// handed to the manager here. The target is what lets DOKill find the tween.
TweenPtr Bind(const TweenPtr& tween, Transform* t) {
    DOTween::Add(tween);
    tween->SetTarget(t);
    return tween;
}

TweenPtr Vector(Transform* t, Channel c, Vector3 to, float duration, const char* what) {
    if (!t) return detail::RefusedTween(what);
    // The type is named because `to` must be animated as a whole vector.
    return DOTween::To<Vector3>(Getter(t, c), Setter(t, c), to, duration)->SetTarget(t);
}

// One component (0 = x, 1 = y, 2 = z) of a channel; the others keep whatever they are.
TweenPtr Axis(Transform* t, Channel c, int axis, float to, float duration, const char* what) {
    if (!t) return detail::RefusedTween(what);
    auto get = Getter(t, c);
    auto set = Setter(t, c);
    auto read = [get, axis] {
        Vector3 v = get();
        return axis == 0 ? v.x : axis == 1 ? v.y : v.z;
    };
    // Reads the whole vector again on every write and replaces one component. That lets DOMoveX
    // and DOMoveY run on one transform together without undoing each other.
    auto write = [get, set, axis](float value) {
        Vector3 v = get();
        (axis == 0 ? v.x : axis == 1 ? v.y : v.z) = value;
        set(v);
    };
    return DOTween::To<float>(read, write, to, duration)->SetTarget(t);
}

TweenPtr Rotate(Transform* t, Channel c, Vector3 euler, float duration, RotateMode mode, const char* what) {
    if (!t) return detail::RefusedTween(what);
    return Bind(std::make_shared<RotateTweener>(Getter(t, c), Setter(t, c), euler, duration, mode), t);
}

TweenPtr Path(Transform* t, Channel c, std::vector<Vector3> waypoints, float duration, const char* what) {
    if (!t) return detail::RefusedTween(what);
    auto tween =
        Bind(std::make_shared<PathTweener>(Getter(t, c), Setter(t, c), std::move(waypoints), duration), t);
    // Set explicitly, since an unset ease would mean OutQuad and the speed along the path would
    // not be steady.
    return tween->SetEase(Ease::Linear);
}

TweenPtr Punch(Transform* t, Channel c, Vector3 punch, float duration, int vibrato, float elasticity,
               const char* what) {
    if (!t) return detail::RefusedTween(what);
    // Captures by value because the function runs when the tween starts, long after these
    // parameters are gone.
    auto keys = [=] { return PunchKeys(punch, duration, vibrato, elasticity); };
    auto tween = Bind(std::make_shared<OffsetTweener>(Getter(t, c), Setter(t, c), keys, duration), t);
    // Linear overall, as OffsetTweener already eases between keys; another curve would crowd the
    // swings towards one end.
    return tween->SetEase(Ease::Linear);
}

TweenPtr Shake(Transform* t, Channel c, float duration, Vector3 strength, int vibrato, float randomness,
               const char* what) {
    if (!t) return detail::RefusedTween(what);
    // The same strength and randomness give a different shake each time, because the angles are
    // drawn inside this function.
    auto keys = [=] { return ShakeKeys(strength, duration, vibrato, randomness); };
    auto tween = Bind(std::make_shared<OffsetTweener>(Getter(t, c), Setter(t, c), keys, duration), t);
    return tween->SetEase(Ease::Linear);
}

}  // namespace

namespace detail {
// Gives callers a killed tween instead of null, so a chain such as DOMove(...)->SetEase(...) still
// has an object to call. A sequence refuses it as a killed tween.
TweenPtr RefusedTween(const char* what) {
    Log::Errorf(what, ": no object to tween");
    auto tween = DOVirtual::Float(0, 0, 0, nullptr);
    tween->Kill();
    return tween;
}
}  // namespace detail

TweenPtr DOMove(Transform* t, Vector3 to, float duration) {
    return Vector(t, Channel::Position, to, duration, "DOMove");
}
TweenPtr DOMoveX(Transform* t, float to, float duration) {
    return Axis(t, Channel::Position, 0, to, duration, "DOMoveX");
}
TweenPtr DOMoveY(Transform* t, float to, float duration) {
    return Axis(t, Channel::Position, 1, to, duration, "DOMoveY");
}
TweenPtr DOLocalMove(Transform* t, Vector3 to, float duration) {
    return Vector(t, Channel::LocalPosition, to, duration, "DOLocalMove");
}
TweenPtr DOLocalMoveX(Transform* t, float to, float duration) {
    return Axis(t, Channel::LocalPosition, 0, to, duration, "DOLocalMoveX");
}
TweenPtr DOLocalMoveY(Transform* t, float to, float duration) {
    return Axis(t, Channel::LocalPosition, 1, to, duration, "DOLocalMoveY");
}

TweenPtr DOScale(Transform* t, Vector3 to, float duration) {
    return Vector(t, Channel::Scale, to, duration, "DOScale");
}
TweenPtr DOScale(Transform* t, float to, float duration) {
    // One number scales all three axes alike, z included.
    return Vector(t, Channel::Scale, {to, to, to}, duration, "DOScale");
}
TweenPtr DOScaleX(Transform* t, float to, float duration) {
    return Axis(t, Channel::Scale, 0, to, duration, "DOScaleX");
}
TweenPtr DOScaleY(Transform* t, float to, float duration) {
    return Axis(t, Channel::Scale, 1, to, duration, "DOScaleY");
}

// Works on world angles, while DOLocalRotate uses those relative to the parent; otherwise both
// take the same route.
TweenPtr DORotate(Transform* t, Vector3 euler, float duration, RotateMode mode) {
    return Rotate(t, Channel::Euler, euler, duration, mode, "DORotate");
}
TweenPtr DOLocalRotate(Transform* t, Vector3 euler, float duration, RotateMode mode) {
    return Rotate(t, Channel::LocalEuler, euler, duration, mode, "DOLocalRotate");
}

// Waypoints are world positions. The current position is added in front when the tween starts, so
// it need not be passed.
TweenPtr DOPath(Transform* t, std::vector<Vector3> waypoints, float duration) {
    return Path(t, Channel::Position, std::move(waypoints), duration, "DOPath");
}
TweenPtr DOLocalPath(Transform* t, std::vector<Vector3> waypoints, float duration) {
    return Path(t, Channel::LocalPosition, std::move(waypoints), duration, "DOLocalPath");
}

// Punches and shakes of position use the local channel, unlike DOMove, so the offset follows the
// parent's axes.
TweenPtr DOPunchPosition(Transform* t, Vector3 punch, float duration, int vibrato, float elasticity) {
    return Punch(t, Channel::LocalPosition, punch, duration, vibrato, elasticity, "DOPunchPosition");
}
TweenPtr DOPunchScale(Transform* t, Vector3 punch, float duration, int vibrato, float elasticity) {
    return Punch(t, Channel::Scale, punch, duration, vibrato, elasticity, "DOPunchScale");
}
TweenPtr DOPunchRotation(Transform* t, Vector3 punch, float duration, int vibrato, float elasticity) {
    return Punch(t, Channel::LocalEuler, punch, duration, vibrato, elasticity, "DOPunchRotation");
}

TweenPtr DOShakePosition(Transform* t, float duration, Vector3 strength, int vibrato, float randomness) {
    return Shake(t, Channel::LocalPosition, duration, strength, vibrato, randomness, "DOShakePosition");
}
TweenPtr DOShakePosition(Transform* t, float duration, float strength, int vibrato, float randomness) {
    // Spreads a single strength over x, y and z, so z shakes too; pass a vector to leave an axis
    // still.
    return DOShakePosition(t, duration, Vector3{strength, strength, strength}, vibrato, randomness);
}
TweenPtr DOShakeRotation(Transform* t, float duration, Vector3 strength, int vibrato, float randomness) {
    return Shake(t, Channel::LocalEuler, duration, strength, vibrato, randomness, "DOShakeRotation");
}
TweenPtr DOShakeRotation(Transform* t, float duration, float strength, int vibrato, float randomness) {
    return DOShakeRotation(t, duration, Vector3{strength, strength, strength}, vibrato, randomness);
}
TweenPtr DOShakeScale(Transform* t, float duration, Vector3 strength, int vibrato, float randomness) {
    return Shake(t, Channel::Scale, duration, strength, vibrato, randomness, "DOShakeScale");
}
TweenPtr DOShakeScale(Transform* t, float duration, float strength, int vibrato, float randomness) {
    return DOShakeScale(t, duration, Vector3{strength, strength, strength}, vibrato, randomness);
}

// Reaches tweens by their target, so it affects all top-level ones bound to it, not just those
// made by these shortcuts. Returns how many were killed.
int DOKill(const Object* target, bool complete) {
    return DOTween::Kill(target, complete);
}

}  // namespace engine
