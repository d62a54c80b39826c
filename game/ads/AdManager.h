#pragma once
// The ad rules: when the game shows which advertisement and what a rewarded video pays.
//
// A video is requested with a reward reason; when it has been watched to the end, the panel
// of that reason pays its reward, and when it is closed, that panel updates its button. The
// free-coins panels (2, 3, 8) are reached through the rewarded-video seam below this folder;
// panels above it register their reason while they exist (AdManager::Routes()). A reason
// outside the table pays 15 coins through the coin panel.
//
//   0 daily sign-in double    1 level complete panel   2 level screen's free coins
//   3 shop                    4 picture-mode ticket    6 monthly ad box
//   7 activity ad box         8 one-time gift (video)  9 daily game and trivia end panel
#include "engine/core/RunState.h"
#include <functional>
#include <map>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Service.h"
#include "game/ads/AdListeners.h"

namespace engine {
class GameObject;
}

namespace emblemix {

class ADController;

namespace reward_reason {
inline constexpr int kSignInDouble = 0;
inline constexpr int kLevelComplete = 1;
inline constexpr int kFreeCoins = 2;
inline constexpr int kShop = 3;
inline constexpr int kTicket = 4;
inline constexpr int kMonthlyBox = 6;
inline constexpr int kActivityBox = 7;
inline constexpr int kOneTimeBonus = 8;
inline constexpr int kDailyEndPanel = 9;
// Whether the reason is one of the table's (the others get the fallback reward).
bool InTable(int reason);
// Coins a video of a reason outside the table pays.
inline constexpr int kFallbackCoins = 15;
}  // namespace reward_reason

// Who pays and who updates its button, per reason. One per run (a runtime service). A route
// lives as long as the panel that registered it; a newer route of a reason replaces the older.
class AdRewardRoutes : public engine::Service {
public:
    struct Route {
        std::function<void()> reward;   // the video was watched to the end
        std::function<void()> dismiss;  // the video was closed (after the reward, if any)
        std::function<void()> ready;    // any new video is ready
        std::function<void()> closed;   // any video was closed (buttons refresh)
    };
    void Register(engine::Behaviour* owner, int reason, Route route);

    // Pays the reward of `reason`; a throwing handler loses only this reward (logged).
    void Reward(int reason);
    // The video of `reason` was closed: every panel refreshes, then that reason's panel.
    void Dismiss(int reason);
    void VideoReady();

private:
    struct Entry {
        engine::WeakRef<engine::Behaviour> owner;
        Route route;
    };
    // Live entries only (dead owners are dropped on the way).
    std::vector<Entry*> Live();
    std::map<int, Entry> routes_;
};

class AdManager : public engine::Behaviour {
public:
    static constexpr engine::RunSlot<AdManager> instance{};

    ADController* adm = nullptr;
    std::shared_ptr<RewardVideoAdListener> rewardedAd;
    std::shared_ptr<BannerAdListener> bannerView;
    std::shared_ptr<InterstitialAdListener> interAd;
    int id = 0;
    engine::WeakRef<engine::GameObject> go;
    bool InterAdFirstShow = false;

    // Makes the persistent ad objects of the run (controller, rules, timer, app-open) when
    // they do not exist yet. The loading scene calls it.
    static void EnsureAdObjects();
    // This run's reward routes (main thread).
    static AdRewardRoutes& Routes();

    // The answers every video button asks; false without an ad manager.
    static bool RewardedVideoLoaded();
    // Whether a video may ever load in this run (false with ads off or a network that never
    // fills): a video button hides rather than wait for nothing. The rewarded-video seam's
    // VideosAvailable says the same.
    static bool RewardedVideoLoadable();

    void Start() override;
    void OnDestroy() override;

    bool rewardedAdIsLoaded();
    void UserChoseToWatchAd(int callbackID);
    void UserChoseToWatchAd(engine::GameObject* target, float deltaTime);
    bool interAdIsLoaded();
    void ShowInterAd();
    void RequestBanner();

    // After a solved main level (the level controller asks): none up to highest level 6, the
    // first of a run at once, later ones 30 s after the last. `level` is the solved level.
    void ShowLevelPassInterAd(int level);
    // The trivia's end: an interstitial whenever one is loaded.
    void ShowTriviaEndInterAd();

    // Rewarded-video callbacks.
    void OnSuccess();
    void OnFinishWithReward();
    void OnDismiss();

private:
    struct Subscription {
        engine::Event<>* event;
        int handle;
    };
    std::vector<Subscription> subscriptions_;
    std::vector<std::pair<engine::Event<AdLoadedEventArgs>*, int>> showSubscriptions_;
    bool claimed_ = false;
    bool seamInstalled_ = false;
};

}  // namespace emblemix
