#pragma once
// Owns the ad client for the whole run (it survives scene loads and refuses a second copy).
// When start-up is over it shows the banner at the bottom and starts loading the
// interstitial and the rewarded video. The "ads" setting "off" makes it use the null client.
#include "engine/core/RunState.h"
#include <memory>

#include "engine/core/Component.h"
#include "game/ads/IConfigUtilityClient.h"

namespace emblemix {

class ADController : public engine::Behaviour {
public:
    static constexpr engine::RunSlot<ADController> instance{};

    std::unique_ptr<IConfigUtilityClient> client;

    // Makes the persistent controller object (when none exists) and answers it.
    static ADController* Ensure();

    void Awake() override;
    void OnDestroy() override;

    // The start-up callback.
    void OnInitialized();

    int GetBannerHeight();
    // The height in screen pixels of the banner strip on screen now: the bridge's banner
    // height once a banner has loaded and while it is visible, else 0. Screens lay out
    // above it.
    int ShownBannerHeight();
    void SetBannerVisibility(bool show);
    bool showInterstitialAd();
    bool showRewardAd();
    engine::Routine showInterstitialAdCo();
    engine::Routine showRewardAdCo();

    // Replaces the client before Awake runs (tests); by default the settings choose.
    static void UseClientForNextController(std::unique_ptr<IConfigUtilityClient> next);

private:
    bool bannerLoaded_ = false;
    bool bannerVisible_ = false;
};

}  // namespace emblemix
