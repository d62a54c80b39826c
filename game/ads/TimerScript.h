#pragma once
// The interval between interstitials: the time since the last reset, and whether the
// minimum interval (30 s) has passed since. One per run; it survives scene loads.
#include "engine/core/RunState.h"
#include "engine/core/Component.h"

namespace emblemix {

class TimerScript : public engine::Behaviour {
public:
    static constexpr engine::RunSlot<TimerScript> instance{};
    static constexpr engine::RunValue<bool> hasInterAd{false};

    float timer = 0;
    float dt() const { return 30.0f; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void ResetTimer();
};

}  // namespace emblemix
