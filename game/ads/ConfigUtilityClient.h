#pragma once
// The bridge to the host SDK: initialises it in a fixed order, waits for the configuration
// centre and the mediation layer (two time-outs), creates the banner, interstitial and
// rewarded-video ad objects once, answers whether an ad is loaded and shows it.
//
// Every call that touches an ad object runs on the activity's UI thread. A synchronous query
// blocks the game thread until the UI thread has answered, but no longer than the
// "adQueryTimeoutMs" setting: a hung SDK answers false (and is logged) instead of freezing
// the game. Listener calls reach the game on the main thread (AdListeners.h).
#include "engine/core/RunState.h"
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "engine/platform/ManualResetEvent.h"
#include "game/ads/IConfigUtilityClient.h"

namespace sdk {
class Activity;
class ConfigUtility;
namespace ad {
class AdViewClient;
class InterstitialAd;
}  // namespace ad
}  // namespace sdk

namespace emblemix {

class ConfigUtilityClient : public IConfigUtilityClient {
public:
    // Which ad objects ad creation makes.
    static constexpr engine::RunValue<bool> USEBANNER{true};
    static constexpr engine::RunValue<bool> USEINTER{true};
    static constexpr engine::RunValue<bool> USENATIVE{false};
    static constexpr engine::RunValue<bool> USEOPEN{false};
    // Seconds the start-up waits for a pending configuration update, and the extra seconds
    // after which it gives up on ad creation and the mediation layer.
    static constexpr float kConfigWait = 3.0f;
    static constexpr float kFinalWait = 3.0f;

    std::atomic<bool> adCreating{false};
    std::atomic<bool> adCreatingFinished{false};
    std::atomic<bool> maxFinished{false};
    std::function<void()> initializeCallback;
    bool isInitialed = false;
    BannerSize preferedBannerSize = BannerSize::Banner_Adaptive;

    ConfigUtilityClient();
    ~ConfigUtilityClient() override;

    // The fallback ad configuration handed to the SDK: per format, the mediation network
    // first, then the primary network.
    static std::string LocalConfig();

    void initialize(engine::Behaviour* gameobject, std::function<void()> initializeCallback) override;
    void UpdateOrientation(int targetOri) override;
    int getSuggestBannerAdHeight() override;
    void ShowBanner(int placeid, BannerPosition pos) override;
    void SetBannerVisibility(bool show) override;
    void SetBannerVisibility(bool show, bool autopause) override;
    void SetPreferedBannerSize(BannerSize size) override;
    void ForceUpdateBannerPosition(BannerPosition pos) override;
    bool IsBannerLoaded() override;
    engine::Routine IsBannerLoadedCo(BoolCallback callback) override;
    int getCurrentSuggestBannerAdHeight() override;
    void LoadInterstitial() override;
    bool IsInterstitialLoaded(int placeid) override;
    engine::Routine IsInterstitialLoadedCo(int placeid, BoolCallback callback) override;
    bool ShowInterstitial(int placeid) override;
    engine::Routine ShowInterstitialCo(int placeid, BoolCallback callback) override;
    void LoadRewardVideo() override;
    bool IsRewardLoaded() override;
    engine::Routine IsRewardLoadedCo(BoolCallback callback) override;
    bool ShowRewardAd() override;
    engine::Routine ShowRewardAdCo(BoolCallback callback) override;
    void LoadOpenAd() override;
    bool IsOpenAdLoaded(int placeid) override;
    engine::Routine IsOpenAdLoadedCo(int placeid, BoolCallback callback) override;
    bool ShowOpenAd(int placeid) override;
    engine::Routine ShowOpenAdCo(int placeid, BoolCallback callback) override;
    void LoadNativeAd() override {}
    bool IsNativeAdLoaded() override { return false; }
    std::shared_ptr<sdk::ad::UniNativeAd> GetValidNativeAd() override { return nullptr; }
    void ReloadNativeAd(std::shared_ptr<sdk::ad::UniNativeAd>) override {}
    void CleanUp() override;
    bool CanEverLoad() const override;

    // How many times ad creation ran (tests: never more than once).
    int adCreations() const { return creations_.load(); }
    // The start-up callback has been delivered.
    bool callbackDelivered() const { return delivered_; }

private:
    engine::Routine initializeProcessWaiting(float timeout);
    void initialAdManager();
    void DeliverCallback();
    // Runs `call` on the UI thread and waits (bounded) for its answer.
    bool AskUiThread(const char* what, std::function<bool()> call);
    // The step-routine form: posts `call`, then checks once per frame.
    engine::Routine AskUiThreadCo(std::function<bool()> call, BoolCallback callback);
    void OnUiThread(std::function<void()> work);
    // The interstitial and app-open queries: false and "initial error" without the object.
    bool IsLoadedOn(const std::shared_ptr<sdk::ad::InterstitialAd>& ad, const char* what);
    engine::Routine IsLoadedOnCo(const std::shared_ptr<sdk::ad::InterstitialAd>& ad, BoolCallback callback);
    bool ShowOn(bool exists, const char* what, std::function<bool()> show);
    engine::Routine ShowOnCo(bool exists, std::function<bool()> show, BoolCallback callback);
    // Starts a step routine on the owner; without one, it is dropped with a log line.
    void RunOnOwner(engine::Routine routine);

    std::shared_ptr<sdk::ad::AdViewClient> View() const;
    std::shared_ptr<sdk::ad::InterstitialAd> Inter() const;
    std::shared_ptr<sdk::ad::InterstitialAd> Open() const;

    sdk::Activity* activity_ = nullptr;
    std::shared_ptr<ConfigCenterUpdateListener> configListener_;
    std::shared_ptr<MediationInitializeListener> mediationListener_;
    // Written on the UI thread by ad creation, read on the game thread.
    mutable std::mutex objects_;
    std::shared_ptr<sdk::ad::AdViewClient> adview;
    std::shared_ptr<sdk::ad::InterstitialAd> interad;
    std::shared_ptr<sdk::ad::InterstitialAd> openad;
    std::atomic<int> creations_{0};
    bool delivered_ = false;
    bool cleanedUp_ = false;
};

}  // namespace emblemix
