/*
 * Runs a one-time gift from building its panel to paying it out. Create wires the buttons, and
 * Awake registers the panel with the manager and hides it. TryOpen later checks the stored flag
 * and the experiment group before Open picks a layout and asks the manager to show it. The free
 * choice pays at once, while the video choice only requests a video and GetBonusB pays. Both
 * payments test and set the same stored flag, so taking one spends the other.
 */
#include "game/rewards/OneTimeBonus.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Singleton.h"
#include "engine/res/Resources.h"
#include "engine/res/Sprite.h"
#include "engine/store/Prefs.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/experiments/ExperimentCatalogue.h"
#include "game/profile/MPrefs.h"
#include "game/profile/OwnedItems.h"
#include "game/rewards/CoinPanel.h"
#include "game/rewards/RewardLayouts.h"
#include "game/rewards/WacthAds.h"
#include "game/audio/AudioManager.h"
#include "game/ui/LevelHooks.h"
#include "game/panels/PanelKit.h"
#include "game/panels/PanelManager.h"

using namespace engine;

namespace emblemix {


namespace {

// Through the boost button when the level screen has one, so its badge shows them.
void AddItems(std::string_view key, int count) {
    // A true answer means the boost button has taken the items, so adding them here as well would
    // count them twice. On false the stored count is raised directly: 2 owned plus 1 gives 3.
    if (!levelhooks::AddOwnedItems(key, count, OneTimeBonus::kItemDelay))
        MPrefs::SetInt(key, OwnedItems(key) + count);
}

}  // namespace

OneTimeBonus* OneTimeBonus::Create(Transform* panels) {
    layout::Built ui = panelkit::BuildPanel(panels, rewardlayout::Rewards().giftPanel);
    GameObject* root = ui.root()->gameObject();
    // The box bobs gently while the panel is up.
    DOScale(ui.At("gift"), 1.06f, 0.9f)->SetEase(Ease::InOutSine)->SetLoops(-1, LoopType::Yoyo);
    // The labels use the same constants as the payout, so "+30" is what ChoseBonusA pays. A prize
    // line missing from this list would keep its empty count.
    const std::pair<const char*, int> counts[] = {
        {"noAd_mode/FreeCard/coins", kFreeCoins},      {"noAd_mode/FreeCard/reveals", kFreeReveals},
        {"Ad_mode/FreeCard/coins", kFreeCoins},        {"Ad_mode/FreeCard/reveals", kFreeReveals},
        {"Ad_mode/VideoCard/coins", kVideoCoins},      {"Ad_mode/VideoCard/reveals", kVideoReveals},
        {"Ad_mode/VideoCard/removals", kVideoRemovals}};
    for (auto& [line, count] : counts)
        ui.Get<Text>(std::string(line) + "/count")->SetText("+" + std::to_string(count));
    // The choices press their face, which pulses while the offer stands.
    for (const char* choice : {"noAd_mode/ChoseA", "Ad_mode/ChoseA", "Ad_mode/adbtn"})
        ui.Get<Button>(choice)->SetTargetGraphic(ui.Get<Image>(std::string(choice) + "/face"));

    auto* bonus = root->AddComponent<OneTimeBonus>();
    bonus->Ad_mode = ui["Ad_mode"];
    bonus->noAd_mode = ui["noAd_mode"];
    bonus->adbtn = ui.Get<Button>("Ad_mode/adbtn");

    // The click handlers hold a weak reference, so a click after the component is gone finds null
    // and does nothing.
    WeakRef<OneTimeBonus> self(bonus);
    auto choseA = [self] {
        if (OneTimeBonus* o = self.Get()) o->ChoseBonusA();
    };
    ui.Get<Button>("noAd_mode/ChoseA")->onClick.Add(choseA);
    ui.Get<Button>("Ad_mode/ChoseA")->onClick.Add(choseA);
    bonus->adbtn->onClick.Add([self] {
        if (OneTimeBonus* o = self.Get()) o->ChoseBonusB();
    });
    ui.Get<Button>("Close")->onClick.Add([self] {
        if (OneTimeBonus* o = self.Get()) o->ClosePanel();
    });
    // Comes last because becoming active can run OnEnable, which needs both layout fields. Awake
    // switches the object off again, which leaves the panel hidden.
    root->SetActive(true);
    return bonus;
}

bool OneTimeBonus::hasClaimed() {
    return MPrefs::GetInt(kClaimedKey) == 1;
}

void OneTimeBonus::SetHasClaimed(bool cl) {
    MPrefs::SetInt(kClaimedKey, cl ? 1 : 0);
}

bool OneTimeBonus::ShouldOffer() {
    return !hasClaimed() && OneTimeBonusTest::OffersBonusWhenNoCoins();
}

bool OneTimeBonus::TryOpen() {
    if (!ShouldOffer()) return false;
    // The checks run left to right, so the manager is only used once it is known to exist, and
    // Open only once a bonus panel is registered with it.
    if (!engine::Optional(single) || !engine::Expected(PanelManager::single) || !PanelManager::single->BonusPanel()) return false;
    single->Open();
    return true;
}

OneTimeBonus::OneTimeBonus() {
    engine::ClaimSingleton(single, this, engine::SingletonRule::NewestWins);
}

OneTimeBonus::~OneTimeBonus() {
    engine::ReleaseSingleton(single, this);
}

void OneTimeBonus::Awake() {
    engine::ClaimSingleton(single, this, engine::SingletonRule::NewestWins);
    PanelManager::Register(PanelKind::Bonus, this);
    gameObject()->SetActive(false);
}

void OneTimeBonus::OnDestroy() {
    PanelManager::Unregister(PanelKind::Bonus, this);
    engine::ReleaseSingleton(single, this);
}

void OneTimeBonus::OnEnable() {
    ChooseLayout();
}

void OneTimeBonus::ChooseLayout() {
    bool video = rewardedvideo::IsRewardedVideoLoaded();
    if (Ad_mode) Ad_mode->SetActive(video);
    if (noAd_mode) noAd_mode->SetActive(!video);
}

void OneTimeBonus::Open() {
    ChooseLayout();
    // Reads the object's own flag, just set by ChooseLayout, since the panel around it may still
    // be hidden.
    bool video = Ad_mode && Ad_mode->activeSelf();
    // A new offer with a video gets a usable, pulsing video choice again.
    if (video && adbtn && !adbtn->IsInteractable()) adbtn->SetInteractable(true);
    if (video && adbtn && adbtn->transform()->childCount() > 0) {
        Transform* face = adbtn->transform()->GetChild(0);
        // Ends the loop of an earlier opening first; otherwise two pulses would drive the same
        // scale, and the new one would start from a half-grown face.
        DOKill(face);
        face->SetLocalScale({1, 1, 1});
        DOScale(face, 1.08f, 0.5f)->SetEase(Ease::InOutSine)->SetLoops(-1, LoopType::Yoyo);
    }
    if (engine::Expected(PanelManager::single)) PanelManager::single->OpenBonusPanel(0.3f);
}

void OneTimeBonus::ChoseBonusA() {
    if (hasClaimed()) return;
    if (!CoinPanel::single) {
        // Spending the gift without paying it would lose it for good.
        Log::Error("ChoseBonusA: no coin panel, the gift stays unclaimed");
        return;
    }
    AudioManager::Click();
    {
        // Claimed and paid in one write: a kill gives the whole gift or keeps it on offer.
        PrefsTransaction write;
        SetHasClaimed(true);
        CoinPanel::single->AddCoin_New(kFreeCoins, true);
        AddItems(kSearchNumbers, kFreeReveals);
    }
    OneTimeBonusTest::Report_WhichGiftSelect("Free");
    if (engine::Expected(PanelManager::single)) PanelManager::single->CloseBonusPanel(0.3f);
}

void OneTimeBonus::ChoseBonusB() {
    // Nothing is paid or marked here, so a video that is not finished leaves the gift unclaimed.
    if (hasClaimed() || !rewardedvideo::IsRewardedVideoLoaded()) return;
    AudioManager::Click();
    rewardedvideo::UserChoseToWatchAd(rewardedvideo::kOneTimeBonus);
}

void OneTimeBonus::GetBonusB() {
    // Tested again because the gift may have been spent between the request and the end of the
    // video.
    if (hasClaimed()) return;
    if (!CoinPanel::single) {
        Log::Error("GetBonusB: no coin panel, the gift stays unclaimed");
        return;
    }
    {
        PrefsTransaction write;
        SetHasClaimed(true);
        CoinPanel::single->AddCoin_New(kVideoCoins, true);
        AddItems(kSearchNumbers, kVideoReveals);
        AddItems(kDeleteNumbers, kVideoRemovals);
    }
    OneTimeBonusTest::Report_WhichGiftSelect("WatchAD");
    if (engine::Expected(PanelManager::single)) PanelManager::single->CloseBonusPanel(0.3f);
}

void OneTimeBonus::ChangeBtn() {
    if (!adbtn) {
        Log::Error("ChangeBtn: no video choice");
        return;
    }
    // Only the video choice is switched off; the free one still works, and Open enables this
    // button again when a video is ready.
    adbtn->SetInteractable(false);
    if (adbtn->transform()->childCount() == 0) {
        Log::Error("ChangeBtn: the video choice has no face");
        return;
    }
    Transform* face = adbtn->transform()->GetChild(0);
    DOKill(face);
    face->SetLocalScale({1, 1, 1});
}

void OneTimeBonus::ClosePanel() {
    AudioManager::Click();
    if (engine::Expected(PanelManager::single)) PanelManager::single->CloseBonusPanel(0.3f);
}

}  // namespace emblemix
