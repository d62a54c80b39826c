/*
 * Runs the shop pop-up, which shows the coin balance, offers a rewarded video and pays its coins.
 * Create wires the built widgets into the behaviour and then activates the object once, so that
 * Awake can register it; later opening and closing are asked of PanelManager. OnEnable pauses the
 * level and sets the button from the video seam, and OnDisable lifts the pause. The seam's
 * callbacks switch the button through ButtonUnact and ButtonAct and pay through RewardPanelIn,
 * finding the panel through the shared slot single.
 */
#include "game/rewards/ShoppingPanel.h"

#include <exception>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Singleton.h"
#include "engine/res/Resources.h"
#include "engine/res/Sprite.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/analytics/FlurryMsg.h"
#include "game/profile/GameCommon.h"
#include "game/profile/MPrefs.h"
#include "game/profile/PlayerKeyManager.h"
#include "game/rewards/CoinPanel.h"
#include "game/rewards/RewardLayouts.h"
#include "game/rewards/WacthAds.h"
#include "game/ui/Decor.h"
#include "game/panels/NoConnect.h"
#include "game/audio/AudioManager.h"
#include "game/ui/LevelHooks.h"
#include "game/panels/PanelKit.h"
#include "game/panels/PanelManager.h"

using namespace engine;

namespace emblemix {


ShoppingPanel* ShoppingPanel::Create(Transform* panels) {
    layout::Built ui = panelkit::BuildPanel(panels, rewardlayout::Rewards().shopPanel);
    GameObject* root = ui.root()->gameObject();
    ui.Get<Text>("VideoCard/reward/amount")->SetText("+" + std::to_string(kReward));
    GameObject* loading = ui["VideoCard/button/loading"];
    // The loader turns for as long as the shop lives.
    loading->AddComponent<emblemix::loading>();

    auto* shop = root->AddComponent<ShoppingPanel>();
    shop->button = ui.Get<Button>("VideoCard/button");
    // Taken from the freshly built button, so SetUsable can put this picture back later.
    shop->normal_btn = ui.Get<Image>("VideoCard/button")->sprite();
    shop->loading = loading;
    shop->reward = ui["VideoCard/reward"];
    shop->text = ui["VideoCard/text"];
    shop->unavailable = ui["VideoCard/unavailable"];
    // coin2 is not wired here and stays null, so RefreshCoin skips it.
    shop->coin1 = ui.Get<Text>("BalanceCard/coin1");
    shop->cointrans = ui.At("BalanceCard/cointrans");

    // The click handlers hold a weak reference, so a tap handled after the shop is gone does
    // nothing.
    WeakRef<ShoppingPanel> self(shop);
    shop->button->onClick.Add([self] {
        if (ShoppingPanel* s = self.Get()) s->WacthAds();
    });
    auto closeFn = [self] {
        if (ShoppingPanel* s = self.Get()) s->ClosePanel();
    };
    ui.Get<Button>("Close")->onClick.Add(closeFn);
    ui.Get<Button>("Ok")->onClick.Add(closeFn);
    // Awake registers the panel with the manager and hides it again.
    root->SetActive(true);
    return shop;
}

void ShoppingPanel::OpenShop() {
    if (IsOpen()) {
        single->RefreshCoin();
        return;
    }
    AudioManager::Click();
    if (engine::Expected(PanelManager::single)) PanelManager::single->OpenShopPanel(0.3f);
}

bool ShoppingPanel::IsOpen() {
    // single is already set by Awake while the panel is hidden, so only the active check tells a
    // shown shop from one merely built.
    return single && single->gameObject()->activeInHierarchy();
}

void ShoppingPanel::Awake() {
    engine::ClaimSingleton(single, this, engine::SingletonRule::NewestWins);
    PanelManager::Register(PanelKind::Shop, this);
    gameObject()->SetActive(false);
}

void ShoppingPanel::OnDestroy() {
    PanelManager::Unregister(PanelKind::Shop, this);
    engine::ReleaseSingleton(single, this);
}

void ShoppingPanel::OnEnable() {
    levelhooks::SetLevelPause(true);
    // Claimed again at each showing, so the shop on screen is the one that OpenShop and the video
    // callbacks reach.
    engine::ClaimSingleton(single, this, engine::SingletonRule::NewestWins);
    if (coin1) coin1->SetText(std::to_string(GameCommon::totalCoin()));
    SetUsable(rewardedvideo::IsRewardedVideoLoaded());
}

void ShoppingPanel::OnDisable() {
    RefreshCoin();
    if (levelhooks::HasLevelController()) {
        levelhooks::SetLevelPause(false);
        levelhooks::HideCoinPanel();
    }
}

// Picks one of three looks. With no query installed the button is hidden and the unavailable note
// shows; with a query that answers false the button shows its loader and takes no taps; with a
// ready video the loader goes and the normal picture returns.
void ShoppingPanel::SetUsable(bool usable) {
    if (!reward) {
        Log::Info("reward is null");
        return;
    }
    if (!text || !button) return;
    // No ad placement (or ads off): a button that would only spin forever is not offered.
    bool possible = rewardedvideo::VideosAvailable();
    button->gameObject()->SetActive(possible);
    if (unavailable) unavailable->SetActive(!possible);
    if (!possible) usable = false;
    if (loading) loading->SetActive(!usable);
    if (usable) {
        if (auto* img = button->GetComponent<Image>()) img->SetSprite(normal_btn);
    }
    button->SetInteractable(usable);
}

void ShoppingPanel::WacthAds() {
    AudioManager::Click();
    if (!NoConnect::Check()) return;
    rewardedvideo::UserChoseToWatchAd(rewardedvideo::kShop);
    FlurryMsg::OnRewardedAdPlayed(rewardedvideo::kShop);
    FlurryMsg::OnVideoAdsOpen(rewardedvideo::kShop);
}

void ShoppingPanel::RewardPanelIn() {
    if (!CoinPanel::single) {
        Log::Error("RewardPanelIn: no coin panel, nothing paid");
        return;
    }
    CoinPanel::single->AddCoin_Old(kReward, cointrans);
    // The shop's own balance follows when the coins start landing on the counter.
    engine::WeakRef<ShoppingPanel> self(this);
    // The shop may be destroyed during the delay, hence the weak reference.
    Invoke(
        [self] {
            if (ShoppingPanel* shop = self.Get()) shop->RefreshCoin();
        },
        kBalanceDelay);
}

// Forces the waiting look without asking the seam; ButtonAct or the next OnEnable ends it.
void ShoppingPanel::ButtonUnact() {
    if (loading) loading->SetActive(true);
    if (button) button->SetInteractable(false);
    waitingForVideo = true;
}

void ShoppingPanel::ButtonAct() {
    try {
        // A hidden shop needs no update here, because OnEnable asks the seam again at the next
        // opening.
        if (!gameObject()->activeInHierarchy()) return;
        waitingForVideo = false;
        SetUsable(true);
    } catch (const std::exception& e) {
        Log::Errorf("ButtonAct Error ", e.what());
    }
}

void ShoppingPanel::ClosePanel() {
    RefreshCoin();
    AudioManager::Click();
    if (engine::Expected(PanelManager::single)) PanelManager::single->CloseShopPanel(0.3f);
}

void ShoppingPanel::RefreshCoin() {
    std::string balance = std::to_string(GameCommon::totalCoin());
    if (coin1) coin1->SetText(balance);
    if (coin2) coin2->SetText(balance);
}

}  // namespace emblemix
