/*
 * Forwards the host SDK's calls to the current Activity and its AdNetwork, and turns the network's
 * answers back into listener calls. Loaded ads belong to the network, one slot per format, so
 * objects of the same format share one ad. Most ad calls go through UiActivity first and return
 * false, null or nothing when it refuses. A show succeeds only after a load has been answered with
 * an ad. Several manager calls just note their arguments in the activity's record, and
 * configuration updates arrive through a timer on the network's clock.
 */
#include "sdk/HostSdk.h"

#include "engine/core/Log.h"
#include "sdk/Activity.h"

using engine::Log;

namespace sdk {

namespace {

// The activity for a call that must run on the UI thread, or null (logged).
Activity* UiActivity(const char* call) {
    Activity* a = Activity::currentActivity();
    if (!a) {
        Log::Errorf("host SDK: ", call, ": no activity");
        return nullptr;
    }
    return a->RequireUiThread(call) ? a : nullptr;
}

AdInfo Info(AdFormat format) {
    static const char* kSource = "SimulatedNetwork";
    return {FormatName(format), kSource, "sim-" + FormatName(format)};
}

// Wires an interstitial-style listener to the network's answers for `format`.
template <typename L>
AdNetwork::Callbacks InterstitialCallbacks(AdFormat format, std::shared_ptr<L> listener) {
    // The callbacks use the listener without a null test, so callers check it first. Each one
    // holds a shared pointer, which keeps the listener alive as long as the network keeps the
    // callbacks.
    AdNetwork::Callbacks cb;
    AdInfo info = Info(format);
    cb.loaded = [listener, info] { listener->onSuccess(info); };
    cb.failed = [listener, info](const std::string&) { listener->onFailure(info); };
    cb.shown = [listener, info] { listener->onShow(info, info.source, info.id); };
    cb.closed = [listener, info](bool completed) {
        // The branch is compiled only for rewarded listeners, as other types have no
        // onFinishWithReward. The reward comes before onDismiss, and an ad closed early gives
        // onDismiss alone.
        if constexpr (std::is_base_of_v<ad::RewardedAdListener, L>) {
            if (completed) listener->onFinishWithReward(info);
        }
        (void)completed;
        listener->onDismiss(info);
    };
    return cb;
}

}  // namespace

namespace ad {

// ---------------------------------------------------------------- ad objects

void InterstitialAd::load(std::shared_ptr<InterstitialAdListener> listener) {
    Activity* a = UiActivity("InterstitialAd.load");
    if (!a || !listener) return;
    // The text "open" is what getOpenAd passes in; any other text means an interstitial. Two
    // objects of the same format share a slot, so the later load's listener replaces the earlier
    // one.
    AdFormat f = format_ == "open" ? AdFormat::AppOpen : AdFormat::Interstitial;
    a->network().Load(f, InterstitialCallbacks(f, std::move(listener)));
}

bool InterstitialAd::isLoaded() const {
    Activity* a = UiActivity("InterstitialAd.isLoaded");
    return a && a->network().IsLoaded(format_ == "open" ? AdFormat::AppOpen : AdFormat::Interstitial);
}

void UniNativeAd::load(std::shared_ptr<UniNativeAdListener> listener) {
    // The game never turns native ads on; the stand-in has none to give.
    if (UiActivity("UniNativeAd.load") && listener) listener->onFailure({"native", "", ""}, "no native ads");
}

AdViewClient::AdViewClient(std::string placement, Activity& activity, int position)
    : placement_(std::move(placement)), position_(position) {
    // A new view starts out present, not loaded and visible; the load answer switches the second
    // flag on.
    activity.SetBannerState(true, false, true, position_);
}

void AdViewClient::setPosition(int position) {
    Activity* a = UiActivity("AdViewClient.setPosition");
    if (!a || destroyed_) return;
    position_ = position;
    // The loaded flag is asked from the network each time, since the view keeps no copy that could
    // go stale.
    a->SetBannerState(true, a->network().IsLoaded(AdFormat::Banner), visible_, position_);
}

void AdViewClient::load(std::shared_ptr<AdViewListener> listener) {
    Activity* a = UiActivity("AdViewClient.load");
    if (!a || destroyed_) return;
    AdNetwork::Callbacks cb;
    AdInfo info = Info(AdFormat::Banner);
    // The network holds on to its callbacks, so a strong pointer here would keep the view alive.
    // The raw activity pointer requires the activity to outlive those callbacks.
    std::weak_ptr<AdViewClient> self = weak_from_this();
    cb.loaded = [self, a, listener, info] {
        auto view = self.lock();
        // Both tests are needed: the view may be gone, or it may still be referenced after
        // destroy(). Without the second, a late answer would bring the strip back.
        if (!view || view->destroyed_) return;
        a->SetBannerState(true, true, view->visible_, view->position_);
        if (listener) listener->onSuccess(info);
    };
    cb.failed = [listener, info](const std::string&) {
        if (listener) listener->onFailure(info);
    };
    a->network().Load(AdFormat::Banner, std::move(cb));
}

void AdViewClient::setVisibility(bool show) {
    setVisibility(show, false);
}

void AdViewClient::setVisibility(bool show, bool autoPause) {
    (void)autoPause;  // the desktop banner has no refresh cycle to pause
    Activity* a = UiActivity("AdViewClient.setVisibility");
    if (!a || destroyed_) return;
    // The choice is stored so that a later load answer or position change applies it again instead
    // of showing a hidden banner.
    visible_ = show;
    a->SetBannerState(true, a->network().IsLoaded(AdFormat::Banner), visible_, position_);
}

bool AdViewClient::isLoaded() const {
    Activity* a = UiActivity("AdViewClient.isLoaded");
    return a && !destroyed_ && a->network().IsLoaded(AdFormat::Banner);
}

int AdViewClient::getSuggestHeight() const {
    Activity* a = Activity::currentActivity();
    // This skips the UI thread check because any thread may ask; the one member it reads is
    // atomic.
    return a && !destroyed_ ? a->bannerHeightPx() : 0;
}

void AdViewClient::destroy() {
    Activity* a = Activity::currentActivity();
    // The flag is set even when there is no activity, and nothing clears it: later loads, moves
    // and visibility changes on this view do nothing.
    destroyed_ = true;
    if (a) a->SetBannerState(false, false, false, position_);
}

AppOpenAd::AppOpenAd(Activity& activity, std::string adUnitId,
                     std::shared_ptr<InterstitialAdListener> listener)
    : adUnitId_(std::move(adUnitId)), listener_(std::move(listener)) {
    (void)activity;
}

void AppOpenAd::fetchAd() {
    Activity* a = UiActivity("AppOpenAd.fetchAd");
    if (!a || !listener_) return;
    // The listener is copied rather than moved, so the same object can fetch again.
    a->network().Load(AdFormat::AppOpen, InterstitialCallbacks(AdFormat::AppOpen, listener_));
}

bool AppOpenAd::showAdIfAvailable() {
    Activity* a = UiActivity("AppOpenAd.showAdIfAvailable");
    // This is the same slot that AdManager::showOpenAd uses, so either call can show an ad the
    // other path loaded.
    return a && a->network().Show(AdFormat::AppOpen);
}

bool AppOpenAd::isAdAvailable() const {
    Activity* a = UiActivity("AppOpenAd.isAdAvailable");
    return a && a->network().IsLoaded(AdFormat::AppOpen);
}

// ---------------------------------------------------------------- static calls

namespace {
// Applies a change to the activity's record from whatever thread calls; with no activity the
// change is dropped silently. Callers capture their arguments by reference, so the change must run
// before UpdateRecord returns.
template <typename F>
void Remember(F&& change) {
    if (Activity* a = Activity::currentActivity()) a->UpdateRecord(std::forward<F>(change));
}
void Lifecycle(const char* call, Activity& activity) {
    if (!activity.RequireUiThread(call)) return;
    activity.UpdateRecord([call](AdManager::Record& r) { r.lifecycle.emplace_back(call); });
}
}  // namespace

void AdManager::addTestDevices(const std::string& id) {
    Remember([&](Record& r) { r.testDevices.push_back(id); });
}
void AdManager::setAttributionReportEnabled(bool enabled) {
    Remember([&](Record& r) { r.attributionReport = enabled; });
}
void AdManager::enableAnalyticsReport(std::shared_ptr<AnalyticsReporter> reporter) {
    // Only whether a reporter was given is noted; the reporter itself is not kept.
    Remember([&](Record& r) { r.analyticsReport = reporter != nullptr; });
}
void AdManager::setPreferedBannerSize(int size) {
    Remember([&](Record& r) { r.preferedBannerSize = size; });
}

void AdManager::setMediationInitListener(std::shared_ptr<MediationInitializeListener> listener) {
    if (Activity* a = UiActivity("AdManager.setMediationInitListener"))
        a->mediationListener = std::move(listener);
}

void AdManager::onCreate(Activity& activity) {
    Lifecycle("onCreate", activity);
    // Lifecycle does not report a refusal, so the thread is tested again here. Otherwise a refused
    // call would still count as a create and start the timer.
    if (!activity.isUiThread()) return;
    activity.UpdateRecord([](Record& r) { r.creates++; });
    // The mediation layer comes up a little after the activity.
    Activity* a = &activity;
    // The listener is looked up when the timer fires, not now. With the default delay of 0.3
    // seconds, one set 0.1 seconds after onCreate is still told, while one set after the timer has
    // fired is not.
    activity.network().After(activity.simulation().mediationInitDelay, [a] {
        if (a->mediationListener) a->mediationListener->onMediationInitialized();
    });
}
void AdManager::onStart(Activity& activity) {
    Lifecycle("onStart", activity);
}
void AdManager::onResume(Activity& activity) {
    Lifecycle("onResume", activity);
}
void AdManager::onPause(Activity& activity) {
    Lifecycle("onPause", activity);
}
void AdManager::onStop(Activity& activity) {
    Lifecycle("onStop", activity);
}
void AdManager::onDestroy(Activity& activity) {
    Lifecycle("onDestroy", activity);
}

std::shared_ptr<InterstitialAd> AdManager::getInterstitialAd(const std::string& placement) {
    if (!UiActivity("AdManager.getInterstitialAd")) return nullptr;
    // The placement is stored as the object's format, so a placement named "open" would act on the
    // app-open slot.
    return std::make_shared<InterstitialAd>(placement);
}
std::shared_ptr<UniNativeAd> AdManager::getUniNativeAd(const std::string& placement) {
    (void)placement;
    if (!UiActivity("AdManager.getUniNativeAd")) return nullptr;
    return std::make_shared<UniNativeAd>();
}
std::shared_ptr<InterstitialAd> AdManager::getOpenAd(const std::string& placement) {
    (void)placement;
    if (!UiActivity("AdManager.getOpenAd")) return nullptr;
    return std::make_shared<InterstitialAd>("open");
}

void AdManager::onOritationChange(int orientation) {
    if (!UiActivity("AdManager.onOritationChange")) return;
    Remember([&](Record& r) { r.orientation = orientation; });
}

int AdManager::getSuggestBannerAdHeight() {
    Activity* a = Activity::currentActivity();
    return a ? a->bannerHeightPx() : 0;
}

void AdManager::loadRewardAd(std::shared_ptr<RewardedAdListener> listener) {
    Activity* a = UiActivity("AdManager.loadRewardAd");
    if (!a || !listener) return;
    // The listener must keep its RewardedAdListener type here, because that type selects the
    // reward branch in InterstitialCallbacks.
    a->network().Load(AdFormat::Rewarded, InterstitialCallbacks(AdFormat::Rewarded, std::move(listener)));
}

bool AdManager::isRewardAdLoaded() {
    Activity* a = UiActivity("AdManager.isRewardAdLoaded");
    return a && a->network().IsLoaded(AdFormat::Rewarded);
}

bool AdManager::showReward() {
    Activity* a = UiActivity("AdManager.showReward");
    return a && a->network().Show(AdFormat::Rewarded);
}

bool AdManager::showInterAd(const std::string& placement, int placeid) {
    (void)placement;
    (void)placeid;
    Activity* a = UiActivity("AdManager.showInterAd");
    // Showing needs no InterstitialAd object: whichever one loaded the slot, its listener hears
    // the result.
    return a && a->network().Show(AdFormat::Interstitial);
}

bool AdManager::showOpenAd(const std::string& placement, int placeid) {
    (void)placement;
    (void)placeid;
    Activity* a = UiActivity("AdManager.showOpenAd");
    return a && a->network().Show(AdFormat::AppOpen);
}

AdManager::Record AdManager::record() {
    Activity* a = Activity::currentActivity();
    return a ? a->record() : Record{};
}

}  // namespace ad

// ---------------------------------------------------------------- configuration

void ConfigCenter::setOnConfigCenterUpdateListener(std::shared_ptr<OnConfigCenterUpdateListener> listener) {
    std::lock_guard lock(mutex_);
    listener_ = std::move(listener);
}

void ConfigCenter::Deliver() {
    std::shared_ptr<OnConfigCenterUpdateListener> listener;
    {
        std::lock_guard lock(mutex_);
        // The pointer is copied under the lock and called outside it, so the listener may set a
        // new listener without deadlock and stays alive during its own call.
        listener = listener_;
    }
    Log::Info("config center: configuration updated");
    if (listener) listener->onConfigCenterUpdated();
}

ConfigUtility& ConfigUtility::getInstance() {
    return Activity::Ensure().configUtility();
}

void ConfigUtility::initialize(Activity& activity, const std::string& domain, const std::string& localConfig,
                               const void* reserved) {
    (void)reserved;
    // The first call wins: a second one changes neither the domain nor the local configuration,
    // and schedules no second update.
    if (initialized_) {
        Log::Warning("ConfigUtility: initialize called twice");
        return;
    }
    initialized_ = true;
    domain_ = domain;
    localConfig_ = localConfig;
    if (!activity.simulation().configUpdatePending) return;
    // The update travels over the network, then reaches the listener on the SDK's thread.
    Activity* a = &activity;
    float delay = activity.simulation().configUpdateDelay;
    // The network's timers belong to the UI thread, so the request is posted there first, and the
    // delay counts from when that posted work runs. Both the activity and this object must still
    // exist when the timer fires.
    activity.runOnUiThread([a, delay, this] { a->network().After(delay, [this] { center_.Deliver(); }); });
}

bool ConfigUtility::checkConfigUD(Activity& activity) {
    return activity.simulation().configUpdatePending;
}

}  // namespace sdk
