#include "game/rewards/OneTimeBonus.h"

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
#include "game/profile/MPrefs.h"
#include "game/profile/OwnedItems.h"
#include "game/experiments/ExperimentCatalogue.h"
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

OneTimeBonus* OneTimeBonus::single = nullptr;

namespace {

using scenekit::AddImage;
using scenekit::AddLabel;
using scenekit::Node;
using scenekit::Outlined;


// A pill button whose face, icon and label sit on a child, so the child can pulse.
Button* AddPill(Transform* parent, const char* name, const std::string& label, Vector2 at, Vector2 size,
                std::shared_ptr<Sprite> face, bool videoIcon) {
    auto* go = Node(parent, name, at, size);
    auto* hit = go->AddComponent<Image>();
    hit->SetColor(Color::clear());
    auto* b = go->AddComponent<Button>();
    Image* faceImg = AddImage(go->transform(), "face", std::move(face), {0, 0}, size);
    b->SetTargetGraphic(faceImg);
    float textX = videoIcon ? 30.0f : 0.0f;
    Text* t =
        AddLabel(faceImg->transform(), "Label", label, 48, {textX, 6}, {size.x - 40, size.y}, Color::white());
    Outlined(t, Color{0, 0, 0, 0.25f}, 3);
    if (videoIcon)
        AddImage(faceImg->transform(), "icon", gameart::RoundButton(gameart::Icon::Video, palette::Face::Video),
                 {-size.x / 2 + 56, 0}, {80, 80});
    return b;
}

// One line of a gift card: an icon and "x N".
void AddPrize(Transform* card, const char* name, std::shared_ptr<Sprite> icon, int count, const char* what,
              float y) {
    auto* row = Node(card, name, {0, y}, {360, 80});
    AddImage(row->transform(), "icon", std::move(icon), {-120, 0}, {76, 76});
    AddLabel(row->transform(), "count", "+" + std::to_string(count), 50, {-20, 4}, {110, 70}, palette::Gold);
    AddLabel(row->transform(), "what", what, 32, {100, 2}, {170, 60}, palette::SoftInk, false);
}

// A gift card with its prizes.
Transform* AddCard(Transform* parent, const char* name, Vector2 at, Vector2 size, const char* heading) {
    Image* card = AddImage(parent, name, Resources::Load<Sprite>("UI/gift_card"), at, size);
    AddLabel(card->transform(), "heading", heading, 42, {0, size.y / 2 - 56}, {size.x - 40, 60}, palette::Ink);
    return card->transform();
}

Button* AddCloseButton(Transform* parent, Vector2 at) {
    Image* img =
        AddImage(parent, "Close", gameart::RoundButton(gameart::Icon::Close, palette::Face::Danger), at, {110, 110});
    img->SetRaycastTarget(true);
    auto* b = img->gameObject()->AddComponent<Button>();
    b->SetTargetGraphic(img);
    return b;
}

// Through the boost button when the level screen has one, so its badge shows them.
void AddItems(std::string_view key, int count) {
    if (!levelhooks::AddOwnedItems(key, count, OneTimeBonus::kItemDelay))
        MPrefs::SetInt(key, OwnedItems(key) + count);
}

}  // namespace

OneTimeBonus* OneTimeBonus::Create(Transform* panels) {
    GameObject* root = panelkit::CreatePanel("OneTimeBonus", panels, {920, 1280});
    Transform* t = root->transform();

    auto* ribbon = AddImage(t, "title", gameart::TitleRibbon(0), {0, 610}, {680, 190});
    Text* title = AddLabel(ribbon->transform(), "title_text", "A gift for you!", 58, {0, 14}, {560, 110},
                           Color::white());
    Outlined(title, Color{0.35f, 0.15f, 0, 0.55f}, 4);
    Button* close = AddCloseButton(t, {410, 590});

    Image* box = AddImage(t, "gift", Resources::Load<Sprite>("UI/gift_box"), {0, 330}, {380, 380});
    // The box bobs gently while the panel is up.
    DOScale(box->transform(), 1.06f, 0.9f)->SetEase(Ease::InOutSine)->SetLoops(-1, LoopType::Yoyo);
    AddLabel(t, "subtitle", "Short of coins? Take this one-time gift!", 34, {0, 110}, {860, 100}, palette::SoftInk,
             false);

    auto coinIcon = Resources::Load<Sprite>("UI/coin_0");
    auto revealIcon = gameart::RoundButton(gameart::Icon::Reveal, palette::Face::Reveal);
    auto removeIcon = gameart::RoundButton(gameart::Icon::Remove, palette::Face::Danger);
    auto green = gameart::PillButton(palette::Pill::Go);
    auto gold = gameart::PillButton(palette::Pill::Reward);

    // Without a video: the free gift alone, large.
    GameObject* noAd = Node(t, "noAd_mode", {0, -260}, {900, 640});
    {
        Transform* card = AddCard(noAd->transform(), "FreeCard", {0, 70}, {560, 340}, "Free gift");
        AddPrize(card, "coins", coinIcon, kFreeCoins, "coins", 20);
        AddPrize(card, "reveals", revealIcon, kFreeReveals, "reveal", -75);
    }
    Button* freeBtnA = AddPill(noAd->transform(), "ChoseA", "Claim", {0, -240}, {440, 130}, green, false);

    // With a video: the free gift and the bigger video gift side by side.
    GameObject* adMode = Node(t, "Ad_mode", {0, -260}, {900, 640});
    {
        Transform* a = AddCard(adMode->transform(), "FreeCard", {-215, 60}, {400, 460}, "Free");
        AddPrize(a, "coins", coinIcon, kFreeCoins, "coins", 60);
        AddPrize(a, "reveals", revealIcon, kFreeReveals, "reveal", -40);
        Transform* b = AddCard(adMode->transform(), "VideoCard", {215, 60}, {400, 460}, "Watch a video");
        AddPrize(b, "coins", coinIcon, kVideoCoins, "coins", 80);
        AddPrize(b, "reveals", revealIcon, kVideoReveals, "reveals", -10);
        AddPrize(b, "removals", removeIcon, kVideoRemovals, "remove", -100);
    }
    Button* freeBtnB =
        AddPill(adMode->transform(), "ChoseA", "Claim", {-215, -260}, {340, 120}, green, false);
    Button* adBtn = AddPill(adMode->transform(), "adbtn", "Watch", {215, -260}, {340, 120}, gold, true);

    auto* bonus = root->AddComponent<OneTimeBonus>();
    bonus->Ad_mode = adMode;
    bonus->noAd_mode = noAd;
    bonus->adbtn = adBtn;

    WeakRef<OneTimeBonus> self(bonus);
    auto choseA = [self] {
        if (OneTimeBonus* o = self.Get()) o->ChoseBonusA();
    };
    freeBtnA->onClick.Add(choseA);
    freeBtnB->onClick.Add(choseA);
    adBtn->onClick.Add([self] {
        if (OneTimeBonus* o = self.Get()) o->ChoseBonusB();
    });
    close->onClick.Add([self] {
        if (OneTimeBonus* o = self.Get()) o->ClosePanel();
    });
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
    bool video = Ad_mode && Ad_mode->activeSelf();
    // A new offer with a video gets a usable, pulsing video choice again.
    if (video && adbtn && !adbtn->IsInteractable()) adbtn->SetInteractable(true);
    if (video && adbtn && adbtn->transform()->childCount() > 0) {
        Transform* face = adbtn->transform()->GetChild(0);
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
    SetHasClaimed(true);
    CoinPanel::single->AddCoin_New(kFreeCoins, true);
    AddItems(kSearchNumbers, kFreeReveals);
    OneTimeBonusTest::Report_WhichGiftSelect("Free");
    if (engine::Expected(PanelManager::single)) PanelManager::single->CloseBonusPanel(0.3f);
}

void OneTimeBonus::ChoseBonusB() {
    if (hasClaimed() || !rewardedvideo::IsRewardedVideoLoaded()) return;
    AudioManager::Click();
    rewardedvideo::UserChoseToWatchAd(rewardedvideo::kOneTimeBonus);
}

void OneTimeBonus::GetBonusB() {
    if (hasClaimed()) return;
    if (!CoinPanel::single) {
        Log::Error("GetBonusB: no coin panel, the gift stays unclaimed");
        return;
    }
    SetHasClaimed(true);
    CoinPanel::single->AddCoin_New(kVideoCoins, true);
    AddItems(kSearchNumbers, kVideoReveals);
    AddItems(kDeleteNumbers, kVideoRemovals);
    OneTimeBonusTest::Report_WhichGiftSelect("WatchAD");
    if (engine::Expected(PanelManager::single)) PanelManager::single->CloseBonusPanel(0.3f);
}

void OneTimeBonus::ChangeBtn() {
    if (!adbtn) {
        Log::Error("ChangeBtn: no video choice");
        return;
    }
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
