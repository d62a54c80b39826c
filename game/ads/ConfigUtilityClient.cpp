/*
 * Starts the ad SDK and carries the game's ad calls to the activity's UI thread. initialize
 * configures the SDK, then a coroutine on the owner waits while initialAdManager has the ad
 * objects created on that thread. Afterwards loads are posted without waiting, while loaded
 * queries and shows come in two forms: one blocks the caller, the other looks for the answer once
 * per frame. The banner, interstitial and app-open pointers are shared between threads under
 * objects_. A call that comes before its ad exists does nothing or answers false.
 */
#include "game/ads/ConfigUtilityClient.h"

#include <chrono>
#include <exception>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/ads/AdSettings.h"
#include "sdk/Activity.h"
#include "sdk/HostSdk.h"

using namespace engine;
using sdk::ad::AdManager;

namespace emblemix {

namespace {

// What a query posted to the UI thread answers. Shared with the posted work, so an answer
// that comes after the time-out lands in a live object and is simply dropped.
struct Answer {
    // The blocking query waits on done, the coroutine polls finished. Either one is set after
    // value, so a reader that sees it also sees the answer.
    ManualResetEvent done{false};
    std::atomic<bool> value{false};
    std::atomic<bool> finished{false};
};

// Turns an exception into a logged false. It runs inside work posted to the UI thread, where an
// escaping exception would skip the signal the asker is waiting for.
template <typename F>
bool Guarded(const char* what, F&& call) {
    try {
        return call();
    } catch (const std::exception& e) {
        Log::Errorf(what, " failed: ", e.what());
    } catch (...) {
        Log::Errorf(what, " failed");
    }
    return false;
}

// The callback is taken by value because the coroutine frame must own it after the caller has
// returned.
Routine AnswerAtOnce(IConfigUtilityClient::BoolCallback callback, bool value) {
    if (callback) callback(value);
    co_return;
}

Routine AnswerNextFrame(IConfigUtilityClient::BoolCallback callback, bool value) {
    co_await NextFrame();
    if (callback) callback(value);
}

}  // namespace

ConfigUtilityClient::ConfigUtilityClient() = default;

ConfigUtilityClient::~ConfigUtilityClient() = default;

// Builds the configuration as JSON text. Each format lists two ads under the type "priority", the
// mediation network's first and the primary network's second.
std::string ConfigUtilityClient::LocalConfig() {
    namespace s = ad_settings;
    auto format = [](std::string_view mediationId, std::string_view primaryId) {
        return nlohmann::ordered_json{
            {"type", "priority"},
            {"ad",
             nlohmann::ordered_json::array({nlohmann::ordered_json{{"type", AdSetting(s::kMediationType)},
                                                                   {"id", AdSetting(mediationId)}},
                                            nlohmann::ordered_json{{"type", AdSetting(s::kPrimaryType)},
                                                                   {"id", AdSetting(primaryId)}}})}};
    };
    nlohmann::ordered_json config = {
        {"ad",
         {{"banner", format(s::kMediationBannerId, s::kPrimaryBannerId)},
          {"inter", format(s::kMediationInterId, s::kPrimaryInterId)},
          {"_rewarded", format(s::kMediationRewardedId, s::kPrimaryRewardedId)}}}};
    return config.dump();
}

// ---------------------------------------------------------------- start-up

void ConfigUtilityClient::initialize(Behaviour* gameobject, std::function<void()> callback) {
    // A repeated call is dropped along with its callback, which will not run.
    if (isInitialed) {
        Log::Warning("ConfigUtilityClient: initialize called twice");
        return;
    }
    behaviourRef = gameobject;
    initializeCallback = std::move(callback);
    // From here on SetPreferedBannerSize refuses changes, so the size has to be chosen before this
    // call.
    isInitialed = true;

    activity_ = &sdk::Activity::Ensure();
    sdk::ConfigUtility& config = sdk::ConfigUtility::getInstance();

    for (const std::string& id : AdTestDevices()) AdManager::addTestDevices(id);

    std::string localConfig = LocalConfig();
    Log::Infof("local ad config: ", localConfig);
    config.initialize(*activity_, AdSetting(ad_settings::kDomain), localConfig, nullptr);

    AdManager::setAttributionReportEnabled(true);
    AdManager::enableAnalyticsReport(std::make_shared<sdk::ad::AnalyticsReporter>());

    // The load methods pass these same objects with each request, so a handler added to one hears
    // of every load of its format.
    interadListener = std::make_shared<InterstitialAdListener>();
    bannerListener = std::make_shared<BannerAdListener>();
    rewardListener = std::make_shared<RewardVideoAdListener>();
    openadListener = std::make_shared<InterstitialAdListener>();
    nativeListener = std::make_shared<UniNativeAdListener>();

    // The handler is attached before the listener is registered, so an update that arrives
    // straight away is not missed.
    configListener_ = std::make_shared<ConfigCenterUpdateListener>();
    configListener_->OnConfigCenterUpdated.Add([this] {
        Log::Info("call initial Admanager in callback");
        initialAdManager();
    });
    config.getConfigCenter().setOnConfigCenterUpdateListener(configListener_);

    // With a wait of 0, creation starts on the first frame that brings the elapsed time above
    // zero, unless a configuration update has started it already.
    float timeout = config.checkConfigUD(*activity_) ? kConfigWait : 0.0f;
    if (behaviourRef.Get()) {
        RunOnOwner(initializeProcessWaiting(timeout));
    } else {
        // Without an owner there is nothing to run the waiting routine, so the callback comes at
        // once, without waiting for the posted creation to finish.
        initialAdManager();
        DeliverCallback();
    }
}

// Waits with two deadlines measured from the same start: after `timeout` the ads are created
// without a configuration update, and kFinalWait seconds later the wait is given up. Time is
// summed from frame deltas, so it advances only with the owner's frames.
Routine ConfigUtilityClient::initializeProcessWaiting(float timeout) {
    float elapsed = 0;
    float finalTimeout = timeout + kFinalWait;
    bool started = false;
    for (;;) {
        // Both halves must be done: the ad objects made on the UI thread and the mediation
        // network's own report. They are tested before the frame wait, so a finished start-up
        // costs no further frame.
        if (adCreatingFinished && maxFinished) {
            DeliverCallback();
            co_return;
        }
        co_await NextFrame();
        elapsed += Time::deltaTime();
        if (!started && elapsed > timeout) {
            started = true;
            Log::Info("timeout for wait config update");
            // Has no effect if the configuration update came first, since initialAdManager lets
            // one caller through.
            initialAdManager();
        }
        if (elapsed > finalTimeout) {
            Log::Info("final timeout for wait initialAdManager");
            // Setting the flags ends more than this wait: the rewarded-video methods test
            // adCreatingFinished and begin to reach the SDK from now on.
            adCreatingFinished = true;
            maxFinished = true;
            DeliverCallback();
            co_return;
        }
    }
}

void ConfigUtilityClient::DeliverCallback() {
    if (delivered_) return;
    // Marked before the call, so a callback that throws or leads back here is not run a second
    // time.
    delivered_ = true;
    if (!initializeCallback) return;
    try {
        initializeCallback();
    } catch (const std::exception& e) {
        Log::Errorf("ad start-up callback failed: ", e.what());
    }
}

void ConfigUtilityClient::initialAdManager() {
    // Whichever comes first (the configuration update or the time-out) creates the ads.
    if (adCreating.exchange(true)) return;
    creations_++;
    Log::Info("Enter initialAdManager");
    // Set ahead of the posted work, because the banner view is created there.
    AdManager::setPreferedBannerSize(static_cast<int>(preferedBannerSize));
    mediationListener_ = std::make_shared<MediationInitializeListener>();
    // Attached before the posted work hands the listener to the SDK, so the report cannot come too
    // early to be heard.
    mediationListener_->OnMediationInitialized.Add([this] {
        Log::Info("max finished");
        maxFinished = true;
    });
    sdk::Activity* activity = activity_;
    // The copy captured by the work keeps the listener alive until the SDK has been given it.
    auto mediation = mediationListener_;
    OnUiThread([this, activity, mediation] {
        try {
            AdManager::setMediationInitListener(mediation);
            AdManager::onCreate(*activity);
            if (USEINTER) {
                // The SDK call stays outside the lock, which covers just the pointer's assignment.
                // A game thread reading through Inter() therefore never waits for an ad to be
                // constructed.
                auto inter = AdManager::getInterstitialAd("inter");
                std::lock_guard lock(objects_);
                interad = inter;
            }
            if (USEBANNER) {
                auto view = std::make_shared<sdk::ad::AdViewClient>("banner", *activity,
                                                                    static_cast<int>(BannerPosition::Bottom));
                std::lock_guard lock(objects_);
                adview = view;
            }
            if (USENATIVE) AdManager::getUniNativeAd("native");
            if (USEOPEN) {
                auto open = AdManager::getOpenAd("open");
                std::lock_guard lock(objects_);
                openad = open;
            }
            // The ads are made between onCreate and onStart. CleanUp later walks the same states
            // backwards: pause, stop, destroy.
            AdManager::onStart(*activity);
            AdManager::onResume(*activity);
        } catch (const std::exception& e) {
            Log::Errorf("ad creation failed: ", e.what());
        } catch (...) {
            Log::Error("ad creation failed");
        }
        // Set after a failure too, so a failed creation does not by itself hold start-up until the
        // last deadline. An ad that was not made stays null, and its methods treat it as absent.
        adCreatingFinished = true;
    });
}

// ---------------------------------------------------------------- threads

void ConfigUtilityClient::OnUiThread(std::function<void()> work) {
    // A refusal is logged but not returned; code that must know whether the work was accepted
    // calls runOnUiThread itself, as AskUiThread does.
    if (!activity_ || !activity_->runOnUiThread(std::move(work)))
        Log::Error("ad client: no UI thread to run on");
}

void ConfigUtilityClient::RunOnOwner(Routine routine) {
    Behaviour* owner = behaviourRef.Get();
    // The owner is held weakly, so it may be gone by now. The routine is then dropped unrun, and
    // its callback with it.
    if (!owner) {
        Log::Warning("ad client: its owner is gone; a step routine was dropped");
        return;
    }
    owner->StartCoroutine(std::move(routine));
}

// Blocks the calling thread until the UI thread answers, or for AdQueryTimeoutMs at most. False
// can mean a real no, a call that threw, no UI thread or a late answer; the log tells them apart.
bool ConfigUtilityClient::AskUiThread(const char* what, std::function<bool()> call) {
    auto answer = std::make_shared<Answer>();
    if (!activity_ || !activity_->runOnUiThread([answer, call = std::move(call), what] {
            answer->value = Guarded(what, call);
            answer->done.Set();
        })) {
        Log::Errorf(what, ": no UI thread to ask; taken as false");
        return false;
    }
    int ms = AdQueryTimeoutMs();
    // Giving up does not cancel the posted work. A show reported as false here can still appear
    // once the UI thread gets to it.
    if (!answer->done.WaitFor(std::chrono::milliseconds(ms))) {
        Log::Errorf(what, ": the UI thread did not answer within ", ms, " ms; taken as false");
        return false;
    }
    return answer->value;
}

// The non-blocking twin of AskUiThread: the game goes on drawing frames, and the callback runs in
// the coroutine, not on the UI thread.
Routine ConfigUtilityClient::AskUiThreadCo(std::function<bool()> call, BoolCallback callback) {
    auto answer = std::make_shared<Answer>();
    OnUiThread([answer, call = std::move(call)] {
        answer->value = Guarded("ad query", call);
        answer->finished = true;
    });
    while (!answer->finished) co_await NextFrame();
    if (callback) callback(answer->value);
}

// Returns a copy of the pointer, so the ad outlives the lock and any work that captures it.
// Inter() and Open() do the same.
std::shared_ptr<sdk::ad::AdViewClient> ConfigUtilityClient::View() const {
    std::lock_guard lock(objects_);
    return adview;
}
std::shared_ptr<sdk::ad::InterstitialAd> ConfigUtilityClient::Inter() const {
    std::lock_guard lock(objects_);
    return interad;
}
std::shared_ptr<sdk::ad::InterstitialAd> ConfigUtilityClient::Open() const {
    std::lock_guard lock(objects_);
    return openad;
}

// False before initialize, when there is no activity. Mode Always passes even at a fill rate of 0,
// Never and Off fail at any rate, and another mode needs a rate above 0.
bool ConfigUtilityClient::CanEverLoad() const {
    return activity_ && activity_->simulation().mode != sdk::AdsMode::Never &&
           activity_->simulation().mode != sdk::AdsMode::Off &&
           (activity_->simulation().mode == sdk::AdsMode::Always || activity_->simulation().fillRate > 0);
}

// ---------------------------------------------------------------- banner

void ConfigUtilityClient::UpdateOrientation(int targetOri) {
    auto view = View();
    // The orientation is passed on even without a banner. An existing banner goes back to the
    // bottom, wherever ShowBanner had put it.
    OnUiThread([view, targetOri] {
        AdManager::onOritationChange(targetOri);
        if (view) view->setPosition(static_cast<int>(BannerPosition::Bottom));
    });
}

int ConfigUtilityClient::getSuggestBannerAdHeight() {
    return AdManager::getSuggestBannerAdHeight();
}

void ConfigUtilityClient::ShowBanner(int placeid, BannerPosition pos) {
    (void)placeid;
    auto view = View();
    if (!view) return;
    auto listener = bannerListener;
    // The position is set before the load, so the banner does not first appear in its old place.
    OnUiThread([view, pos, listener] {
        view->setPosition(static_cast<int>(pos));
        view->load(listener);
    });
}

void ConfigUtilityClient::SetBannerVisibility(bool show) {
    auto view = View();
    if (!view) return;
    OnUiThread([view, show] { view->setVisibility(show); });
}

void ConfigUtilityClient::SetBannerVisibility(bool show, bool autopause) {
    auto view = View();
    if (!view) return;
    OnUiThread([view, show, autopause] { view->setVisibility(show, autopause); });
}

void ConfigUtilityClient::SetPreferedBannerSize(BannerSize size) {
    // The size reaches the SDK once, in initialAdManager, so a later change would have no effect.
    if (isInitialed) {
        Log::Error("SetPreferedBannerSize should called before ConfigUtilityClient.initialize()");
        return;
    }
    preferedBannerSize = size;
}

void ConfigUtilityClient::ForceUpdateBannerPosition(BannerPosition pos) {
    auto view = View();
    if (!view) return;
    OnUiThread([view, pos] { view->setPosition(static_cast<int>(pos)); });
}

bool ConfigUtilityClient::IsBannerLoaded() {
    auto view = View();
    if (!view) return false;
    return AskUiThread("IsBannerLoaded", [view] { return view->isLoaded(); });
}

Routine ConfigUtilityClient::IsBannerLoadedCo(BoolCallback callback) {
    auto view = View();
    if (!view) {
        Log::Info("initial error");
        // The false arrives one frame later here, whereas the interstitial and app-open queries
        // give it without waiting a frame.
        return AnswerNextFrame(std::move(callback), false);
    }
    return AskUiThreadCo([view] { return view->isLoaded(); }, std::move(callback));
}

int ConfigUtilityClient::getCurrentSuggestBannerAdHeight() {
    auto view = View();
    // A height of 0 means there is no banner view yet.
    return view ? view->getSuggestHeight() : 0;
}

// ---------------------------------------------------------------- interstitial

void ConfigUtilityClient::LoadInterstitial() {
    auto inter = Inter();
    if (!inter) return;
    auto listener = interadListener;
    OnUiThread([inter, listener] { inter->load(listener); });
}

// Serves interstitial and app-open ads alike, as both are held as the same type; `what` names the
// query in the log.
bool ConfigUtilityClient::IsLoadedOn(const std::shared_ptr<sdk::ad::InterstitialAd>& ad, const char* what) {
    if (!ad) {
        Log::Info("initial error");
        return false;
    }
    return AskUiThread(what, [ad] { return ad->isLoaded(); });
}

Routine ConfigUtilityClient::IsLoadedOnCo(const std::shared_ptr<sdk::ad::InterstitialAd>& ad,
                                          BoolCallback callback) {
    if (!ad) {
        Log::Info("initial error");
        return AnswerAtOnce(std::move(callback), false);
    }
    return AskUiThreadCo([ad] { return ad->isLoaded(); }, std::move(callback));
}

// The caller passes `exists` because the show itself goes by name through the SDK's manager and
// never touches the held object.
bool ConfigUtilityClient::ShowOn(bool exists, const char* what, std::function<bool()> show) {
    if (!exists) {
        Log::Info("initial error");
        return false;
    }
    return AskUiThread(what, std::move(show));
}

Routine ConfigUtilityClient::ShowOnCo(bool exists, std::function<bool()> show, BoolCallback callback) {
    if (!exists) {
        Log::Info("initial error");
        return AnswerAtOnce(std::move(callback), false);
    }
    return AskUiThreadCo(std::move(show), std::move(callback));
}

// The placement is ignored: one interstitial serves them all, and the number matters only when it
// is shown.
bool ConfigUtilityClient::IsInterstitialLoaded(int) {
    return IsLoadedOn(Inter(), "IsInterstitialLoaded");
}

Routine ConfigUtilityClient::IsInterstitialLoadedCo(int, BoolCallback callback) {
    return IsLoadedOnCo(Inter(), std::move(callback));
}

bool ConfigUtilityClient::ShowInterstitial(int placeid) {
    // Inter() is tested on the calling thread, before anything is posted, so a missing ad costs no
    // wait.
    return ShowOn(Inter() != nullptr, "ShowInterstitial",
                  [placeid] { return AdManager::showInterAd("inter", placeid); });
}

Routine ConfigUtilityClient::ShowInterstitialCo(int placeid, BoolCallback callback) {
    return ShowOnCo(
        Inter() != nullptr, [placeid] { return AdManager::showInterAd("inter", placeid); },
        std::move(callback));
}

// ---------------------------------------------------------------- rewarded video

void ConfigUtilityClient::LoadRewardVideo() {
    // No rewarded object is held here that could be tested for null, so the end of creation is the
    // gate for all the rewarded methods.
    if (!adCreatingFinished) return;
    auto listener = rewardListener;
    OnUiThread([listener] { AdManager::loadRewardAd(listener); });
}

bool ConfigUtilityClient::IsRewardLoaded() {
    if (!adCreatingFinished) return false;
    return AskUiThread("IsRewardLoaded", [] { return AdManager::isRewardAdLoaded(); });
}

Routine ConfigUtilityClient::IsRewardLoadedCo(BoolCallback callback) {
    if (!adCreatingFinished) return AnswerAtOnce(std::move(callback), false);
    return AskUiThreadCo([] { return AdManager::isRewardAdLoaded(); }, std::move(callback));
}

bool ConfigUtilityClient::ShowRewardAd() {
    if (!adCreatingFinished) return false;
    // The result is the SDK's answer to the show request. Whether the video was watched to the end
    // is reported through rewardListener.
    return AskUiThread("ShowRewardAd", [] { return AdManager::showReward(); });
}

Routine ConfigUtilityClient::ShowRewardAdCo(BoolCallback callback) {
    if (!adCreatingFinished) return AnswerAtOnce(std::move(callback), false);
    return AskUiThreadCo([] { return AdManager::showReward(); }, std::move(callback));
}

// ---------------------------------------------------------------- app-open

void ConfigUtilityClient::LoadOpenAd() {
    // Null until creation has stored the ad, and for good when USEOPEN is off; the request is then
    // dropped without a log line.
    auto open = Open();
    if (!open) return;
    auto listener = openadListener;
    OnUiThread([open, listener] { open->load(listener); });
}

bool ConfigUtilityClient::IsOpenAdLoaded(int) {
    return IsLoadedOn(Open(), "IsOpenAdLoaded");
}

Routine ConfigUtilityClient::IsOpenAdLoadedCo(int, BoolCallback callback) {
    return IsLoadedOnCo(Open(), std::move(callback));
}

bool ConfigUtilityClient::ShowOpenAd(int placeid) {
    return ShowOn(Open() != nullptr, "ShowOpenAd",
                  [placeid] { return AdManager::showOpenAd("open", placeid); });
}

Routine ConfigUtilityClient::ShowOpenAdCo(int placeid, BoolCallback callback) {
    return ShowOnCo(
        Open() != nullptr, [placeid] { return AdManager::showOpenAd("open", placeid); }, std::move(callback));
}

// ---------------------------------------------------------------- clean-up

void ConfigUtilityClient::CleanUp() {
    // A call before initialize leaves cleanedUp_ unset, so a later one still does the work.
    if (cleanedUp_ || !activity_) return;
    cleanedUp_ = true;
    if (auto view = View()) view->destroy();
    sdk::Activity* activity = activity_;
    // Asked rather than posted, so the shutdown has normally finished when this returns, or the
    // time-out has passed. The true only satisfies the query's signature.
    AskUiThread("CleanUp", [activity] {
        AdManager::onPause(*activity);
        AdManager::onStop(*activity);
        AdManager::onDestroy(*activity);
        return true;
    });
}

}  // namespace emblemix
