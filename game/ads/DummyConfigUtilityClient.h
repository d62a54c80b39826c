/*
 * Stands in for the SDK client by giving each method of the interface a fixed answer. Commands
 * have empty bodies and plain queries return constants inline; only the constructor, initialize
 * and the ...Co forms have their bodies in the .cpp. The answers depend on no state, so the
 * queries give the same result before initialize as after it.
 */
#pragma once
// The null client, for runs without ads: nothing is ever loaded or shown, the banner is 150
// pixels high and absent, and start-up is over at once.
#include <string>
#include <vector>

#include "game/ads/IConfigUtilityClient.h"

namespace emblemix {

class DummyConfigUtilityClient : public IConfigUtilityClient {
public:
    // Both height queries return this one constant, so a layout that reserves room for the banner
    // gets the same number whichever it asks.
    static constexpr int kBannerHeight = 150;
    std::vector<std::string> BannerADID{"dummyid"};
    std::vector<std::string> InterADID{"dummyid"};

    DummyConfigUtilityClient();

    // Stores the owner and runs the callback once, within the call; an empty callback is allowed.
    void initialize(engine::Behaviour* gameobject, std::function<void()> initializeCallback) override;
    void UpdateOrientation(int) override {}
    int getSuggestBannerAdHeight() override { return kBannerHeight; }
    void ShowBanner(int, BannerPosition) override {}
    void SetBannerVisibility(bool) override {}
    void SetBannerVisibility(bool, bool) override {}
    void SetPreferedBannerSize(BannerSize) override {}
    void ForceUpdateBannerPosition(BannerPosition) override {}
    bool IsBannerLoaded() override { return false; }
    engine::Routine IsBannerLoadedCo(BoolCallback callback) override;
    int getCurrentSuggestBannerAdHeight() override { return kBannerHeight; }
    void LoadInterstitial() override {}
    bool IsInterstitialLoaded(int) override { return false; }
    engine::Routine IsInterstitialLoadedCo(int, BoolCallback callback) override;
    bool ShowInterstitial(int) override { return false; }
    engine::Routine ShowInterstitialCo(int, BoolCallback callback) override;
    void LoadRewardVideo() override {}
    bool IsRewardLoaded() override { return false; }
    engine::Routine IsRewardLoadedCo(BoolCallback callback) override;
    bool ShowRewardAd() override { return false; }
    engine::Routine ShowRewardAdCo(BoolCallback callback) override;
    void LoadOpenAd() override {}
    bool IsOpenAdLoaded(int) override { return false; }
    engine::Routine IsOpenAdLoadedCo(int, BoolCallback callback) override;
    bool ShowOpenAd(int) override { return false; }
    engine::Routine ShowOpenAdCo(int, BoolCallback callback) override;
    void LoadNativeAd() override {}
    bool IsNativeAdLoaded() override { return false; }
    // Null in step with IsNativeAdLoaded; a caller has to test the pointer before using it.
    std::shared_ptr<sdk::ad::UniNativeAd> GetValidNativeAd() override { return nullptr; }
    void ReloadNativeAd(std::shared_ptr<sdk::ad::UniNativeAd>) override {}
    void CleanUp() override {}
    bool CanEverLoad() const override { return false; }
};

}  // namespace emblemix
