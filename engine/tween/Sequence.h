#pragma once
// A tween made of tweens, intervals and callbacks laid out on one timeline. Nested tweens
// are driven by the sequence (the manager leaves them alone); build the sequence before
// it starts (the frame after it was created), later changes are refused.
//     auto s = DOTween::Sequence();
//     s->Append(DOScale(t, 1.2f, 0.2f))->Join(DOFade(g, 1, 0.2f))->AppendInterval(0.5f)
//      ->AppendCallback([] { ... });
#include <vector>

#include "engine/tween/Tween.h"

namespace engine {

class Sequence final : public Tween {
public:
    Sequence();

    // Puts the tween at the end of the timeline.
    SequencePtr Append(const TweenPtr& tween);
    // Starts the tween together with the last thing added (tween, interval or callback).
    SequencePtr Join(const TweenPtr& tween);
    SequencePtr Insert(float atTime, const TweenPtr& tween);
    // Puts the tween at the start, moving everything else later by its length.
    SequencePtr Prepend(const TweenPtr& tween);
    SequencePtr AppendInterval(float seconds);
    SequencePtr PrependInterval(float seconds);
    SequencePtr AppendCallback(TweenCallback cb);
    SequencePtr InsertCallback(float atTime, TweenCallback cb);
    SequencePtr PrependCallback(TweenCallback cb);

    // The settings of Tween, returning the sequence handle (a sequence eases linearly
    // unless told otherwise).
    SequencePtr SetEase(Ease ease) { return Cast(Tween::SetEase(ease)); }
    SequencePtr SetEase(Ease ease, float overshoot) { return Cast(Tween::SetEase(ease, overshoot)); }
    SequencePtr SetEase(Ease ease, float amplitude, float period) {
        return Cast(Tween::SetEase(ease, amplitude, period));
    }
    SequencePtr SetDelay(float seconds) { return Cast(Tween::SetDelay(seconds)); }
    SequencePtr SetLoops(int loops, LoopType type = LoopType::Restart) {
        return Cast(Tween::SetLoops(loops, type));
    }
    SequencePtr SetUpdate(bool unscaledTime) { return Cast(Tween::SetUpdate(unscaledTime)); }
    SequencePtr SetTarget(const Object* target) { return Cast(Tween::SetTarget(target)); }
    SequencePtr SetTarget(std::weak_ptr<void> lifeToken) {
        return Cast(Tween::SetTarget(std::move(lifeToken)));
    }
    SequencePtr SetAutoKill(bool autoKill) { return Cast(Tween::SetAutoKill(autoKill)); }
    SequencePtr OnStart(TweenCallback cb) { return Cast(Tween::OnStart(std::move(cb))); }
    SequencePtr OnUpdate(TweenCallback cb) { return Cast(Tween::OnUpdate(std::move(cb))); }
    SequencePtr OnStepComplete(TweenCallback cb) { return Cast(Tween::OnStepComplete(std::move(cb))); }
    SequencePtr OnComplete(TweenCallback cb) { return Cast(Tween::OnComplete(std::move(cb))); }
    SequencePtr OnKill(TweenCallback cb) { return Cast(Tween::OnKill(std::move(cb))); }

protected:
    void Startup() override;
    void ApplyLoop(int loop, double pos, bool callbacks) override;
    void OnLoopRestart() override;
    void KillChildren(bool callbacks) override;
    void ReleaseResources() override;
    Ease DefaultEase() const override { return Ease::Linear; }

private:
    struct Item {
        double at = 0;
        TweenPtr tween;  // null for a callback
        TweenCallback callback;
        double last = -1;  // local time last shown; -1 = never
    };

    static SequencePtr Cast(const TweenPtr& t) { return std::static_pointer_cast<Sequence>(t); }
    bool CanChange(const char* what) const;
    bool Adopt(const TweenPtr& tween, const char* what);
    void Place(double at, const TweenPtr& tween);
    void Shift(double by);
    void Render(double s, bool callbacks);

    std::vector<Item> items_;
    double lastInsert_ = 0;
    double lastPos_ = -1;  // sequence time last shown in this loop; -1 = before the start
    int generation_ = 0;   // bumped by every rewind
};

}  // namespace engine
