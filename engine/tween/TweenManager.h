#pragma once
// Internal: the list of top-level tweens and the per-frame step. Only engine/tween uses it;
// each run has one, in its TweenService.
#include <vector>

#include "engine/tween/Tween.h"

namespace engine {

struct TweenManager {
    std::vector<TweenPtr> tweens;     // top-level tweens being stepped
    std::vector<TweenPtr> added;      // created since the last step; they join at the next one
    std::vector<TweenPtr> graveyard;  // dead tweens whose callbacks may still be running
    int updating = 0;
    int firing = 0;  // callbacks running right now

    static TweenManager& Get();  // the current run's
    struct Busy {
        Busy() { Get().firing++; }
        ~Busy() { Get().firing--; }
        Busy(const Busy&) = delete;
        Busy& operator=(const Busy&) = delete;
    };
    void Add(const TweenPtr& tween);
    void Update(float deltaTime, float unscaledDeltaTime);
    void Clear();
    // Calls fn on every live top-level tween (tweens and added); fn may kill tweens.
    template <typename Fn>
    void ForEachTopLevel(Fn&& fn) {
        std::vector<TweenPtr> all = tweens;
        all.insert(all.end(), added.begin(), added.end());
        for (auto& t : all)
            if (t->IsActive() && !t->IsNested()) fn(t);
        Compact();
    }

private:
    void Compact();
};

}  // namespace engine
