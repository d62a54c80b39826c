/*
 * Keeps the record of which panels are open and applies the rules for opening, stacking and
 * closing them. Controllers register by kind in a table of weak references; each named operation
 * looks up its Panel there and passes it to an opening rule or to ClosePanel, which ignore a null
 * panel. The rules keep subPanel set only over an activePanel and fade one shared mask with them.
 * The back key goes through the registered takers and the open panels before it falls to the
 * scene's own rule.
 */
#include "engine/core/RunState.h"
#include "game/panels/PanelManager.h"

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
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/audio/AudioManager.h"
#include "game/ui/LevelHooks.h"

using namespace engine;

namespace emblemix {

namespace {

constexpr float kBackKeyDt = 0.3f;

// One slot per kind, indexed by the enum value. PanelKind::Count is the size of the array and no
// valid index, which is why the functions that use the table turn it away first. The references
// are weak, so a controller destroyed without unregistering reads as null.
std::array<WeakRef<Behaviour>, static_cast<size_t>(PanelKind::Count)>& Controllers() {
    static constexpr engine::RunValue<std::array<WeakRef<Behaviour>, static_cast<size_t>(PanelKind::Count)>> controllers{};
    return controllers.value();
}

}  // namespace

// ---------------------------------------------------------------------------------------
// PanelManager: set-up

PanelManager* PanelManager::Create(Transform* parent) {
    BuildScope scope;
    auto* go = GameObject::CreateUI("PanelManager", parent);
    static_cast<RectTransform*>(go->transform())->StretchToParent();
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
    if (kind == PanelKind::Count) return;
    Controllers()[static_cast<size_t>(kind)] = WeakRef<Behaviour>(controller);
}

void PanelManager::Unregister(PanelKind kind, Behaviour* controller) {
    if (kind == PanelKind::Count) return;
    auto& slot = Controllers()[static_cast<size_t>(kind)];
    // The slot is cleared only if it still holds this controller. When a new one has registered
    // before the old one is destroyed, the late call must not remove the newcomer.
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

void PanelManager::Forget(Panel* panel) {
    if (subPanel == panel) subPanel = nullptr;
    // When the base panel goes, the stacked one moves down to take its place, so subPanel is never
    // left without a base.
    if (activePanel == panel) {
        activePanel = subPanel;
        subPanel = nullptr;
    }
}

// ---------------------------------------------------------------------------------------
// Opening and closing rules

void PanelManager::OpenOneAtATime(Panel* panel, float dt, PanelAction action, bool click) {
    // A refused request is dropped, not queued: neither the action nor the click sound runs.
    if (activePanel || !panel) return;
    SetMaskTrue(kMaskAlpha, dt);
    panel->Open(dt, std::move(action), 0);
    activePanel = panel;
    if (click) AudioManager::Click();
}

void PanelManager::OpenStacking(Panel* panel, float dt, PanelAction action, bool click) {
    if (!activePanel) {
        OpenOneAtATime(panel, dt, std::move(action), click);
        return;
    }
    // Two panels are the limit; a third request is dropped. A stacked panel opens with
    // OpenPanelAsSub's fixed 0.3 seconds and no callback, so dt, action and click count only when
    // the panel opens alone.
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
    // This must come before subPanel is cleared: SetMaskFalse does nothing while a sub panel is
    // recorded, and that keeps the mask dark for the panel that stays open.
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
    subPanel = nullptr;
    if (!activePanel) return;
    Transform* t = activePanel->transform();
    // The base was scaled to 0 when the sub panel opened over it, so it has to be brought back.
    // Pop waits 0.2 seconds and grows for 0.3, so it is back after 0.5; Snap shows it at once.
    // Storing the tween in largenTween makes IsOpening true meanwhile, which keeps Panel::Update
    // from setting the scale.
    if (restore == Restore::Pop) {
        activePanel->largenTween = DOScale(t, 1.0f, 0.3f)->SetEase(Ease::OutBack)->SetDelay(0.2f);
    } else {
        t->SetLocalScale({1, 1, 1});
    }
}

void PanelManager::SetMaskTrue(float alpha, float dt) {
    if (!mask) return;
    // A fade-out still running would switch the mask off at its end, under the panel now opening.
    // A fade-in already running is left to finish.
    KillTween(maskFalse);
    if (TweenPlaying(maskTrue)) return;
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
    if (!mask || subPanel) return;
    KillTween(maskTrue);
    if (TweenPlaying(maskFalse)) return;
    Image* image = mask;
    if (dt <= 0) {
        // Only the alpha goes to 0; the colour is kept, as in the faded path below.
        Color c = image->color();
        image->SetColor({c.r, c.g, c.b, 0});
        image->gameObject()->SetActive(false);
        maskFalse.reset();
        return;
    }
    maskFalse = DOFade(image, 0.0f, dt)->OnComplete([image] { image->gameObject()->SetActive(false); });
}

void PanelManager::SetSubPanel(Panel* subpanel) {
    // Without a base there is nothing to stack on, and the request is ignored.
    if (activePanel) subPanel = subpanel;
}

void PanelManager::OpenSubPanel(float dt, PanelAction action) {
    if (!subPanel) return;
    if (activePanel) {
        // A base still growing finishes first (its callback runs), then hides behind.
        if (activePanel->IsOpening()) activePanel->largenTween->Complete();
        // The base is hidden by scale alone and its object stays active. Its growth has to be
        // completed first, or the running tween would go on writing the scale and bring it back
        // into view.
        activePanel->transform()->SetLocalScale({0, 0, 0});
        SetMaskTrue(kMaskAlpha, dt);
        subPanel->Open(dt, std::move(action), 0);
        return;
    }
    // With no base the sub panel becomes the base itself, so the record again has one open panel
    // and nothing stacked.
    subPanel->Open(dt, std::move(action), 0);
    activePanel = subPanel;
    subPanel = nullptr;
}

void PanelManager::OpenPanelAsSub(Panel* panel) {
    // The open base cannot be stacked on itself; it would be scaled to 0 as the base and opened as
    // the sub panel at once.
    if (!panel || panel == activePanel) return;
    SetSubPanel(panel);
    OpenSubPanel(0.3f, {});
}

void PanelManager::CloseActivePanel() {
    // A stacked panel closes whatever its easytoClose says; the flag is read only for a panel that
    // is open alone. The mask is not touched, since the base grows back in front of it.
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
BackKeyTakerList& BackKeyTakers(bool overPanels) {
    static constexpr engine::RunValue<BackKeyTakerList> under{}, over{};
    return overPanels ? over.value() : under.value();
}
// A copy: a taker may close and so change the list.
bool AskBackKeyTakers(bool overPanels) {
    BackKeyTakerList takers = BackKeyTakers(overPanels);
    // Takers are asked in the order they were added, and the first to answer true ends the search,
    // so later ones do not hear of the key.
    for (auto& [owner, take] : takers)
        if (take && take()) return true;
    return false;
}
}  // namespace

void PanelManager::AddBackKeyTaker(const engine::Behaviour* owner, std::function<bool()> take, bool overPanels) {
    // Removing first, from both lists, leaves an owner with a single entry. Adding it again
    // replaces its function, can move it between the lists and puts it last in line.
    RemoveBackKeyTaker(owner);
    BackKeyTakers(overPanels).emplace_back(owner, std::move(take));
}

void PanelManager::RemoveBackKeyTaker(const engine::Behaviour* owner) {
    for (bool over : {false, true})
        std::erase_if(BackKeyTakers(over), [owner](const auto& t) { return t.first == owner; });
}

void PanelManager::OnBackKey() {
    if (AskBackKeyTakers(true)) return;
    // An open panel uses up the key even when easytoClose is false and it stays open; the takers
    // below and the scene's rule are not reached.
    if (activePanel) {
        CloseActivePanel();
        return;
    }
    if (AskBackKeyTakers(false)) return;
    Scene* scene = SceneManager::GetActiveScene();
    // With no active scene the name is empty, matches no rule, and the key does nothing.
    const std::string name = scene ? scene->name() : std::string();
    if (name == "Game" || name == "Game2") {
        // A finished answer or a showing guide swallows the key, so the pause panel does not open
        // over either.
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

// Start screen and settings.
EMBLEMIX_PANEL_OPS(OpenSettingPanel, CloseSettingPanel, settingPanel, OpenOneAtATime, true, Pop)
EMBLEMIX_PANEL_OPS(OpenLanguagePanel, CloseLanguagePanel, languagePanel, OpenStacking, true, Pop)
EMBLEMIX_PANEL_OPS(OpenThemePanel, CloseThemePanel, themePanel, OpenStacking, true, Pop)
EMBLEMIX_PANEL_OPS(OpenThemeChange, CloseThemeChange, themeChange, OpenStacking, true, Pop)
EMBLEMIX_PANEL_OPS(OpenQuitPanel, CloseQuitPanel, quitPanel, OpenOneAtATime, false, Snap)
EMBLEMIX_PANEL_OPS(OpenRatePanel, CloseRatePanel, ratePanel, OpenOneAtATime, false, Snap)
EMBLEMIX_PANEL_OPS(OpenStatsPanel, CloseStatsPanel, statsPanel, OpenStacking, true, Pop)
EMBLEMIX_PANEL_OPS(OpenCreditsPanel, CloseCreditsPanel, creditsPanel, OpenStacking, true, Pop)
// The level screen.
EMBLEMIX_PANEL_OPS(OpenPausePanel, ClosePausePanel, pausePanel, OpenStacking, false, Pop)
EMBLEMIX_PANEL_OPS(OpenSuccessPanel, CloseSuccessPanel, successPanel, OpenOneAtATime, false, Snap)
EMBLEMIX_PANEL_OPS(OpenCheckPanel, CloseCheckPanel, checkPanel, OpenOneAtATime, false, Snap)
// Coins and prizes.
EMBLEMIX_PANEL_OPS(OpenCoinBox, CloseCoinBox, coinBox, OpenOneAtATime, false, Snap)
EMBLEMIX_PANEL_OPS(OpenShopPanel, CloseShopPanel, shopPanel, OpenStacking, false, Pop)
EMBLEMIX_PANEL_OPS(OpenTicketPanel, CloseTicketPanel, ticketPanel, OpenOneAtATime, false, Snap)
EMBLEMIX_PANEL_OPS(OpenBonusPanel, CloseBonusPanel, BonusPanel, OpenOneAtATime, false, Snap)
// The daily features (the missions' panel, below, says when it is missing).
EMBLEMIX_PANEL_OPS(OpenDailyPanel, CloseDailyPanel, dailyPanel, OpenOneAtATime, false, Snap)
EMBLEMIX_PANEL_OPS(OpenDailyChallenge, CloseDailyChalleng, dailyChallenge, OpenOneAtATime, false, Snap)
EMBLEMIX_PANEL_OPS(OpenEndPanel, CloseEndPanel, endPanel, OpenOneAtATime, false, Snap)
// The update notice.
EMBLEMIX_PANEL_OPS(OpenUpdataPanel, CloseUpdataPanel, updatePanel, OpenOneAtATime, false, Snap)

#undef EMBLEMIX_PANEL_OPS

void PanelManager::OpenMissionPanel(float dt, PanelAction action) {
    // Written out apart from the other named operations because a missing panel is logged here,
    // where the shared rule would return silently.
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

}  // namespace emblemix
