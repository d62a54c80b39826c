#pragma once
// The ad and configuration client the game's ad code talks to: the host SDK's bridge on a
// device (ConfigUtilityClient), or the null client where there is no SDK
// (DummyConfigUtilityClient). The ...Co forms are step routines that report their answer
// through the callback instead of returning it; they run on the owner given to initialize.
#include <functional>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "game/ads/AdListeners.h"

namespace sdk::ad {
class UniNativeAd;
}

namespace emblemix {

class IConfigUtilityClient {
public:
    virtual ~IConfigUtilityClient() = default;

    std::shared_ptr<BannerAdListener> bannerListener;
    std::shared_ptr<InterstitialAdListener> interadListener;
    std::shared_ptr<RewardVideoAdListener> rewardListener;
    std::shared_ptr<UniNativeAdListener> nativeListener;
    std::shared_ptr<InterstitialAdListener> openadListener;
    // The behaviour that owns the client; its step routines run there.
    engine::WeakRef<engine::Behaviour> behaviourRef;
    // Never set (the SDK's local configuration comes from the client itself).
    std::function<std::string()> localConfigCreator;

    using BoolCallback = std::function<void(bool)>;

    virtual void initialize(engine::Behaviour* gameobject, std::function<void()> initializeCallback) = 0;
    virtual void UpdateOrientation(int targetOri) = 0;
    virtual int getSuggestBannerAdHeight() = 0;
    virtual void ShowBanner(int placeid, BannerPosition pos) = 0;
    virtual void SetBannerVisibility(bool show) = 0;
    virtual void SetBannerVisibility(bool show, bool autopause) = 0;
    virtual void SetPreferedBannerSize(BannerSize size) = 0;
    virtual void ForceUpdateBannerPosition(BannerPosition pos) = 0;
    virtual bool IsBannerLoaded() = 0;
    virtual engine::Routine IsBannerLoadedCo(BoolCallback callback) = 0;
    virtual int getCurrentSuggestBannerAdHeight() = 0;
    virtual void LoadInterstitial() = 0;
    virtual bool IsInterstitialLoaded(int placeid) = 0;
    virtual engine::Routine IsInterstitialLoadedCo(int placeid, BoolCallback callback) = 0;
    virtual bool ShowInterstitial(int placeid) = 0;
    virtual engine::Routine ShowInterstitialCo(int placeid, BoolCallback callback) = 0;
    virtual void LoadRewardVideo() = 0;
    virtual bool IsRewardLoaded() = 0;
    virtual engine::Routine IsRewardLoadedCo(BoolCallback callback) = 0;
    virtual bool ShowRewardAd() = 0;
    virtual engine::Routine ShowRewardAdCo(BoolCallback callback) = 0;
    virtual void LoadOpenAd() = 0;
    virtual bool IsOpenAdLoaded(int placeid) = 0;
    virtual engine::Routine IsOpenAdLoadedCo(int placeid, BoolCallback callback) = 0;
    virtual bool ShowOpenAd(int placeid) = 0;
    virtual engine::Routine ShowOpenAdCo(int placeid, BoolCallback callback) = 0;
    virtual void LoadNativeAd() = 0;
    virtual bool IsNativeAdLoaded() = 0;
    virtual std::shared_ptr<sdk::ad::UniNativeAd> GetValidNativeAd() = 0;
    virtual void ReloadNativeAd(std::shared_ptr<sdk::ad::UniNativeAd> nativead) = 0;
    virtual void CleanUp() = 0;

    // Whether this client can ever have an ad to show (false for the null client and for a
    // network that never fills): video buttons hide instead of waiting forever.
    virtual bool CanEverLoad() const = 0;
};

}  // namespace emblemix
