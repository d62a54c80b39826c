#pragma once
// The maker's host SDK, as the game's ad bridge sees it: the configuration utility and its
// configuration centre, the ad manager's static calls, the banner view client, the
// interstitial and app-open ad objects, and the listener interfaces the game implements.
// Names follow the SDK's own spelling.
//
// Threading, as on the phone: every call that touches an ad object must run on the
// activity's UI thread (Activity::runOnUiThread); a call from another thread is refused with
// an error in the log. Listeners are called on the SDK's own thread (the UI thread), never
// on the game's main thread. The ads themselves run on the simulated network (AdNetwork.h).
#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace sdk {

class Activity;

// What a listener callback is told about the ad.
struct AdInfo {
    std::string format;  // "banner", "inter", "rewarded", "open"
    std::string source;  // the network that served it
    std::string id;      // the ad's id
};

namespace ad {

class AdViewListener {
public:
    virtual ~AdViewListener() = default;
    virtual void onSuccess(const AdInfo& ad) = 0;
    virtual void onFailure(const AdInfo& ad) = 0;
    virtual void onClick(const AdInfo& ad) = 0;
};

class InterstitialAdListener {
public:
    virtual ~InterstitialAdListener() = default;
    virtual void onSuccess(const AdInfo& ad) = 0;
    virtual void onFailure(const AdInfo& ad) = 0;
    virtual void onShow(const AdInfo& ad, const std::string& source, const std::string& id) = 0;
    virtual void onClick(const AdInfo& ad) = 0;
    virtual void onDismiss(const AdInfo& ad) = 0;
};

class RewardedAdListener : public InterstitialAdListener {
public:
    virtual void onFinishWithReward(const AdInfo& ad) = 0;
};

class UniNativeAdListener {
public:
    virtual ~UniNativeAdListener() = default;
    virtual void onSuccess(const AdInfo& ad) = 0;
    virtual void onFailure(const AdInfo& ad, const std::string& errorMessage) = 0;
    virtual void onClick(const AdInfo& ad) = 0;
    virtual void onShow(const AdInfo& ad) = 0;
    virtual void onMediaDownloaded(const AdInfo& ad) = 0;
};

class MediationInitializeListener {
public:
    virtual ~MediationInitializeListener() = default;
    virtual void onMediationInitialized() = 0;
};

// The SDK declares it; nothing calls it.
class AdManagerInitializeListener {
public:
    virtual ~AdManagerInitializeListener() = default;
};

// An interstitial or app-open ad object of the SDK.
class InterstitialAd {
public:
    explicit InterstitialAd(std::string format) : format_(std::move(format)) {}
    void load(std::shared_ptr<InterstitialAdListener> listener);
    bool isLoaded() const;
    const std::string& format() const { return format_; }

private:
    std::string format_;
};

// Native ads: the game switches them off; the object exists for completeness.
class UniNativeAd {
public:
    void load(std::shared_ptr<UniNativeAdListener> listener);
    bool isLoaded() const { return false; }
};

// The banner view: a strip at the top or bottom of the window. Make it with make_shared:
// its load answer only reaches a view that still exists.
class AdViewClient : public std::enable_shared_from_this<AdViewClient> {
public:
    AdViewClient(std::string placement, Activity& activity, int position);
    void setPosition(int position);
    void load(std::shared_ptr<AdViewListener> listener);
    void setVisibility(bool show);
    void setVisibility(bool show, bool autoPause);
    bool isLoaded() const;
    // The strip's height in window pixels (any thread).
    int getSuggestHeight() const;
    void destroy();

private:
    // Touched on the UI thread only (getSuggestHeight reads none of it).
    std::string placement_;
    int position_;
    bool visible_ = true;
    std::atomic<bool> destroyed_{false};
};

// The host SDK's analytics reporter, handed to the ad manager's analytics switch.
class AnalyticsReporter {};

// The SDK's app-open ad.
class AppOpenAd {
public:
    AppOpenAd(Activity& activity, std::string adUnitId, std::shared_ptr<InterstitialAdListener> listener);
    void fetchAd();
    bool showAdIfAvailable();
    bool isAdAvailable() const;

private:
    std::string adUnitId_;
    std::shared_ptr<InterstitialAdListener> listener_;
};

// Static calls of the ad manager.
class AdManager {
public:
    static void addTestDevices(const std::string& id);
    static void setAttributionReportEnabled(bool enabled);
    static void enableAnalyticsReport(std::shared_ptr<AnalyticsReporter> reporter);
    static void setPreferedBannerSize(int size);
    static void setMediationInitListener(std::shared_ptr<MediationInitializeListener> listener);
    static void onCreate(Activity& activity);
    static void onStart(Activity& activity);
    static void onResume(Activity& activity);
    static void onPause(Activity& activity);
    static void onStop(Activity& activity);
    static void onDestroy(Activity& activity);
    static std::shared_ptr<InterstitialAd> getInterstitialAd(const std::string& placement);
    static std::shared_ptr<UniNativeAd> getUniNativeAd(const std::string& placement);
    static std::shared_ptr<InterstitialAd> getOpenAd(const std::string& placement);
    static void onOritationChange(int orientation);
    static int getSuggestBannerAdHeight();
    static void loadRewardAd(std::shared_ptr<RewardedAdListener> listener);
    static bool isRewardAdLoaded();
    static bool showReward();
    static bool showInterAd(const std::string& placement, int placeid);
    static bool showOpenAd(const std::string& placement, int placeid);

    // What the stand-in remembers of those calls, for tests.
    struct Record {
        std::vector<std::string> testDevices;
        int preferedBannerSize = 0;
        int orientation = 0;
        int creates = 0;
        bool attributionReport = false;
        bool analyticsReport = false;
        std::vector<std::string> lifecycle;  // "onCreate", "onStart", ...
    };
    static Record record();
};

}  // namespace ad

class ConfigCenter {
public:
    class OnConfigCenterUpdateListener {
    public:
        virtual ~OnConfigCenterUpdateListener() = default;
        virtual void onConfigCenterUpdated() = 0;
    };
    // The update (when one is pending) is delivered to the listener set last.
    void setOnConfigCenterUpdateListener(std::shared_ptr<OnConfigCenterUpdateListener> listener);

private:
    friend class ConfigUtility;
    friend class Activity;
    // Runs on the SDK's thread when the update arrives.
    void Deliver();
    std::mutex mutex_;
    std::shared_ptr<OnConfigCenterUpdateListener> listener_;
};

class ConfigUtility {
public:
    // The activity's configuration utility (main thread).
    static ConfigUtility& getInstance();
    // The local configuration is the fallback ad set-up, a JSON text.
    void initialize(Activity& activity, const std::string& domain, const std::string& localConfig,
                    const void* reserved);
    ConfigCenter& getConfigCenter() { return center_; }
    // Whether an update of the configuration is on its way.
    bool checkConfigUD(Activity& activity);

    bool initialized() const { return initialized_; }
    const std::string& domain() const { return domain_; }
    const std::string& localConfig() const { return localConfig_; }

private:
    ConfigCenter center_;
    bool initialized_ = false;
    std::string domain_;
    std::string localConfig_;
};

}  // namespace sdk
