/*
 * Runs the start screen: its buttons, and the two title entrances that bring in its menu. An
 * entrance shrinks the menu items to nothing, animates the title and then starts PopMenu, which
 * ends by calling StartGame::AfterEntrance through the `instance` slot. That call picks a single
 * follow-up: the welcome box, the theme offer, or the update step, which falls through to the
 * daily sign-in. Dialogs are opened through PanelManager and other screens through CutAnim.
 */
#include "game/menus/StartGame.h"

#include <algorithm>
#include <cmath>

#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Singleton.h"
#include "engine/core/Time.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/UiShortcuts.h"
#include "engine/ui/Image.h"
#include "engine/ui/ParticleSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/analytics/FlurryMsg.h"
#include "game/content/UpdatePanel.h"
#include "game/daily/DailyPanel.h"
#include "game/menus/ThemePanels.h"
#include "game/profile/GameCommon.h"
#include "game/profile/GameDataStore.h"
#include "game/profile/MPrefs.h"
#include "game/rewards/CoinPanel.h"
#include "game/audio/AudioManager.h"
#include "game/curtain/CutAnim.h"
#include "game/panels/PanelManager.h"

using namespace engine;

namespace emblemix {


// With 100 levels, level 40 plays 40. At level 101 everything is solved: playing level 101 goes
// back to 1, while playing level 7 stays 7.
int StartGame::PlayingLevelFor(int level, int count, int playing) {
    if (level <= count) return level;
    return playing >= level ? 1 : playing;
}

bool StartGame::TutorialDone() {
    if (!MPrefs::HasKey("Tutorial Step")) return false;
    int step = MPrefs::GetInt("Tutorial Step");
    // A stored 4 or -1 counts as done, a stored 3 does not.
    return step < 0 || step > 3;
}

void StartGame::Awake() {
    ClaimSingleton(instance, this, SingletonRule::NewestWins);
    // The callback looks the slot up when it runs instead of capturing `this`. It stays set after
    // this screen is destroyed, and with the slot empty it then does nothing.
    UpdatePanel::showDaily = [] {
        if (StartGame::instance) StartGame::instance->ShowDaily();
    };
    if (!MPrefs::HasKey("UpScreen")) FlurryMsg::ReportScreenSize();
}

void StartGame::OnDestroy() {
    ReleaseSingleton(instance, this);
}

void StartGame::Start() {
    HideCoinPanel();
    audiom = AudioManager::Ensure();
    if (audiom) audiom->PlayMusicIfOn();
    if (coinpanel) {
        if (auto* t = coinpanel->GetComponentInChildren<Text>()) t->SetText(std::to_string(GameCommon::totalCoin()));
    }
}

void StartGame::LoadGame() {
    AudioManager::Play("playbtnclick");
    FlurryMsg::Report_OnClickPlay();
    int count = GameDataStore::levelCount ? GameDataStore::levelCount() : 0;
    int level = GameDataStore::level();
    // An unknown level count (no table read) leaves the levels unbounded: play on.
    if (count <= 0) count = level;
    // An unknown count was just set to `level`, so the first test in PlayingLevelFor holds and the
    // current level is played.
    GameDataStore::SetPlayingLevel(PlayingLevelFor(level, count, GameDataStore::playingLevel()));
    CutAnim::Go("Game");
}

void StartGame::LoadPackage() {
    AudioManager::Click();
    CutAnim::Go("Level");
}

void StartGame::Shopping() {
    // While the shop is open, further presses are swallowed without a click sound.
    if (shopPanel && shopPanel->activeSelf()) return;
    if (!Expected(PanelManager::single)) return;
    PanelManager::single->OpenShopPanel(0.3f);
    AudioManager::Click();
    HideCoinPanel();
}

void StartGame::OnSettingBtnClick() {
    AudioManager::Click();
    if (Expected(PanelManager::single)) PanelManager::single->OpenSettingPanel(0.3f);
}

void StartGame::CloseSetting() {
    AudioManager::Click();
    if (Expected(PanelManager::single)) PanelManager::single->CloseSettingPanel(0.3f);
}

// The tutorial test sits here so that it holds back both ways in: UpdateStep and the callback
// given to UpdatePanel in Awake.
void StartGame::ShowDaily() {
    if (!TutorialDone()) return;
    DailyPanel::ShowDaily();
}

void StartGame::ShowCoinPanel() {
    if (CoinPanel* c = CoinPanel::single) c->SetHighSorting();
}

// Despite the name nothing is hidden: the coin panel only goes back to its normal sorting, undoing
// ShowCoinPanel.
void StartGame::HideCoinPanel() {
    if (CoinPanel* c = CoinPanel::single) c->SetNormalSorting();
}

// Each branch that opens something returns, so one entrance does not stack several panels.
// "FirstTime" is not stored here, so a box left untaken is offered again at the next entrance.
void StartGame::AfterEntrance() {
    if (!MPrefs::HasKey("FirstTime")) {
        // The welcome coin box (it stores "FirstTime" when taken); nothing else on the
        // very first start.
        if (PanelManager* pm = PanelManager::single) pm->OpenCoinBox(0.3f);
        HideCoinPanel();
        return;
    }
    // The other look, offered once; declining it goes on with the update step.
    if (ThemeChange::IsDue() && ThemeChange::single) {
        ThemeChange::single->Open();
        return;
    }
    UpdateStep();
}

void StartGame::UpdateStep() {
    // When a reminder is due the sign-in is not opened here; UpdatePanel has the showDaily
    // callback for that.
    if (UpdatePanel::isNeedRemind())
        UpdatePanel::single->InitUpdate();
    else
        ShowDaily();
}

// ------------------------------------------------------------------ entrances

namespace {

// Both entrances begin so: each menu item's resting scale recorded, the item set to 0.
std::vector<float> HideMenu(const std::vector<Transform*>& things) {
    std::vector<float> scale;
    for (Transform* t : things) {
        // Only x is kept, and PopMenu later applies that one number to all axes, so menu items
        // need an even resting scale.
        scale.push_back(t->localScale().x);
        t->SetLocalScale({0, 0, 0});
    }
    return scale;
}

// The title letters lifted out of sight (by the drop height of this screen); answers
// their resting places.
std::vector<Vector3> LiftLetters(const std::vector<Transform*>& letters) {
    float h = StartAnim_theme1::DropHeight(Screen::width(), Screen::height());
    std::vector<Vector3> rest;
    for (Transform* letter : letters) {
        Vector3 p = letter->localPosition();
        rest.push_back(p);
        letter->SetLocalPosition({p.x, p.y + h, p.z});
    }
    return rest;
}

// The ribbon fills by 5 x frame time a frame, about 0.2 s.
Routine FillRibbon(Image* ribbon) {
    // A missing ribbon ends this at once. The clamp below lets the fill reach exactly 1, which
    // ends the loop.
    while (ribbon && ribbon->fillAmount() < 1) {
        ribbon->SetFillAmount(std::min(1.0f, ribbon->fillAmount() + 5 * Time::deltaTime()));
        co_await NextFrame{};
    }
}

}  // namespace

// The lists are taken by value because the coroutine goes on using them across its waits, after
// the caller has moved on.
Routine PopMenu(std::vector<Transform*> things, std::vector<float> scale, Transform* last) {
    co_await WaitForEndOfFrame{};
    for (size_t i = 0; i < things.size(); i++) {
        bool lastItem = i + 1 == things.size();
        // An item without a recorded scale grows to 1.
        float s = i < scale.size() ? scale[i] : 1.0f;
        // Growths overlap. With four items they start at 0, 0.1, 0.2 and 0.3 s, and the shorter
        // last one ends together with the third, at 0.55 s.
        DOScale(things[i], s, lastItem ? 0.25f : 0.35f)->SetEase(Ease::OutBack, 1.1f);
        if (!lastItem) co_await WaitForSeconds(0.1f);
    }
    if (last) DOScale(last, 1.0f, 0.25f)->SetEase(Ease::OutBack);
    // Called as soon as the last growth has started, not when it has finished.
    if (StartGame::instance) StartGame::instance->AfterEntrance();
}

// The factor compares the screen with 16:9. A 1080 x 2400 screen has aspect 2.222, 1.25 times as
// tall, so letters start 1437.5 units up. A screen without a size gets 1150.
float StartAnim_theme1::DropHeight(int width, int height) {
    if (width <= 0 || height <= 0) return 1150;
    float aspect = static_cast<float>(height) / static_cast<float>(width);
    return std::max(aspect / 1.7777778f, 1.0f) * 1150.0f;
}

void StartAnim_theme1::Start() {
    StartCoroutine(Run());
}

Routine StartAnim_theme1::Run() {
    scale = HideMenu(things);
    if (choujiangbtn) choujiangbtn->SetLocalScale({0, 0, 0});
    if (backdrop) backdrop->SetLocalScale({0, 0, 0});
    if (ribbon) ribbon->SetFillAmount(0);
    if (book) book->SetColor({0, 0, 0, 0});
    std::vector<Vector3> rest = LiftLetters(alpImg);
    for (size_t i = 0; i < alpImg.size() && i < particals.size(); i++) {
        if (!particals[i]) continue;
        // The burst sits at the letter's lower edge, worked out from the resting place because the
        // letter itself is lifted by now.
        float half = static_cast<RectTransform*>(alpImg[i])->sizeDelta().y / 2;
        particals[i]->transform()->SetLocalPosition({rest[i].x, rest[i].y - half, rest[i].z});
    }
    if (backdrop) DOScale(backdrop, 1.0f, 0.4f)->SetEase(Ease::OutBounce);
    co_await WaitForSeconds(0.4f);
    co_await FillRibbon(ribbon);
    for (size_t i = 0; i < alpImg.size(); i++) {
        // A drop takes 0.35 s but the next begins after 0.2 s, so the letters overlap, and each
        // burst goes off while its own letter is still settling.
        DOLocalMove(alpImg[i], rest[i], 0.35f)->SetEase(Ease::OutBack, 1.2f);
        co_await WaitForSeconds(0.2f);
        if (i < particals.size() && particals[i]) particals[i]->Play();
    }
    co_await WaitForSeconds(0.2f);
    if (book) DOColor(book, Color::white(), 0.3f);
    // choujiangbtn is not among the recorded scales; PopMenu grows it last, to 1.
    StartCoroutine(PopMenu(things, scale, choujiangbtn));
}

// The jump lands exactly on 2177 with y and z at 0, however far the step went past the edge. From
// -2170, half a second at speed 20 gives -2180, which becomes 2177.
Vector3 StartAnim_theme2::StripStep(Vector3 p, float ds, float dt) {
    p.x -= ds * dt;
    if (p.x <= -kStripWidth) return {kStripWidth, 0, 0};
    return p;
}

void StartAnim_theme2::Start() {
    StartCoroutine(Run());
}

void StartAnim_theme2::Update() {
    for (Transform* strip : {bgstar1, bgstar2})
        if (strip) strip->SetLocalPosition(StripStep(strip->localPosition(), ds, Time::deltaTime()));
    // The drift is far background motion: its next step at that rate.
    if (bgstar1 || bgstar2) Runtime::Current().RequestBackgroundFrameWithin(1.0 / Time::kFarAmbientFrameRate);
}

Routine StartAnim_theme2::Run() {
    scale = HideMenu(things);
    if (ribbon) ribbon->SetFillAmount(0);
    for (Image* star : starImg) star->SetColor({1, 1, 1, 0});
    if (line) line->SetFillAmount(0);
    if (lineStar) lineStar->SetColor({0, 0, 0, 0});
    std::vector<Vector3> rest = LiftLetters(alpImg);
    co_await WaitForSeconds(0.4f);
    co_await FillRibbon(ribbon);
    for (size_t i = 0; i < alpImg.size(); i++) {
        DOLocalMove(alpImg[i], rest[i], 0.35f)->SetEase(Ease::OutBack, 1.2f);
        // No wait follows the last letter, so the star line begins while that letter drops.
        if (i + 1 < alpImg.size()) co_await WaitForSeconds(0.2f);
    }
    // Started beside this routine, not awaited: the star's frames repeat without end, as Shine
    // does, and waiting for them would keep PopMenu and AfterEntrance from running.
    StartCoroutine(StarLine());
    co_await WaitForSeconds(0.2f);
    StartCoroutine(PopMenu(things, scale, nullptr));
    StartCoroutine(Shine());
}

Routine StartAnim_theme2::StarLine() {
    if (line) DOFillAmount(line, 1.0f, 0.35f);
    co_await WaitForSeconds(0.35f);
    if (!lineStar) co_return;
    lineStar->SetColor(Color::white());
    // Without frames the star just stays lit; the modulo below also needs a size above zero.
    if (lineStar_sprits.empty()) co_return;
    // Frames 1, 2, 0, 1, ... one a second.
    for (size_t frame = 1;; frame = (frame + 1) % lineStar_sprits.size()) {
        co_await WaitForSeconds(1.0f);
        lineStar->SetSprite(lineStar_sprits[frame]);
    }
}

Routine StartAnim_theme2::Shine() {
    const float delays[] = {0, 0.8f, 1.6f};
    for (;;) {
        for (float alpha : {1.0f, 0.0f}) {
            for (size_t i = 0; i < starImg.size(); i++)
                DOFade(starImg[i], alpha, 2.0f)->SetDelay(delays[i % 3])->SetAmbient(Time::kFarAmbientFrameRate);
            // The wait equals the fade's length, so every star starts a fade just as its previous
            // one ends, whatever its delay. The third fades in from 1.6 to 3.6 s and out from 3.6
            // to 5.6 s.
            co_await WaitForSeconds(2.0f);
        }
    }
}

void lineflash::OnEnable() {
    StartCoroutine(Blink());
}

// Ends the loop, so showing the object again does not leave two of them blinking the same line.
void lineflash::OnDisable() {
    StopAllCoroutines();
}

Routine lineflash::Blink() {
    bool on = false;
    while (line) {
        line->SetColor({1, 1, 1, on ? 1.0f : 0.0f});
        co_await WaitForSeconds(0.4f);
        on = !on;
    }
}

}  // namespace emblemix
