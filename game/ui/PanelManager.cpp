/*
 * Runs a scene's pop-ups: which may open, how they grow and shrink, the dark mask behind them and
 * the back key. Controllers register under a kind, and PanelOf finds the Panel beside them. The
 * opening rules record a panel as activePanel, or as subPanel over a base scaled to zero, and the
 * closing code undoes those records. Panel runs the scale tweens and refits its card when the
 * window or the banner strip changes size. PanelMask and UIAnim form a second route, which grows
 * plain objects and leaves no record in PanelManager.
 */
#include "engine/core/RunState.h"
#include "game/ui/PanelManager.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Singleton.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/UiShortcuts.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/AudioManager.h"
#include "game/ui/LevelHooks.h"
#include "game/ui/ScreenFit.h"

using namespace engine;

namespace emblemix {


namespace {

// Seconds for the opening and closing tweens that the back key starts.
constexpr float kBackKeyDt = 0.3f;

// One weak slot per kind, indexed by the enum's value. Being weak, a slot does not keep its
// controller alive, so readers must check Get() for null.
std::array<WeakRef<Behaviour>, static_cast<size_t>(PanelKind::Count)>& Controllers() {
    static constexpr engine::RunValue<std::array<WeakRef<Behaviour>, static_cast<size_t>(PanelKind::Count)>> controllers{};
    return controllers.value();
}

bool Playing(const TweenPtr& t) {
    return t && t->IsPlaying();
}

// Clears the pointer as well as killing the tween, so IsOpening and IsClosing turn false at once.
void StopTween(TweenPtr& t) {
    if (t) t->Kill();
    t.reset();
}

}  // namespace

// ---------------------------------------------------------------------------------------
// Panel

bool Panel::IsOpening() const {
    return Playing(largenTween);
}
bool Panel::IsClosing() const {
    return Playing(minifyTween);
}

// Works in the parent's centred units and looks at height only. With a room 1280 high and a strip
// of 100, top is 616 and bottom is -516. A card 1200 high at y 0 would reach -600, so it shrinks
// to 1132 / 1200, about 0.94, and moves to y 50. A card 400 high at y -400 keeps scale 1 and moves
// up to -316.
Panel::Fit Panel::FitFor(Vector2 home, Vector2 size, Vector2 room, float bannerUnits) {
    // Room left between the card and the window's top edge or the strip.
    constexpr float kMargin = 24;
    float top = room.y / 2 - kMargin;
    float bottom = -room.y / 2 + std::max(0.0f, bannerUnits) + kMargin;
    if (home.y + size.y / 2 <= top && home.y - size.y / 2 >= bottom) return {1, home};
    Fit fit;
    if (size.y > 0 && top > bottom) fit.scale = std::min(1.0f, (top - bottom) / size.y);
    // Half the height after shrinking, since the clamp below places the scaled card. The inner max
    // keeps the upper bound from falling under the lower one, which std::clamp does not allow.
    float half = size.y * fit.scale / 2;
    // As close to its own place as the room lets it be.
    fit.at = {home.x, std::clamp(home.y, bottom + half, std::max(bottom + half, top - half))};
    return fit;
}

float Panel::Place() {
    auto* rt = dynamic_cast<RectTransform*>(transform());
    auto* parent = rt ? dynamic_cast<RectTransform*>(rt->parent()) : nullptr;
    // Recorded before the early return, so a panel without a RectTransform parent is not placed
    // again each frame.
    placedVersion_ = Screen::sizeVersion();
    placedBanner_ = bannerstrip::HeightPixels();
    if (!rt || !parent) return restScale_ = 1;
    // The home position is read once, before the first SetAnchoredPosition. Reading it again later
    // would take a shifted place for the home, and the card could not return when the room grows.
    if (!hasHome_) {
        home_ = rt->anchoredPosition();
        hasHome_ = true;
    }
    const Canvas* canvas = Canvas::RootOf(rt);
    // Turns the strip's pixels into canvas units: 150 pixels at a scale factor of 1.5 are 100
    // units. Without a usable canvas, pixels count as units.
    float unit = canvas && canvas->scaleFactor() > 0 ? canvas->scaleFactor() : 1;
    Fit fit = FitFor(home_, rt->sizeDelta(), parent->rect().size(), static_cast<float>(placedBanner_) / unit);
    rt->SetAnchoredPosition(fit.at);
    return restScale_ = fit.scale;
}

void Panel::Update() {
    if (placedVersion_ == Screen::sizeVersion() && placedBanner_ == bannerstrip::HeightPixels()) return;
    // A running tween owns the scale. The recorded sizes stay old here, so the refit happens on
    // the first update after the tween ends.
    if (IsOpening() || IsClosing()) return;
    float scale = Place();
    transform()->SetLocalScale({scale, scale, 1});
}

// Reverses a close under way, but leaves a growth under way alone; that second call's action is
// not kept. The card is placed anew on each opening, so it grows to the scale that fits the
// present window.
void Panel::Open(float dt, PanelAction action, float delay) {
    StopTween(minifyTween);
    if (IsOpening()) return;
    gameObject()->SetActive(true);
    transform()->SetLocalScale({0, 0, 0});
    float rest = Place();
    // With neither duration nor delay the panel is at rest before Open returns: the action runs
    // inside this call, and no sound plays.
    if (dt <= 0 && delay <= 0) {
        transform()->SetLocalScale({rest, rest, 1});
        largenTween.reset();
        if (action) action();
        return;
    }
    largenTween = DOScale(transform(), rest, dt)->SetEase(Ease::OutBack)->SetDelay(delay);
    if (action) largenTween->OnComplete(std::move(action));
    AudioManager::Play("panelopen");
}

void Panel::Close(float dt, PanelAction action) {
    StopTween(largenTween);
    if (IsClosing()) return;
    // Shared by the instant and the animated close. The action runs last, when the panel is
    // already inactive, so it must not count on the panel still showing.
    auto finish = [this, action = std::move(action)] {
        gameObject()->SetActive(false);
        if (destroyAfterClose) Destroy(gameObject());
        if (action) action();
    };
    if (dt <= 0) {
        transform()->SetLocalScale({0, 0, 0});
        minifyTween.reset();
        finish();
        return;
    }
    minifyTween = DOScale(transform(), 0.0f, dt)->SetEase(Ease::InBack)->OnComplete(std::move(finish));
    AudioManager::Play("panelclose");
}

// A panel destroyed while open would leave the manager with a dangling pointer, so it takes itself
// out of the records.
void Panel::OnDestroy() {
    if (engine::Optional(PanelManager::single)) PanelManager::single->Forget(this);
}

// ---------------------------------------------------------------------------------------
// PanelManager: set-up

PanelManager* PanelManager::Create(Transform* parent) {
    BuildScope scope;
    auto* go = GameObject::CreateUI("PanelManager", parent);
    static_cast<RectTransform*>(go->transform())->StretchToParent();
    // The mask is made here as the manager's first child and starts clear and inactive;
    // SetMaskTrue switches it on.
    auto* maskGo = GameObject::CreateUI("mask", go->transform());
    static_cast<RectTransform*>(maskGo->transform())->StretchToParent();
    auto* image = maskGo->AddComponent<Image>();
    image->SetColor(Color::clear());
    maskGo->SetActive(false);
    auto* manager = go->AddComponent<PanelManager>();
    manager->mask = image;
    return manager;
}

void PanelManager::Register(PanelKind kind, Behaviour* controller) {
    // Count is the size of the array and not a slot, so using it as an index would run past the
    // end.
    if (kind == PanelKind::Count) return;
    Controllers()[static_cast<size_t>(kind)] = WeakRef<Behaviour>(controller);
}

void PanelManager::Unregister(PanelKind kind, Behaviour* controller) {
    if (kind == PanelKind::Count) return;
    auto& slot = Controllers()[static_cast<size_t>(kind)];
    // Clears the slot only if it still holds this controller. When a new controller has registered
    // first, the old one's late farewell must not remove it.
    if (slot.Get() == controller) slot = WeakRef<Behaviour>();
}

Panel* PanelManager::PanelOf(PanelKind kind) {
    if (kind == PanelKind::Count) return nullptr;
    Behaviour* controller = Controllers()[static_cast<size_t>(kind)].Get();
    return controller ? controller->GetComponent<Panel>() : nullptr;
}

void PanelManager::Awake() {
    engine::ClaimSingleton(single, this, engine::SingletonRule::NewestWins);
}

void PanelManager::OnDestroy() {
    engine::ReleaseSingleton(single, this);
}

void PanelManager::Update() {
    if (Input::GetKeyDown(KeyCode::Escape)) OnBackKey();
}

// If the base is the one that goes, the sub panel moves into its place, so a lone open panel is
// always in activePanel.
void PanelManager::Forget(Panel* panel) {
    if (subPanel == panel) subPanel = nullptr;
    if (activePanel == panel) {
        activePanel = subPanel;
        subPanel = nullptr;
    }
}

// ---------------------------------------------------------------------------------------
// Opening and closing rules

void PanelManager::OpenOneAtATime(Panel* panel, float dt, PanelAction action, bool click) {
    // An open panel blocks the request entirely: no mask, no sound, and the action is dropped.
    if (activePanel || !panel) return;
    SetMaskTrue(kMaskAlpha, dt);
    panel->Open(dt, std::move(action), 0);
    activePanel = panel;
    if (click) AudioManager::Click();
}

// With nothing open this is the plain rule. Over a base, the panel becomes the sub panel with
// OpenPanelAsSub's own 0.3 second timing; a third panel is refused.
void PanelManager::OpenStacking(Panel* panel, float dt, PanelAction action, bool click) {
    if (!activePanel) {
        OpenOneAtATime(panel, dt, std::move(action), click);
        return;
    }
    if (subPanel || !panel) return;
    OpenPanelAsSub(panel);
}

void PanelManager::ClosePanel(Panel* panel, float dt, PanelAction action, Restore restore) {
    if (!panel) return;
    // A panel the manager does not track (already closed, or opened elsewhere) only closes
    // itself: the open one keeps its record and its mask.
    if (panel != activePanel && panel != subPanel) {
        panel->Close(dt, std::move(action));
        return;
    }
    // Must come before the records are cleared: SetMaskFalse does nothing while subPanel is set,
    // which keeps the mask up when one of two panels closes.
    SetMaskFalse(dt);
    panel->Close(dt, std::move(action));
    if (!subPanel) {
        activePanel = nullptr;
        return;
    }
    if (panel == activePanel) {
        // The base went first: the sub panel is what stays open (the mask stays with it).
        activePanel = subPanel;
        subPanel = nullptr;
        return;
    }
    // From here the sub panel was the one closed, and the base, which OpenSubPanel had scaled to
    // zero, has to show again.
    subPanel = nullptr;
    if (!activePanel) return;
    Transform* t = activePanel->transform();
    if (restore == Restore::Pop) {
        // The delay lets the sub panel shrink first. Keeping the tween in largenTween makes
        // IsOpening cover the return, and lets Close stop it.
        activePanel->largenTween = DOScale(t, 1.0f, 0.3f)->SetEase(Ease::OutBack)->SetDelay(0.2f);
    } else {
        t->SetLocalScale({1, 1, 1});
    }
}

void PanelManager::SetMaskTrue(float alpha, float dt) {
    if (!mask) return;
    // A fade-out left running would switch the mask off at its end, under the panel that is just
    // opening.
    StopTween(maskFalse);
    if (Playing(maskTrue)) return;
    mask->gameObject()->SetActive(true);
    mask->SetColor(Color::clear());
    if (dt <= 0) {
        mask->SetColor({0, 0, 0, alpha});
        maskTrue.reset();
        return;
    }
    maskTrue = DOFade(mask, alpha, dt);
}

void PanelManager::SetMaskFalse(float dt) {
    // A sub panel still needs the mask, so the fade waits until only one panel is left to close.
    if (!mask || subPanel) return;
    StopTween(maskTrue);
    if (Playing(maskFalse)) return;
    Image* image = mask;
    if (dt <= 0) {
        Color c = image->color();
        image->SetColor({c.r, c.g, c.b, 0});
        image->gameObject()->SetActive(false);
        maskFalse.reset();
        return;
    }
    maskFalse = DOFade(image, 0.0f, dt)->OnComplete([image] { image->gameObject()->SetActive(false); });
}

// A sub panel needs a base to lie over; without one the call changes nothing.
void PanelManager::SetSubPanel(Panel* subpanel) {
    if (activePanel) subPanel = subpanel;
}

void PanelManager::OpenSubPanel(float dt, PanelAction action) {
    if (!subPanel) return;
    if (activePanel) {
        // A base still growing finishes first (its callback runs), then hides behind.
        if (activePanel->IsOpening()) activePanel->largenTween->Complete();
        // The base stays active and recorded, only scaled to nothing, so closing the sub panel can
        // bring it back.
        activePanel->transform()->SetLocalScale({0, 0, 0});
        SetMaskTrue(kMaskAlpha, dt);
        subPanel->Open(dt, std::move(action), 0);
        return;
    }
    // Without a base the panel is promoted to activePanel, so that later closing treats it as the
    // only one.
    subPanel->Open(dt, std::move(action), 0);
    activePanel = subPanel;
    subPanel = nullptr;
}

void PanelManager::OpenPanelAsSub(Panel* panel) {
    if (!panel || panel == activePanel) return;
    SetSubPanel(panel);
    OpenSubPanel(0.3f, {});
}

// Closes one layer per call. A sub panel goes first and the base grows back, with the mask left
// up; easytoClose is asked only of a base that stands alone.
void PanelManager::CloseActivePanel() {
    if (subPanel) {
        subPanel->Close(kBackKeyDt, {});
        subPanel = nullptr;
        if (activePanel) {
            activePanel->transform()->SetLocalScale({0, 0, 0});
            activePanel->Open(kBackKeyDt, {}, 0);
        }
        return;
    }
    if (!activePanel || !activePanel->easytoClose) return;
    SetMaskFalse(kBackKeyDt);
    activePanel->Close(kBackKeyDt, {});
    activePanel = nullptr;
}

namespace {
using BackKeyTakerList = std::vector<std::pair<const engine::Behaviour*, std::function<bool()>>>;
// Two lists: the `over` takers are asked before open panels get the back key, the `under` takers
// only when no panel is open.
BackKeyTakerList& BackKeyTakers(bool overPanels) {
    static constexpr engine::RunValue<BackKeyTakerList> under{}, over{};
    return overPanels ? over.value() : under.value();
}
// A copy: a taker may close and so change the list.
bool AskBackKeyTakers(bool overPanels) {
    // Takers are asked in the order they were added, and the first to return true uses up the key
    // press; the rest are not asked.
    BackKeyTakerList takers = BackKeyTakers(overPanels);
    for (auto& [owner, take] : takers)
        if (take && take()) return true;
    return false;
}
}  // namespace

void PanelManager::AddBackKeyTaker(const engine::Behaviour* owner, std::function<bool()> take, bool overPanels) {
    // Removes the owner's earlier taker from both lists, so each owner has at most one. Adding
    // again moves it to the end, and may move it to the other list.
    RemoveBackKeyTaker(owner);
    BackKeyTakers(overPanels).emplace_back(owner, std::move(take));
}

// The owner serves only as a key to compare and is not dereferenced here.
void PanelManager::RemoveBackKeyTaker(const engine::Behaviour* owner) {
    for (bool over : {false, true})
        std::erase_if(BackKeyTakers(over), [owner](const auto& t) { return t.first == owner; });
}

// One key press does one thing, in this order: takers over panels, the open panel, takers under
// panels, then the scene's own pop-up. An open panel that refuses to close still uses up the
// press. In a scene with none of the four names, nothing more happens.
void PanelManager::OnBackKey() {
    if (AskBackKeyTakers(true)) return;
    if (activePanel) {
        CloseActivePanel();
        return;
    }
    if (AskBackKeyTakers(false)) return;
    Scene* scene = SceneManager::GetActiveScene();
    const std::string name = scene ? scene->name() : std::string();
    if (name == "Game" || name == "Game2") {
        // No pause once the answer slots are full or while a tutorial step waits for the player.
        if (levelhooks::AnswerComplete() || levelhooks::GuideShowing()) return;
        OpenPausePanel(kBackKeyDt);
    } else if (name == "Start" || name == "Start2") {
        AudioManager::Click();
        OpenQuitPanel(kBackKeyDt);
    }
}

// ---------------------------------------------------------------------------------------
// Named operations

#define EMBLEMIX_PANEL_OPS(OpenName, CloseName, accessor, rule, click, restore) \
    void PanelManager::OpenName(float dt, PanelAction action) {                 \
        rule(accessor(), dt, std::move(action), click);                         \
    }                                                                           \
    void PanelManager::CloseName(float dt, PanelAction action) {                \
        ClosePanel(accessor(), dt, std::move(action), Restore::restore);        \
    }

// Each row makes an open and close pair. For example, OpenShopPanel over an open pause panel hides
// it and records the shop as subPanel; CloseShopPanel then pops the pause panel back. Rows with
// OpenStacking can lie over another panel, while those with OpenOneAtATime are refused when one is
// open. The click sounds only when the panel opens as the base. A null accessor makes both calls
// do nothing.
EMBLEMIX_PANEL_OPS(OpenCoinBox, CloseCoinBox, coinBox, OpenOneAtATime, false, Snap)
EMBLEMIX_PANEL_OPS(OpenSettingPanel, CloseSettingPanel, settingPanel, OpenOneAtATime, true, Pop)
EMBLEMIX_PANEL_OPS(OpenLanguagePanel, CloseLanguagePanel, languagePanel, OpenStacking, true, Pop)
EMBLEMIX_PANEL_OPS(OpenThemePanel, CloseThemePanel, themePanel, OpenStacking, true, Pop)
EMBLEMIX_PANEL_OPS(OpenThemeChange, CloseThemeChange, themeChange, OpenStacking, true, Pop)
EMBLEMIX_PANEL_OPS(OpenPausePanel, ClosePausePanel, pausePanel, OpenStacking, false, Pop)
EMBLEMIX_PANEL_OPS(OpenShopPanel, CloseShopPanel, shopPanel, OpenStacking, false, Pop)
EMBLEMIX_PANEL_OPS(OpenQuitPanel, CloseQuitPanel, quitPanel, OpenOneAtATime, false, Snap)
EMBLEMIX_PANEL_OPS(OpenRatePanel, CloseRatePanel, ratePanel, OpenOneAtATime, false, Snap)
EMBLEMIX_PANEL_OPS(OpenSuccessPanel, CloseSuccessPanel, successPanel, OpenOneAtATime, false, Snap)
EMBLEMIX_PANEL_OPS(OpenDailyPanel, CloseDailyPanel, dailyPanel, OpenOneAtATime, false, Snap)
EMBLEMIX_PANEL_OPS(OpenDailyChallenge, CloseDailyChalleng, dailyChallenge, OpenOneAtATime, false, Snap)
EMBLEMIX_PANEL_OPS(OpenEndPanel, CloseEndPanel, endPanel, OpenOneAtATime, false, Snap)
EMBLEMIX_PANEL_OPS(OpenCheckPanel, CloseCheckPanel, checkPanel, OpenOneAtATime, false, Snap)
EMBLEMIX_PANEL_OPS(OpenTicketPanel, CloseTicketPanel, ticketPanel, OpenOneAtATime, false, Snap)
EMBLEMIX_PANEL_OPS(OpenUpdataPanel, CloseUpdataPanel, updatePanel, OpenOneAtATime, false, Snap)
EMBLEMIX_PANEL_OPS(OpenBonusPanel, CloseBonusPanel, BonusPanel, OpenOneAtATime, false, Snap)
EMBLEMIX_PANEL_OPS(OpenStatsPanel, CloseStatsPanel, statsPanel, OpenStacking, true, Pop)
EMBLEMIX_PANEL_OPS(OpenCreditsPanel, CloseCreditsPanel, creditsPanel, OpenStacking, true, Pop)

#undef EMBLEMIX_PANEL_OPS

void PanelManager::OpenMissionPanel(float dt, PanelAction action) {
    // Written out instead of using the macro, so that a missing panel leaves a line in the log.
    Panel* panel = missionPanel();
    if (!panel) {
        Log::Info("missionPanel is null");
        return;
    }
    OpenOneAtATime(panel, dt, std::move(action), false);
}

void PanelManager::CloseMissionPanel(float dt, PanelAction action) {
    ClosePanel(missionPanel(), dt, std::move(action), Restore::Snap);
}

// ---------------------------------------------------------------------------------------
// PanelMask and its entrances

void PanelMask::Awake() {
    engine::ClaimSingleton(instance, this, engine::SingletonRule::FirstStays);
}

void PanelMask::OnDestroy() {
    engine::ReleaseSingleton(instance, this);
}

void PanelMask::OnEnable() {
    // Clicks stay dead from the moment the mask appears until MaskOpening(false) runs at the end
    // of the panel's growth.
    interact = false;
    if (auto* image = GetComponent<Image>()) {
        image->SetColor(Color::clear());
        DOColor(image, Color{1, 1, 1, 0.8f}, 0.2f);
    }
}

void PanelMask::SetTarget(GameObject* panel) {
    targetPanel = panel;
    // Last among its siblings, the panel is drawn in front of them.
    if (panel) panel->transform()->SetAsLastSibling();
}

void PanelMask::OnPointerClick(PointerEventData&) {
    // A tap on the mask hides the panel and keeps it for another opening; passing true would
    // destroy it.
    ClosePanel(false);
}

void PanelMask::ClosePanel(bool isdestroy) {
    if (!interact || !targetPanel || isopening) return;
    // The daily sign-in panel closes only through its own buttons.
    if (Panel* daily = PanelManager::PanelOf(PanelKind::Daily); daily && daily->gameObject() == targetPanel)
        return;
    // Stops a second tap from starting another closing tween during the 0.25 seconds of this one.
    interact = false;
    if (auto* image = GetComponent<Image>()) DOFade(image, 0.0f, 0.25f);
    GameObject* target = targetPanel;
    // The panel or the mask may be destroyed before the tween ends, so the callback holds weak
    // references and checks each. The level's pause is lifted in either case.
    WeakRef<PanelMask> self(this);
    WeakRef<Transform> targetRef(target->transform());
    DOScale(target->transform(), 0.0f, 0.25f)->OnComplete([self, targetRef, isdestroy] {
        levelhooks::SetLevelPause(false);
        if (Transform* t = targetRef.Get()) {
            if (isdestroy)
                Destroy(t->gameObject());
            else
                t->gameObject()->SetActive(false);
        }
        if (PanelMask* mask = self.Get()) {
            // Forgets the target before switching off, so a later ClosePanel finds nothing to
            // close until a new target is set.
            mask->targetPanel = nullptr;
            mask->gameObject()->SetActive(false);
        }
    });
}

namespace {

// Sets the two flags as opposites: while a panel grows the mask ignores taps, and afterwards it
// takes them. Without a PanelMask it does nothing.
void MaskOpening(bool opening) {
    if (PanelMask* m = engine::Optional(PanelMask::instance)) {
        m->isopening = opening;
        m->interact = !opening;
    }
}

void GrowPanel(GameObject* panel, float to, float dt) {
    panel->SetActive(true);
    panel->transform()->SetLocalScale({0, 0, 0});
    // The end of the growth is what makes the mask tappable again.
    DOScale(panel->transform(), to, dt)->SetEase(Ease::OutBack, 1.2f)->OnComplete([] { MaskOpening(false); });
}

void PanelInNow(GameObject* panel, GameObject* mask, float dt) {
    if (!panel) return;
    MaskOpening(true);
    if (mask) {
        // The mask's index of 800 lies below the panel's 900, so among the same siblings the panel
        // comes out in front of its mask.
        mask->transform()->SetSiblingIndex(800);
        mask->SetActive(true);
    }
    panel->transform()->SetSiblingIndex(900);
    if (PanelMask* m = engine::Optional(PanelMask::instance)) {
        m->isopening = true;
        m->interact = false;
        // Records what a tap on the mask will close.
        m->targetPanel = panel;
    }
    GrowPanel(panel, 1.0f, dt);
}

// Takes weak references because the panel or mask may be destroyed while the coroutine waits; a
// lost panel cancels the entrance, a lost mask does not.
Routine PanelInAtEndOfFrame(WeakRef<GameObject> panel, WeakRef<GameObject> mask) {
    co_await WaitForEndOfFrame();
    if (GameObject* p = panel.Get()) PanelInNow(p, mask.Get(), 0.3f);
}

}  // namespace


void UIAnim::Awake() {
    engine::ClaimSingleton(instance, this, engine::SingletonRule::NewestWins);
}

void UIAnim::OnDestroy() {
    engine::ReleaseSingleton(instance, this);
}

void UIAnim::PanelIn(GameObject* panel, GameObject* mask, GameObject* /*coinpanel*/) {
    if (!panel) return;
    // Blocks taps straight away, as the entrance itself may start only at the end of the frame.
    MaskOpening(true);
    // The mask hosts the coroutine, so it has to be active and enabled; otherwise the panel enters
    // at once.
    if (PanelMask* m = engine::Optional(PanelMask::instance); m && m->isActiveAndEnabled()) {
        m->StartCoroutine(PanelInAtEndOfFrame(panel, mask));
    } else {
        PanelInNow(panel, mask, 0.3f);
    }
}

void UIAnim::PanelIn(GameObject* panel, GameObject* mask) {
    PanelInNow(panel, mask, 0.25f);
}

// An entrance without a mask: it grows to the caller's scale and leaves PanelMask's flags and
// target as they were.
void UIAnim::PanelIn(GameObject* panel, float scale) {
    if (!panel) return;
    panel->transform()->SetSiblingIndex(900);
    panel->SetActive(true);
    panel->transform()->SetLocalScale({0, 0, 0});
    DOScale(panel->transform(), scale, 0.25f)->SetEase(Ease::OutBack, 1.2f);
}

}  // namespace emblemix
