/*
 * Picks an ad client, starts it and passes the game's ad calls on to it. Awake claims the
 * singleton, takes a client and initialises it; OnInitialized, the start-up callback, then places
 * the banner and asks for the first interstitial and rewarded video. A controller whose claim is
 * refused keeps a null client, so the calls check for that and answer 0, false or nothing.
 */
#include "engine/core/RunState.h"
#include "game/ads/ADController.h"

#include "engine/app/Settings.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Singleton.h"
#include "game/ads/ConfigUtilityClient.h"
#include "game/ads/DummyConfigUtilityClient.h"
#include "game/ui/ScreenFit.h"
#include "sdk/AdSimulation.h"

using namespace engine;

namespace emblemix {


namespace {
std::unique_ptr<IConfigUtilityClient>& NextClient() {
    static constexpr engine::RunValue<std::unique_ptr<IConfigUtilityClient>> next{};
    return next.value();
}

std::unique_ptr<IConfigUtilityClient> MakeClient() {
    // Moving the client out leaves the slot null, so a client set in advance serves one controller
    // and the next one goes by the setting again.
    if (auto& next = NextClient()) return std::move(next);
    auto mode = sdk::AdsModeFromString(Settings::Get(sdk::ad_settings::kMode, "on"));
    if (mode == sdk::AdsMode::Off) return std::make_unique<DummyConfigUtilityClient>();
    return std::make_unique<ConfigUtilityClient>();
}
}  // namespace

void ADController::UseClientForNextController(std::unique_ptr<IConfigUtilityClient> next) {
    NextClient() = std::move(next);
}

ADController* ADController::Ensure() {
    // A destroyed instance counts as none, so a new controller is made.
    if (instance && !instance->IsDestroyed()) return instance;
    auto* go = GameObject::Create("ADController");
    return go->AddComponent<ADController>();
}

void ADController::Awake() {
    if (!ClaimSingleton(instance, this, SingletonRule::Persistent)) return;
    client = MakeClient();
    bannerstrip::SetSource([] {
        ADController* c = instance;
        return c && !c->IsDestroyed() ? c->ShownBannerHeight() : 0;
    });
    client->initialize(this, [this] { OnInitialized(); });
    // The strip appears once a banner has loaded (the null client never loads one); the
    // client makes its listeners while it initialises.
    if (client->bannerListener) {
        // The listener is shared and can outlive this controller, so the handler holds a weak
        // reference and does nothing once the controller is gone.
        WeakRef<ADController> self(this);
        client->bannerListener->OnSuccess.Add([self] {
            if (ADController* c = self.Get()) c->bannerLoaded_ = true;
        });
    }
}

void ADController::OnDestroy() {
    // Tested before ReleaseSingleton gives the slot up; a refused copy must not clean up.
    if (client && instance == this) client->CleanUp();
    ReleaseSingleton(instance, this);
}

void ADController::OnInitialized() {
    if (!client) return;
    client->ShowBanner(0, BannerPosition::Bottom);
    // A 1920 x 1080 screen gives 2; 1080 x 1920 or a square one gives 1.
    client->UpdateOrientation(Screen::width() > Screen::height() ? 2 : 1);
    SetBannerVisibility(true);
    client->LoadInterstitial();
    client->LoadRewardVideo();
}

int ADController::GetBannerHeight() {
    return client ? client->getCurrentSuggestBannerAdHeight() : 0;
}

int ADController::ShownBannerHeight() {
    // bannerLoaded_ stays set after the first load, so hiding the banner gives 0 and showing it
    // again restores the height at once.
    return bannerLoaded_ && bannerVisible_ ? GetBannerHeight() : 0;
}

void ADController::SetBannerVisibility(bool show) {
    if (!client) return;
    bannerVisible_ = show;
    client->SetBannerVisibility(show);
}

bool ADController::showInterstitialAd() {
    return client && client->ShowInterstitial(0);
}

bool ADController::showRewardAd() {
    return client && client->ShowRewardAd();
}

Routine ADController::showInterstitialAdCo() {
    if (!client) co_return;
    co_await client->ShowInterstitialCo(
        0, [](bool r) { Log::Infof("show inter result ", r ? "True" : "False"); });
}

Routine ADController::showRewardAdCo() {
    if (!client) co_return;
    co_await client->ShowRewardAdCo([](bool r) { Log::Infof("show reward result ", r ? "True" : "False"); });
}

}  // namespace emblemix
