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
#include "game/rewards/WacthAds.h"
#include "game/ui/GameSceneArt.h"
#include "game/ui/SceneKit.h"
#include "game/ui/AudioManager.h"
#include "game/ui/LevelHooks.h"
#include "game/ui/Palette.h"
#include "game/ui/PanelKit.h"
#include "game/ui/PanelManager.h"

using namespace engine;

namespace emblemix {

ShoppingPanel* ShoppingPanel::single = nullptr;

namespace {

using scenekit::AddButton;
using scenekit::AddImage;
using scenekit::AddLabel;
using scenekit::Node;
using scenekit::Outlined;



}  // namespace

ShoppingPanel* ShoppingPanel::Create(Transform* panels) {
    GameObject* root = panelkit::CreatePanel("ShoppingPanel", panels, {880, 1180});
    Transform* t = root->transform();

    auto* ribbon = AddImage(t, "title", gameart::TitleRibbon(1), {0, 560}, {640, 180});
    Text* title =
        AddLabel(ribbon->transform(), "title_text", "Coin Shop", 70, {0, 14}, {520, 110}, Color::white());
    Outlined(title, Color{0.05f, 0.15f, 0.4f, 0.55f}, 4);
    Button* close =
        AddButton(t, "Close", gameart::RoundButton(gameart::Icon::Close, palette::Face::Danger), {390, 540}, {110, 110});

    // The balance: the coin picture and the stored count.
    auto* balance = AddImage(t, "BalanceCard", Resources::Load<Sprite>("UI/gift_card"), {0, 300}, {700, 230});
    auto* coinPic = AddImage(balance->transform(), "cointrans", Resources::Load<Sprite>("UI/coin_stack"),
                             {-220, 0}, {170, 170});
    AddLabel(balance->transform(), "BalanceLabel", "Your coins", 40, {90, 50}, {420, 60}, palette::SoftInk);
    Text* coin1 = AddLabel(balance->transform(), "coin1", "0", 96, {90, -30}, {420, 120}, palette::Ink);

    // The video offer.
    auto* offer = AddImage(t, "VideoCard", Resources::Load<Sprite>("UI/gift_card"), {0, -20}, {700, 330});
    AddImage(offer->transform(), "tv", Resources::Load<Sprite>("UI/tv_ready_0"), {-230, 40}, {150, 150});
    GameObject* text =
        AddLabel(offer->transform(), "text", "Watch a video", 46, {80, 80}, {440, 64}, palette::Ink)->gameObject();
    GameObject* reward = Node(offer->transform(), "reward", {80, 14}, {300, 70});
    AddImage(reward->transform(), "coin", Resources::Load<Sprite>("UI/coin_0"), {-70, 0}, {64, 64});
    Text* plus = AddLabel(reward->transform(), "amount", "+" + std::to_string(kReward), 58, {30, 0},
                          {160, 70}, palette::Gold);
    (void)plus;
    auto normal = gameart::PillButton(palette::Pill::Reward);
    Button* videoBtn = AddButton(offer->transform(), "button", normal, {0, -100}, {480, 120});
    Text* btnLabel =
        AddLabel(videoBtn->transform(), "Label", "Watch", 46, {0, 6}, {240, 110}, Color::white());
    Outlined(btnLabel, Color{0, 0, 0, 0.25f}, 3);
    AddImage(videoBtn->transform(), "icon", gameart::RoundButton(gameart::Icon::Video, palette::Face::Video), {-160, 0},
             {84, 84});
    Image* loadingImg =
        AddImage(videoBtn->transform(), "loading", Resources::Load<Sprite>("UI/loading"), {165, 4}, {60, 60});
    GameObject* loading = loadingImg->gameObject();
    // Takes the button's place while no video can load at all.
    Text* noVideo = AddLabel(offer->transform(), "unavailable", "Videos are not available yet", 38,
                             {0, -100}, {620, 110}, palette::SoftInk, false);
    noVideo->gameObject()->SetActive(false);
    // The loader turns for as long as the shop lives.
    DOLocalRotate(loading->transform(), {0, 0, -360}, 1.2f, RotateMode::FastBeyond360)
        ->SetEase(Ease::Linear)
        ->SetLoops(-1);

    // This game sells nothing: coins come from playing.
    auto* earn = Node(t, "EarnLine", {0, -300}, {780, 200});
    AddImage(earn->transform(), "star", Resources::Load<Sprite>("UI/star"), {-350, 40}, {60, 60});
    AddLabel(earn->transform(), "EarnTitle", "Coins are earned by playing", 40, {20, 40}, {680, 64}, palette::Ink);
    AddLabel(earn->transform(), "EarnText", "Solve levels to fill the coin box, and watch videos for more.",
             32, {0, -35}, {760, 100}, palette::SoftInk, false);

    Button* ok =
        AddButton(t, "Ok", gameart::PillButton(palette::Pill::Go), {0, -480}, {420, 130});
    Text* okLabel =
        AddLabel(ok->transform(), "Label", "Keep playing", 48, {0, 6}, {400, 120}, Color::white());
    Outlined(okLabel, Color{0, 0, 0, 0.25f}, 3);

    auto* shop = root->AddComponent<ShoppingPanel>();
    shop->button = videoBtn;
    shop->normal_btn = normal;
    shop->loading = loading;
    shop->reward = reward;
    shop->text = text;
    shop->unavailable = noVideo->gameObject();
    shop->coin1 = coin1;
    shop->cointrans = coinPic->transform();

    WeakRef<ShoppingPanel> self(shop);
    videoBtn->onClick.Add([self] {
        if (ShoppingPanel* s = self.Get()) s->WacthAds();
    });
    auto closeFn = [self] {
        if (ShoppingPanel* s = self.Get()) s->ClosePanel();
    };
    close->onClick.Add(closeFn);
    ok->onClick.Add(closeFn);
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
}

void ShoppingPanel::ButtonUnact() {
    if (loading) loading->SetActive(true);
    if (button) button->SetInteractable(false);
    waitingForVideo = true;
}

void ShoppingPanel::ButtonAct() {
    try {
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
