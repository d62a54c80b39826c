/*
 * Decides when interstitials and rewarded videos are shown and passes a video's outcome to whoever
 * pays for it. Start takes the controller's listeners, subscribes to their events and installs the
 * rewarded-video seam. A request stores its reason in id; when the video is finished or closed,
 * the callbacks read id and hand it to the run's AdRewardRoutes, which picks a registered panel,
 * the seam or a fallback. OnDestroy takes the subscriptions and the seam back, because both can
 * outlive the manager.
 */
#include "game/ads/AdManager.h"

#include <exception>
#include <stdexcept>

#include "engine/app/Settings.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Singleton.h"
#include "game/ads/ADController.h"
#include "game/ads/OpenAdManager.h"
#include "game/ads/TimerScript.h"
#include "game/analytics/FlurryMsg.h"
#include "game/missions/Missions.h"
#include "game/analytics/SocialEvent.h"
#include "game/boot/GameData.h"
#include "game/experiments/ExperimentCatalogue.h"
#include "game/rewards/CoinPanel.h"
#include "game/rewards/OneTimeBonus.h"
#include "game/rewards/WacthAds.h"
#include "sdk/AdSimulation.h"

using namespace engine;

namespace emblemix {


// Membership decides what happens when no panel can pay: a listed reason such as 4 is logged and
// pays nothing, while an unlisted one such as 5 gets the fallback coins.
bool reward_reason::InTable(int reason) {
    switch (reason) {
        case kSignInDouble:
        case kLevelComplete:
        case kFreeCoins:
        case kShop:
        case kTicket:
        case kMonthlyBox:
        case kActivityBox:
        case kOneTimeBonus:
        case kDailyEndPanel:
            return true;
        default:
            return false;
    }
}

// ---------------------------------------------------------------- routes

namespace {

// Runs a handler and logs what it throws, so one failing panel stops neither the handlers after it
// nor the ad callback that led here.
template <typename F>
void Guard(const std::string& what, F&& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        Log::Errorf(what, e.what());
    } catch (...) {
        Log::Errorf(what, "unknown error");
    }
}

}  // namespace

// Each reason holds one route. The owner is kept as a weak reference, so a panel need not
// unregister: its route is ignored once the panel is gone and erased by the next call of Live.
void AdRewardRoutes::Register(Behaviour* owner, int reason, Route route) {
    routes_[reason] = {owner, std::move(route)};
}

// The pointers lead into the map. Erasing other entries leaves them valid, but a handler may
// register or replace routes, so callers copy the functions they need before running the first
// one.
std::vector<AdRewardRoutes::Entry*> AdRewardRoutes::Live() {
    std::vector<Entry*> live;
    for (auto it = routes_.begin(); it != routes_.end();) {
        if (it->second.owner.Get()) {
            live.push_back(&it->second);
            ++it;
        } else {
            it = routes_.erase(it);
        }
    }
    return live;
}

namespace {
// The free-coins placements: their panels live below the ad rules and are reached through the
// rewarded-video seam.
bool FreeCoinsPlacement(int reason) {
    return reason == reward_reason::kFreeCoins || reason == reward_reason::kShop ||
           reason == reward_reason::kOneTimeBonus;
}
}  // namespace

// Looks for a payer in a fixed order: a live registered route, the free-coins seam, the activity
// box, then the table test. A registered panel therefore wins even for reasons 2, 3 and 8, and a
// route whose owner is gone counts as absent.
void AdRewardRoutes::Reward(int reason) {
    std::function<void()> pay;
    if (auto it = routes_.find(reason); it != routes_.end() && it->second.owner.Get()) {
        // Copied, so the function stays alive if the handler registers its reason again while it
        // runs.
        pay = it->second.route.reward;
    } else if (FreeCoinsPlacement(reason)) {
        pay = [reason] { rewardedvideo::OnRewardedVideoFinished(reason); };
    } else if (reason == reward_reason::kActivityBox) {
        // The mission panel's bonus boxes live in the missions folder.
        pay = [] { missions::EarnAdBoxReward(); };
    } else if (reward_reason::InTable(reason)) {
        Log::Warningf("rewarded video ", reason, " finished, but its panel is not here: nothing paid");
        return;
    } else {
        Log::Infof("rewarded video ", reason, " is not in the reward table: ", reward_reason::kFallbackCoins,
                   " coins");
        pay = [] {
            // Thrown for Guard below to catch: without a coin panel the loss is logged and the
            // game goes on.
            if (!CoinPanel::single) throw std::runtime_error("no coin panel to pay the video's coins");
            CoinPanel::single->AddCoin_New(reward_reason::kFallbackCoins, true);
        };
    }
    if (pay) Guard("the reward of video " + std::to_string(reason) + " failed and is lost: ", pay);
}

void AdRewardRoutes::Dismiss(int reason) {
    // Every video button refreshes (the video is gone until the next one loads), then the
    // panel that asked updates its own.
    Guard("On Dismiss something wrong!!! : ", [] {
        if (engine::Optional(WacthAds::single)) WacthAds::single->AdBtnState();
    });
    // Collected first and run afterwards, since a closed handler may change the routes while the
    // list is being walked.
    std::vector<std::function<void()>> closed;
    for (Entry* e : Live())
        if (e->route.closed) closed.push_back(e->route.closed);
    for (auto& fn : closed) Guard("On Dismiss something wrong!!! : ", fn);
    // Reasons 2, 3 and 8 end at the seam, so a route registered for one of them gets its closed
    // call but not its dismiss call.
    if (FreeCoinsPlacement(reason)) {
        rewardedvideo::OnRewardedVideoDismissed(reason);
        return;
    }
    // Looked up only now, because the closed handlers above may have replaced or removed the
    // route.
    auto it = routes_.find(reason);
    if (it == routes_.end() || !it->second.owner.Get() || !it->second.route.dismiss) return;
    auto dismiss = it->second.route.dismiss;
    Guard("On Dismiss something wrong!!! : ", dismiss);
}

// The seam hears of the new video first, then every live route with a ready handler, whatever its
// reason.
void AdRewardRoutes::VideoReady() {
    rewardedvideo::OnRewardedVideoReady();
    std::vector<std::function<void()>> ready;
    for (Entry* e : Live())
        if (e->route.ready) ready.push_back(e->route.ready);
    for (auto& fn : ready) Guard("rewarded video ready: ", fn);
}

AdRewardRoutes& AdManager::Routes() {
    return Runtime::Current().Service<AdRewardRoutes>();
}

// ---------------------------------------------------------------- objects of the run

void AdManager::EnsureAdObjects() {
    // The controller comes first so that the new manager can be given it; Start falls back to
    // ADController::instance when adm was not set.
    ADController* controller = ADController::Ensure();
    if (!instance || instance->IsDestroyed()) {
        auto* go = GameObject::Create("AdManager");
        go->AddComponent<AdManager>()->adm = controller;
        DontDestroyOnLoad(go);
    }
    if (!TimerScript::instance || TimerScript::instance->IsDestroyed())
        GameObject::Create("TimerScript")->AddComponent<TimerScript>();
    // With ads off the controller, manager and timer are still made, and only the app-open object
    // is left out.
    bool off = sdk::AdsModeFromString(Settings::Get(sdk::ad_settings::kMode, "on")) == sdk::AdsMode::Off;
    if (!off && (!OpenAdManager::single || OpenAdManager::single->IsDestroyed()))
        GameObject::Create("OpenAdManager")->AddComponent<OpenAdManager>();
}

bool AdManager::RewardedVideoLoaded() {
    return instance && !instance->IsDestroyed() && instance->rewardedAdIsLoaded();
}

bool AdManager::RewardedVideoLoadable() {
    return instance && !instance->IsDestroyed() && instance->adm && instance->adm->client &&
           instance->adm->client->CanEverLoad();
}

// ---------------------------------------------------------------- lifecycle

void AdManager::Start() {
    // A refused copy returns before it subscribes or installs anything. claimed_ and
    // seamInstalled_ then stay false, so its OnDestroy leaves the live manager's singleton and
    // seam alone.
    if (!ClaimSingleton(instance, this, SingletonRule::Persistent)) return;
    claimed_ = true;
    if (!adm) adm = ADController::instance;
    if (!adm || !adm->client) {
        Log::Error("AdManager: no ad controller; no ads this run");
        return;
    }
    IConfigUtilityClient& c = *adm->client;
    // The video buttons ask the rewarded-video seam; it answers for this run only when a
    // video can ever load, so with ads off they are not offered at all.
    if (c.CanEverLoad()) {
        // Both handlers go through the static instance instead of capturing this, so they reach
        // whichever manager holds the slot when they are called.
        rewardedvideo::SetLoadedQuery([] { return RewardedVideoLoaded(); });
        rewardedvideo::SetRequestHandler([](int reason) {
            if (instance) instance->UserChoseToWatchAd(reason);
        });
        seamInstalled_ = true;
    }
    // These shared pointers keep the listeners alive as long as the manager, which matters because
    // the subscription lists hold raw pointers to events inside them.
    rewardedAd = c.rewardListener;
    bannerView = c.bannerListener;
    interAd = c.interadListener;
    // Adds a member function as a handler and records its handle for OnDestroy. It takes events
    // without arguments only; OnShow carries arguments and has its own list.
    auto on = [this](Event<>& event, void (AdManager::*handler)()) {
        subscriptions_.push_back({&event, event.Add([this, handler] { (this->*handler)(); })});
    };
    if (rewardedAd) {
        showSubscriptions_.push_back({&rewardedAd->OnShow, rewardedAd->OnShow.Add([](AdLoadedEventArgs) {
                                          SocialEvent::Report_ADImpression("rewarded");
                                      })});
        subscriptions_.push_back({&rewardedAd->OnFailure, rewardedAd->OnFailure.Add([] {
                                      Log::Info("rewarded video failed to load");
                                  })});
        on(rewardedAd->OnFinishWithReward, &AdManager::OnFinishWithReward);
        on(rewardedAd->OnDismiss, &AdManager::OnDismiss);
        on(rewardedAd->OnSuccess, &AdManager::OnSuccess);
        subscriptions_.push_back(
            {&rewardedAd->OnClick, rewardedAd->OnClick.Add([] { SocialEvent::Report_ADClick("rewarded"); })});
    }
    if (interAd) {
        subscriptions_.push_back(
            {&interAd->OnClick, interAd->OnClick.Add([] { SocialEvent::Report_ADClick("interstitial"); })});
        showSubscriptions_.push_back({&interAd->OnShow, interAd->OnShow.Add([](AdLoadedEventArgs) {
                                          SocialEvent::Report_ADImpression("interstitial");
                                      })});
    }
    RequestBanner();
}

void AdManager::OnDestroy() {
    // The listeners outlive this object (the client holds them): take the handlers back.
    for (auto& s : subscriptions_) s.event->Remove(s.handle);
    for (auto& [event, handle] : showSubscriptions_) event->Remove(handle);
    subscriptions_.clear();
    showSubscriptions_.clear();
    // Only the manager that installed the seam clears it.
    if (seamInstalled_) {
        rewardedvideo::SetLoadedQuery({});
        rewardedvideo::SetRequestHandler({});
    }
    if (claimed_) ReleaseSingleton(instance, this);
}

// ---------------------------------------------------------------- requests

bool AdManager::rewardedAdIsLoaded() {
    return adm && adm->client && adm->client->IsRewardLoaded();
}

void AdManager::UserChoseToWatchAd(int callbackID) {
    // Stored before the loaded check; OnFinishWithReward and OnDismiss later read it to find the
    // panel.
    id = callbackID;
    if (!rewardedAdIsLoaded()) {
        Log::Infof("UserChoseToWatchAd ", callbackID, ": no video loaded");
        return;
    }
    FlurryMsg::Report_VideoAdsShow();
    FlurryMsg::Report_VideoAdsByLevel(GameData::level());
    OneTimeBonusTest::Report_VideoAds();
    if (adm) adm->showRewardAd();
}

void AdManager::UserChoseToWatchAd(GameObject* target, float deltaTime) {
    (void)deltaTime;
    go = target;
    if (!rewardedAdIsLoaded()) return;
    FlurryMsg::Report_VideoAdsShow();
    FlurryMsg::Report_VideoAdsByLevel(GameData::level());
    if (adm) adm->showRewardAd();
}

bool AdManager::interAdIsLoaded() {
    return adm && adm->client && adm->client->IsInterstitialLoaded(0);
}

void AdManager::ShowInterAd() {
    if (!interAdIsLoaded()) return;
    FlurryMsg::Report_FullAdsShow();
    // adm needs no check here, because interAdIsLoaded is false without it.
    adm->showInterstitialAd();
    OneTimeBonusTest::Report_FullAds();
    // After the first interstitial the one-time gift is no longer offered.
    OneTimeBonus::SetHasClaimed(true);
    InterAdFirstShow = true;
}

void AdManager::ShowLevelPassInterAd(int level) {
    Log::Info("# Show FullAds #");
    // The gate uses the player's stored level, not the parameter, which only goes into the report:
    // a stored 6 stops here, 7 goes on.
    if (GameData::level() <= 6) return;
    // The timer counts only after a first interstitial. With hasInterAd false, a run that has
    // shown none goes on, and one that has shown one stops.
    if (!TimerScript::hasInterAd && InterAdFirstShow) return;
    if (interAdIsLoaded()) {
        Log::Info("## FullAds ready ##");
        FlurryMsg::Report_FullAdsIsReady(true);
        // Read before ShowInterAd sets the flag, so the run's first interstitial is not reported
        // as one after the first show.
        if (InterAdFirstShow) FlurryMsg::Report_FullAdsIsReadyAfterFirstShow(true);
        if (TimerScript::instance) TimerScript::instance->ResetTimer();
        FlurryMsg::OnFullAdsOpen("LevelPass");
        ShowInterAd();
        FlurryMsg::Report_FullAdsByLevel(level);
    } else {
        Log::Info("## FullAds not loaded ##");
        FlurryMsg::Report_FullAdsIsReady(false);
        if (InterAdFirstShow) FlurryMsg::Report_FullAdsIsReadyAfterFirstShow(false);
    }
}

// The quiz's end reports both readiness events whatever came before.
void AdManager::ShowTriviaEndInterAd() {
    // Neither the level limit nor the timer applies here. ShowInterAd still sets InterAdFirstShow,
    // so a quiz interstitial makes the next level pass wait for the timer.
    if (interAdIsLoaded()) {
        FlurryMsg::Report_FullAdsIsReady(true);
        FlurryMsg::Report_FullAdsIsReadyAfterFirstShow(true);
        FlurryMsg::OnFullAdsOpen("DailyChallenge");
        ShowInterAd();
    } else {
        FlurryMsg::Report_FullAdsIsReady(false);
        FlurryMsg::Report_FullAdsIsReadyAfterFirstShow(false);
    }
}

void AdManager::RequestBanner() {
    // Only makes the banner visible; its position is set by the controller's OnInitialized.
    if (adm) adm->SetBannerVisibility(true);
}

// ---------------------------------------------------------------- callbacks

void AdManager::OnSuccess() {
    Routes().VideoReady();
}

void AdManager::OnFinishWithReward() {
    // The mission counts the watched video before the reward is looked up, so it advances even
    // when nothing is paid.
    missions::TriggerMission("WatchAds");
    Routes().Reward(id);
}

void AdManager::OnDismiss() {
    Log::Infof("rewarded video ", id, " dismissed");
    // Uses the id of the last request by reason, so closing a video without finishing it still
    // refreshes the panel that asked.
    Routes().Dismiss(id);
}

}  // namespace emblemix
