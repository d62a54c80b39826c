#pragma once
// Fetches an app-open ad at start; no flow of the game shows it.
#include "engine/core/RunState.h"
#include <memory>

#include "engine/core/Component.h"
#include "game/ads/OpenAdsWrapper.h"

namespace emblemix {

class OpenAdManager : public engine::Behaviour {
public:
    static constexpr engine::RunSlot<OpenAdManager> single{};
    std::unique_ptr<OpenAdsWrapper> wrapper;
    bool finished = false;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
};

}  // namespace emblemix
