#include "game/daily/DailyLunpanTest.h"

#include <algorithm>
#include <climits>
#include <string>

#include "engine/app/Settings.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Singleton.h"
#include "engine/core/Time.h"
#include "engine/res/Resources.h"
#include "engine/res/Sprite.h"
#include "engine/store/Prefs.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/UiShortcuts.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/daily/DailyPanel.h"
#include "game/daily/DailyWheelLayouts.h"
#include "game/i18n/multiLangConst.h"
#include "game/profile/GameCommon.h"
#include "game/profile/MPrefs.h"
#include "game/profile/OwnedItems.h"
#include "game/rewards/BoxAnim.h"
#include "game/rewards/CoinPanel.h"
#include "game/rewards/Lunpan.h"
#include "game/rewards/TicketPanel.h"
#include "game/audio/AudioManager.h"
#include "game/ui/GameSceneArt.h"
#include "game/ui/LevelHooks.h"
#include "game/panels/PanelKit.h"
#include "game/panels/PanelManager.h"

using namespace engine;

namespace emblemix {


namespace {

// The segment looks: a low prize on white; a high one on yellow (odd segments) or blue.
const Color kWhite = Color::white();
const Color kYellow{1.0f, 0.84f, 0.32f, 1};
const Color kBlue{0.55f, 0.76f, 1.0f, 1};

Color HighColour(int i) {
    return i % 2 ? kYellow : kBlue;
}

// The flip's frames from the segment's old look to its new one.
std::array<Color, 5> FlipFrames(int count, int i) {
    Color from = count % 2 ? HighColour(i) : kWhite;
    Color to = count % 2 ? kWhite : HighColour(i);
    std::array<Color, 5> frames{};
    for (size_t k = 0; k < frames.size(); k++) {
        float t = static_cast<float>(k) / static_cast<float>(frames.size() - 1);
        frames[k] = {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t, 1};
    }
    return frames;
}

void SetAlpha(Graphic* g, float a) {
    if (!g) return;
    Color c = g->color();
    g->SetColor({c.r, c.g, c.b, a});
}

// Boosts go through the level screen's button when there is one, so its badge shows them.
void AddItems(std::string_view key, int count) {
    if (!levelhooks::AddOwnedItems(key, count, 0.2f)) MPrefs::SetInt(key, OwnedItems(key) + count);
}

}  // namespace

std::string DailyLunpanTest::CountKey(int i) {
    return "reward_count_" + std::to_string(i);
}

int DailyLunpanTest::Count(int i) {
    // Only a count's parity matters (low or high); a damaged one below 0 reads as 0.
    return std::max(0, MPrefs::GetInt(CountKey(i), 0));
}

bool DailyLunpanTest::Chosen() {
    return Settings::Get(kFormSetting, "calendar") == kWheelForm;
}

int DailyLunpanTest::PaySegment(int i, Transform* from) {
    if (i < 0 || i >= 6) return 0;
    int c = Count(i);
    int prize = RewardFor(i, c);
    // The count and the prize are stored together: a kill pays the prize once or not yet.
    PrefsTransaction write;
    // The largest count is odd, so 0 after it still flips the segment.
    MPrefs::SetInt(CountKey(i), c == INT_MAX ? 0 : c + 1);
    switch (type[static_cast<size_t>(i)]) {
        case 0:
            if (CoinPanel* coins = Optional(CoinPanel::single))
                coins->AddCoin_Old(prize, from);
            else
                GameCommon::AddCoin(prize);
            break;
        case 1:
            AddItems(kSearchNumbers, prize);
            break;
        default:
            AddItems(kDeleteNumbers, prize);
            break;
    }
    Log::Infof("daily wheel: segment ", i, " pays ", prize, " (", type[static_cast<size_t>(i)] == 0 ? "coins" : "boosts", ")");
    return c;
}

DailyLunpanTest* DailyLunpanTest::Create(Transform* panels, DailyPanel* daily) {
    layout::Built ui = panelkit::BuildPanel(panels, dailywheellayout::Panel());
    GameObject* root = ui.root()->gameObject();
    auto* w = root->AddComponent<DailyLunpanTest>();
    w->daily = daily;
    w->zhuanpan = ui.At("disc");
    w->lightimg = ui.Get<Image>("lights");
    w->lights = {Resources::Load<Sprite>("UI/wheel_lights_0"), Resources::Load<Sprite>("UI/wheel_lights_1")};
    w->typeSprite = {Resources::Load<Sprite>("UI/coin_0"), gameart::RoundButton(gameart::Icon::Reveal, palette::Face::Reveal),
                     gameart::RoundButton(gameart::Icon::Remove, palette::Face::Danger)};
    for (int i = 0; i < 6; i++) {
        std::string path = "disc/item" + std::to_string(i);
        ui.Add(dailywheellayout::Segment(), path);
        w->item[i] = ui[path];
        // Each prize reads outward along its segment (segment i lies 60 i degrees clockwise).
        w->item[i]->transform()->SetLocalEulerAngles({0, 0, -60.0f * i});
        w->itemBg[i] = ui.Get<Image>(path + "/bg");
        w->itemImgs[i] = ui.Get<Image>(path + "/img");
        w->itemTxt[i] = ui.Get<Text>(path + "/txt");
        w->lowreward[i] = w->typeSprite[type[static_cast<size_t>(i)]];
        // Coins grow into a stack when the prize is high; boosts keep their face.
        w->highreward[i] = type[static_cast<size_t>(i)] == 0 ? Resources::Load<Sprite>("UI/coin_stack") : w->lowreward[i];
    }
    w->spinBtn = ui.Get<Button>("spin");
    w->cover = ActivityMask::Create(ui.root());
    w->gettingMask = ui["getting"];
    w->gettingItem = ui.Get<Image>("getting/card/item");
    w->gettingReward = ui.Get<Text>("getting/card/reward");
    w->collectBtn = ui.Get<Button>("getting/card/collect");
    w->animMask = ui.Get<Image>("flip/animMask");
    w->blingbling = ui.Get<Image>("flip/blingbling");
    w->changeAnim = ui.Get<Image>("flip/card");
    w->changeItem = ui.Get<Image>("flip/card/item");
    w->changeTxt = ui.Get<Text>("flip/card/txt");
    w->tip = ui["tip"];
    w->TipmaskHole = ui["TipmaskHole"];
    // Overlays in their order: the cover, then the prize, the flip, the hint's mask and the hint.
    for (GameObject* go : {w->cover->gameObject(), w->gettingMask, ui["flip"], w->TipmaskHole, w->tip})
        go->transform()->SetAsLastSibling();
    if (Text* t = ui.Get<Text>("tip/text"))
        if (const std::string* s = multiLangConst::Find(MPrefs::GetLanguage(), "lunpan"); s) t->SetText(*s);

    WeakRef<DailyLunpanTest> self(w);
    auto on = [self](void (DailyLunpanTest::*fn)()) {
        return [self, fn] {
            if (DailyLunpanTest* p = self.Get()) (p->*fn)();
        };
    };
    w->spinBtn->onClick.Add(on(&DailyLunpanTest::ChouJiang));
    w->collectBtn->onClick.Add(on(&DailyLunpanTest::GetReward));
    ui.Get<Button>("Close")->onClick.Add(on(&DailyLunpanTest::Close));
    // The prize is collected, not dismissed: the back key leaves the panel open.
    root->GetComponent<Panel>()->easytoClose = false;
    // Awake registers the panel (in the week's place) and hides it again.
    root->SetActive(true);
    return w;
}

void DailyLunpanTest::Awake() {
    ClaimSingleton(single, this, SingletonRule::NewestWins);
    // The openers of the sign-in open this panel instead of the week.
    PanelManager::Register(PanelKind::Daily, this);
    for (int i = 0; i < 6; i++)
        if (!MPrefs::HasKey(CountKey(i))) MPrefs::SetInt(CountKey(i), 0);
    InitLunpan();
    gameObject()->SetActive(false);
}

void DailyLunpanTest::OnDestroy() {
    PanelManager::Unregister(PanelKind::Daily, this);
    ReleaseSingleton(single, this);
}

void DailyLunpanTest::OnEnable() {
    // One spin per showing: a screen that stays up past midnight (the level screen) shows
    // the wheel again on the new day, and it must turn then.
    if (!doing) {
        chouing = false;
        index = -1;
        for (GameObject* go : item)
            if (go) go->SetActive(true);
    }
    for (GameObject* go : {gettingMask, tip, TipmaskHole})
        if (go) go->SetActive(false);
    if (changeAnim) changeAnim->transform()->parent()->gameObject()->SetActive(false);
    if (cover) cover->gameObject()->SetActive(doing);
    if (spinBtn) spinBtn->SetInteractable(!chouing);
    if (CoinPanel* c = Optional(CoinPanel::single)) c->SetHighSorting();
}

void DailyLunpanTest::InitLunpan() {
    for (int i = 0; i < 6; i++) RefreshSegment(i);
}

void DailyLunpanTest::RefreshSegment(int i) {
    int c = Count(i);
    reward[static_cast<size_t>(i)] = RewardFor(i, c);
    bool high = c % 2 == 1;
    if (itemImgs[i]) itemImgs[i]->SetSprite(high ? highreward[i] : lowreward[i]);
    if (itemBg[i]) itemBg[i]->SetColor(high ? HighColour(i) : kWhite);
    if (itemTxt[i]) itemTxt[i]->SetText("x" + std::to_string(reward[static_cast<size_t>(i)]));
}

void DailyLunpanTest::ChouJiang() {
    if (doing || chouing || !zhuanpan) return;
    AudioManager::Click();
    index = lunpan::Choose(Random::Range(0.0f, 100.0f), lev);
    doing = true;
    chouing = true;
    if (spinBtn) spinBtn->SetInteractable(false);
    if (cover) cover->gameObject()->SetActive(true);
    WeakRef<DailyLunpanTest> self(this);
    lunpan::Turn(this, zhuanpan, lightimg, lights, index, [self] {
        if (DailyLunpanTest* p = self.Get()) p->TurnEnded();
    });
}

void DailyLunpanTest::TurnEnded() {
    doing = false;
    int i = index;
    if (i < 0 || i >= 6) return;
    if (gettingItem) {
        gettingItem->SetSprite(typeSprite[type[static_cast<size_t>(i)]]);
        gettingItem->transform()->SetLocalScale({1, 1, 1});
    }
    if (gettingReward) gettingReward->SetText("x" + std::to_string(reward[static_cast<size_t>(i)]));
    if (item[i]) item[i]->SetActive(false);
    if (cover) cover->gameObject()->SetActive(false);
    if (collectBtn) collectBtn->SetInteractable(true);
    if (gettingMask) gettingMask->SetActive(true);
}

void DailyLunpanTest::GetReward() {
    // Only on a day not signed yet: a second tap, or a tap after the day was signed, pays nothing.
    if (index < 0 || doing || !daily || !daily->isDayPass()) return;
    AudioManager::Click();
    if (collectBtn) collectBtn->SetInteractable(false);
    int c = 0;
    {
        PrefsTransaction write;
        c = PaySegment(index, nullptr);
        Sign();
    }
    if (cover) cover->gameObject()->SetActive(true);
    StartCoroutine(CollectSequence(c, index));
}

void DailyLunpanTest::Sign() {
    if (daily) daily->SetData();
}

Routine DailyLunpanTest::CollectSequence(int c, int i) {
    if (gettingItem) DOScale(gettingItem->transform(), 0.0f, 0.5f)->SetEase(Ease::InBack);
    co_await WaitForSeconds(0.5f);
    co_await WaitForSeconds(type[static_cast<size_t>(i)] == 0 ? 1.5f : 0.6f);
    if (gettingMask) gettingMask->SetActive(false);
    co_await ChangeAnim(c, i);
}

Routine DailyLunpanTest::ChangeAnim(int c, int i) {
    std::array<Color, 5> frames = FlipFrames(c, i);
    bool nowHigh = c % 2 == 0;
    GameObject* flip = changeAnim ? changeAnim->transform()->parent()->gameObject() : nullptr;
    if (flip) flip->SetActive(true);
    if (changeAnim) {
        changeAnim->SetColor({frames[0].r, frames[0].g, frames[0].b, 0});
        changeAnim->transform()->SetLocalScale({0.85f, 0.85f, 1});
        DOFade(changeAnim, 1.0f, 0.2f);
        DOScale(changeAnim->transform(), 1.0f, 0.2f);
    }
    // The card's prize fades with it.
    for (Graphic* g : {static_cast<Graphic*>(changeItem), static_cast<Graphic*>(changeTxt)}) {
        SetAlpha(g, 0);
        if (g) DOFade(g, 1.0f, 0.2f);
    }
    // The card shows the prize the segment had, and flips to the one it has now.
    if (changeItem) changeItem->SetSprite(nowHigh ? lowreward[i] : highreward[i]);
    if (changeTxt) changeTxt->SetText("x" + std::to_string(RewardFor(i, c)));
    if (animMask) {
        SetAlpha(animMask, 0);
        DOFade(animMask, 0.6f, 0.15f);
    }
    if (blingbling) {
        SetAlpha(blingbling, 0);
        DOFade(blingbling, 1.0f, 0.2f);
    }
    co_await WaitForSeconds(0.2f);
    co_await WaitForSeconds(0.1f);
    for (size_t k = 0; k < frames.size(); k++) {
        if (changeAnim) changeAnim->SetColor(frames[k]);
        if (k == frames.size() / 2) {
            if (changeItem) changeItem->SetSprite(nowHigh ? highreward[i] : lowreward[i]);
            if (changeTxt) changeTxt->SetText("x" + std::to_string(RewardFor(i, c + 1)));
        }
        co_await WaitForSeconds(0.1f);
    }
    if (changeAnim) {
        DOScale(changeAnim->transform(), 0.85f, 0.2f);
        DOFade(changeAnim, 0.0f, 0.2f);
    }
    for (Graphic* g : {static_cast<Graphic*>(changeItem), static_cast<Graphic*>(changeTxt)})
        if (g) DOFade(g, 0.0f, 0.2f);
    if (itemImgs[i]) itemImgs[i]->SetSprite(nowHigh ? highreward[i] : lowreward[i]);
    co_await WaitForSeconds(0.2f);
    RefreshSegment(i);
    if (item[i]) {
        item[i]->SetActive(true);
        item[i]->transform()->SetLocalScale({1, 1, 1});
        for (Graphic* g : item[i]->GetComponentsInChildren<Graphic>(true)) {
            float a = g->color().a;
            SetAlpha(g, 0);
            DOFade(g, a, 0.15f);
        }
    }
    if (!MPrefs::HasKey(kTipsKey)) {
        // The hint about the flip shows once: stored as soon as it is up.
        MPrefs::SetInt(kTipsKey, 1);
        if (TipmaskHole) TipmaskHole->SetActive(true);
        if (tip) tip->SetActive(true);
        tipShowing_ = true;
        tipTapped_ = false;
        for (float t = 0; t < 5.0f && !tipTapped_; t += Time::deltaTime()) co_await NextFrame{};
        tipShowing_ = false;
        if (tip) tip->SetActive(false);
        if (TipmaskHole) TipmaskHole->SetActive(false);
        co_await WaitForSeconds(0.3f);
    } else {
        co_await WaitForSeconds(0.95f);
    }
    Close();
    if (blingbling) DOFade(blingbling, 0.0f, 0.2f);
    if (animMask) DOFade(animMask, 0.0f, 0.15f);
}

void DailyLunpanTest::Update() {
    if (tipShowing_ && BoxAnim::AnyTapThisFrame()) tipTapped_ = true;
}

void DailyLunpanTest::Close() {
    if (doing || !Expected(PanelManager::single)) return;
    if (daily) daily->flag = false;
    if (levelhooks::HasLevelController()) {
        PanelManager::single->CloseDailyPanel(0.3f, [] { levelhooks::NextLevel(); });
    } else {
        PanelManager::single->CloseDailyPanel(0.3f, [] {
            if (CoinPanel* c = Optional(CoinPanel::single)) c->SetNormalSorting();
        });
    }
}

}  // namespace emblemix
