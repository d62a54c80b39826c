#pragma once
// The game's side of the host SDK's listener interfaces. The SDK calls them on its own
// thread; each proxy queues the call and raises its game-side event on the main thread, in
// the order the SDK called, when the frame drains the ad callback queue. Game code therefore
// only ever sees these events on the main thread.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "engine/core/Service.h"
#include "engine/platform/MainThreadQueue.h"
#include "sdk/HostSdk.h"

namespace emblemix {

struct AdLoadedEventArgs {
    std::string Source;
    std::string Id;
};
struct AdErrorEventArgs {
    std::string ErrorMsg;
};

enum class BannerSize {
    Banner_Smart = 1,
    Banner_Height_50,
    Banner_Height_90,
    Banner_320_50,
    Banner_768_90,
    Banner_Adaptive
};
enum class BannerPosition { Top = 1, Bottom = 2 };

// Drains the SDK's queued callbacks at the start of every frame (before the behaviours run).
class AdCallbackQueue : public engine::Service {
public:
    AdCallbackQueue() : queue_(std::make_shared<engine::MainThreadQueue>()) {}
    // The current runtime's queue (main thread); proxies keep it alive past the runtime.
    static std::shared_ptr<engine::MainThreadQueue> Current();
    void EarlyUpdate() override { queue_->Drain(); }
    engine::MainThreadQueue& queue() { return *queue_; }

private:
    std::shared_ptr<engine::MainThreadQueue> queue_;
};

// Common part of the proxies: where their calls go. Make proxies with make_shared: a queued
// call keeps its proxy alive until it has run.
class AdListenerProxy : public std::enable_shared_from_this<AdListenerProxy> {
public:
    // `javaInterface` names the SDK interface the proxy implements (for the log).
    explicit AdListenerProxy(std::string javaInterface);
    virtual ~AdListenerProxy() = default;
    const std::string& javaInterface() const { return interface_; }

protected:
    // Runs `raise` on the main thread, after what was queued before it.
    void Post(std::function<void()> raise);

private:
    std::string interface_;
    std::shared_ptr<engine::MainThreadQueue> queue_;
};

class BannerAdListener : public sdk::ad::AdViewListener, public AdListenerProxy {
public:
    BannerAdListener() : AdListenerProxy("com.utility.ad.view.AdViewListener") {}
    engine::Event<> OnSuccess, OnFailure, OnClick;
    void onSuccess(const sdk::AdInfo& ad) override;
    void onFailure(const sdk::AdInfo& ad) override;
    void onClick(const sdk::AdInfo& ad) override;
};

// The callbacks interstitial-style ads share (the interstitial and app-open listeners, and
// the rewarded-video listener on top of its own).
template <typename SdkListener>
class InterstitialProxy : public SdkListener, public AdListenerProxy {
public:
    explicit InterstitialProxy(std::string javaInterface) : AdListenerProxy(std::move(javaInterface)) {}
    engine::Event<> OnSuccess, OnFailure, OnClick, OnDismiss;
    engine::Event<AdLoadedEventArgs> OnShow;
    void onSuccess(const sdk::AdInfo&) override {
        Post([this] { OnSuccess.Invoke(); });
    }
    void onFailure(const sdk::AdInfo&) override {
        Post([this] {
            engine::Log::Info("inter ad failed to load");
            OnFailure.Invoke();
        });
    }
    void onShow(const sdk::AdInfo&, const std::string& source, const std::string& id) override {
        Post([this, args = AdLoadedEventArgs{source, id}] { OnShow.Invoke(args); });
    }
    void onClick(const sdk::AdInfo&) override {
        Post([this] { OnClick.Invoke(); });
    }
    void onDismiss(const sdk::AdInfo&) override {
        Post([this] { OnDismiss.Invoke(); });
    }
};

class InterstitialAdListener : public InterstitialProxy<sdk::ad::InterstitialAdListener> {
public:
    InterstitialAdListener() : InterstitialProxy("com.utility.ad.interstitial.InterstitialAdListener") {}
};

class RewardVideoAdListener : public InterstitialProxy<sdk::ad::RewardedAdListener> {
public:
    RewardVideoAdListener() : InterstitialProxy("com.utility.ad.rewarded.RewardedAdListener") {}
    engine::Event<> OnFinishWithReward;
    void onFinishWithReward(const sdk::AdInfo&) override {
        Post([this] { OnFinishWithReward.Invoke(); });
    }
};

class UniNativeAdListener : public sdk::ad::UniNativeAdListener, public AdListenerProxy {
public:
    UniNativeAdListener() : AdListenerProxy("com.utility.ad.nativead.UniNativeAdListener") {}
    engine::Event<> OnSuccess, OnClick, OnShow, OnMediaDownloaded;
    engine::Event<AdErrorEventArgs> OnFailure;
    void onSuccess(const sdk::AdInfo& ad) override;
    void onFailure(const sdk::AdInfo& ad, const std::string& errorMessage) override;
    void onClick(const sdk::AdInfo& ad) override;
    void onShow(const sdk::AdInfo& ad) override;
    void onMediaDownloaded(const sdk::AdInfo& ad) override;
};

class ConfigCenterUpdateListener : public sdk::ConfigCenter::OnConfigCenterUpdateListener,
                                   public AdListenerProxy {
public:
    ConfigCenterUpdateListener()
        : AdListenerProxy("com.utility.config.ConfigCenter$OnConfigCenterUpdateListener") {}
    engine::Event<> OnConfigCenterUpdated;
    void onConfigCenterUpdated() override;
};

class MediationInitializeListener : public sdk::ad::MediationInitializeListener, public AdListenerProxy {
public:
    MediationInitializeListener() : AdListenerProxy("com.utility.ad.MediationInitializeListener") {}
    engine::Event<> OnMediationInitialized;
    void onMediationInitialized() override;
};

// The SDK declares it without callbacks; nothing creates one.
class AdManagerInitializeListener : public sdk::ad::AdManagerInitializeListener, public AdListenerProxy {
public:
    AdManagerInitializeListener() : AdListenerProxy("com.utility.ad.AdManagerInitializeListener") {}
};

}  // namespace emblemix
