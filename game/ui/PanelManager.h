#pragma once
// Pop-up panels: each grows from nothing over a dark mask and shrinks away. One manager per
// scene decides whether a requested panel may open now, keeps the open panel and at most one
// panel stacked on top of it, drives the mask and turns the back key into closing the top
// panel, pausing the level or asking to quit.
#include "engine/core/RunState.h"
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/tween/Tween.h"
#include "engine/ui/EventSystem.h"

namespace engine {
class GameObject;
class Image;
class Text;
class Transform;
}  // namespace engine

namespace emblemix {

using PanelAction = std::function<void()>;

// On each pop-up's root object.
class Panel : public engine::Behaviour {
public:
    // The back key may close this panel.
    bool easytoClose = true;
    engine::TweenPtr largenTween;
    engine::TweenPtr minifyTween;
    // Destroy the object when its close ends instead of only hiding it.
    bool destroyAfterClose = false;

    // Grows from scale 0 to 1 (out-back) after `delay`; a second open while one runs is
    // ignored, callback included. dt 0 shows it at full size at once.
    void Open(float dt, PanelAction action = {}, float delay = 0);
    // Shrinks to 0 (in-back), then hides (or destroys) it and runs `action`.
    void Close(float dt, PanelAction action = {});

    bool IsOpening() const;
    bool IsClosing() const;

    void OnDestroy() override;
    // A resized window or a banner that comes or goes places an open panel again.
    void Update() override;

    // Where a panel rests: a card of `size` built at `home` (design units from the centre of
    // a parent of `room`) stays there whole while it clears the window's edges and the banner
    // strip (`bannerUnits` high along the bottom); otherwise it sits centred in the room
    // above the strip, shrunk only as far as it must to fit in it.
    struct Fit {
        float scale = 1;
        engine::Vector2 at{};
    };
    static Fit FitFor(engine::Vector2 home, engine::Vector2 size, engine::Vector2 room, float bannerUnits);

private:
    // Places the panel for the current window and banner; returns the scale it rests at.
    float Place();

    engine::Vector2 home_{};
    bool hasHome_ = false;
    float restScale_ = 1;
    int placedVersion_ = -1;
    int placedBanner_ = -1;
};

// The controllers whose panels the manager opens; each registers its object when it wakes
// (PanelManager::Register) so the accessors find the Panel on it.
enum class PanelKind {
    CoinBox,
    Setting,
    Language,
    Theme,
    ThemeChange,
    Pause,
    Shop,
    Quit,
    Rate,
    Success,
    Daily,
    Mission,
    DailyChallenge,
    End,
    Check,
    Ticket,
    Update,
    Bonus,
    Stats,
    Credits,
    Count
};

class PanelManager : public engine::Behaviour {
public:
    static constexpr engine::RunSlot<PanelManager> single{};

    // Full-screen black image behind open panels.
    engine::Image* mask = nullptr;
    // The open panel (the base one when two are stacked).
    Panel* activePanel = nullptr;
    // A second panel opened on top of activePanel.
    Panel* subPanel = nullptr;
    engine::TweenPtr maskTrue;
    engine::TweenPtr maskFalse;

    static constexpr float kMaskAlpha = 0.55f;

    // Builds the manager's object under `parent` (stretched over it) with its hidden mask
    // as first child; panels go under the same object, after the mask.
    static PanelManager* Create(engine::Transform* parent);

    // Panel controllers call these when they wake / are destroyed. The controller's object
    // must carry a Panel. Registration is per scene: a destroyed controller reads as absent.
    static void Register(PanelKind kind, engine::Behaviour* controller);
    static void Unregister(PanelKind kind, engine::Behaviour* controller);
    // The Panel of the registered controller of `kind`, or null when none woke in this scene.
    static Panel* PanelOf(PanelKind kind);

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // --- accessors ---
    Panel* coinBox() const { return PanelOf(PanelKind::CoinBox); }
    Panel* settingPanel() const { return PanelOf(PanelKind::Setting); }
    Panel* languagePanel() const { return PanelOf(PanelKind::Language); }
    Panel* themePanel() const { return PanelOf(PanelKind::Theme); }
    Panel* themeChange() const { return PanelOf(PanelKind::ThemeChange); }
    Panel* pausePanel() const { return PanelOf(PanelKind::Pause); }
    Panel* shopPanel() const { return PanelOf(PanelKind::Shop); }
    Panel* quitPanel() const { return PanelOf(PanelKind::Quit); }
    Panel* ratePanel() const { return PanelOf(PanelKind::Rate); }
    Panel* successPanel() const { return PanelOf(PanelKind::Success); }
    Panel* dailyPanel() const { return PanelOf(PanelKind::Daily); }
    Panel* missionPanel() const { return PanelOf(PanelKind::Mission); }
    Panel* dailyChallenge() const { return PanelOf(PanelKind::DailyChallenge); }
    Panel* endPanel() const { return PanelOf(PanelKind::End); }
    Panel* checkPanel() const { return PanelOf(PanelKind::Check); }
    Panel* ticketPanel() const { return PanelOf(PanelKind::Ticket); }
    Panel* updatePanel() const { return PanelOf(PanelKind::Update); }
    Panel* BonusPanel() const { return PanelOf(PanelKind::Bonus); }
    Panel* statsPanel() const { return PanelOf(PanelKind::Stats); }
    Panel* creditsPanel() const { return PanelOf(PanelKind::Credits); }

    // --- named open / close operations (callers pass dt 0.3) ---
    void OpenCoinBox(float dt, PanelAction action = {});
    void CloseCoinBox(float dt, PanelAction action = {});
    void OpenSettingPanel(float dt, PanelAction action = {});
    void CloseSettingPanel(float dt, PanelAction action = {});
    void OpenLanguagePanel(float dt, PanelAction action = {});
    void CloseLanguagePanel(float dt, PanelAction action = {});
    void OpenThemePanel(float dt, PanelAction action = {});
    void CloseThemePanel(float dt, PanelAction action = {});
    void OpenThemeChange(float dt, PanelAction action = {});
    void CloseThemeChange(float dt, PanelAction action = {});
    void OpenPausePanel(float dt, PanelAction action = {});
    void ClosePausePanel(float dt, PanelAction action = {});
    void OpenShopPanel(float dt, PanelAction action = {});
    void CloseShopPanel(float dt, PanelAction action = {});
    void OpenQuitPanel(float dt, PanelAction action = {});
    void CloseQuitPanel(float dt, PanelAction action = {});
    void OpenRatePanel(float dt, PanelAction action = {});
    void CloseRatePanel(float dt, PanelAction action = {});
    void OpenSuccessPanel(float dt, PanelAction action = {});
    void CloseSuccessPanel(float dt, PanelAction action = {});
    void OpenDailyPanel(float dt, PanelAction action = {});
    void CloseDailyPanel(float dt, PanelAction action = {});
    void OpenMissionPanel(float dt, PanelAction action = {});
    void CloseMissionPanel(float dt, PanelAction action = {});
    void OpenDailyChallenge(float dt, PanelAction action = {});
    void CloseDailyChalleng(float dt, PanelAction action = {});
    void OpenEndPanel(float dt, PanelAction action = {});
    void CloseEndPanel(float dt, PanelAction action = {});
    void OpenCheckPanel(float dt, PanelAction action = {});
    void CloseCheckPanel(float dt, PanelAction action = {});
    void OpenTicketPanel(float dt, PanelAction action = {});
    void CloseTicketPanel(float dt, PanelAction action = {});
    void OpenUpdataPanel(float dt, PanelAction action = {});
    void CloseUpdataPanel(float dt, PanelAction action = {});
    void OpenBonusPanel(float dt, PanelAction action = {});
    void CloseBonusPanel(float dt, PanelAction action = {});
    // The statistics open alone on the start screen and over a level's pause panel; the
    // credits over the settings.
    void OpenStatsPanel(float dt, PanelAction action = {});
    void CloseStatsPanel(float dt, PanelAction action = {});
    void OpenCreditsPanel(float dt, PanelAction action = {});
    void CloseCreditsPanel(float dt, PanelAction action = {});

    // --- mask and stacking ---
    void SetMaskTrue(float alpha, float dt);
    void SetMaskFalse(float dt);
    void SetSubPanel(Panel* subpanel);
    void OpenSubPanel(float dt, PanelAction action = {});
    void OpenPanelAsSub(Panel* panel);
    // The generic close of the back key: the sub panel, else the active one (when easy to close).
    void CloseActivePanel();

    // The back key as pressed this frame (Update calls it on Escape).
    void OnBackKey();
    // An overlay that is no managed panel (the start screen's lucky wheel) takes the back key
    // before the screen's own rule (the quit question): `take` answers whether it was open
    // (and has handled the key). The owner removes itself when it is destroyed.
    // A notice over everything (`overPanels`) is asked before the open panel is closed.
    static void AddBackKeyTaker(const engine::Behaviour* owner, std::function<bool()> take,
                                bool overPanels = false);
    static void RemoveBackKeyTaker(const engine::Behaviour* owner);

    // Forgets a panel that is being destroyed.
    void Forget(Panel* panel);

    enum class Restore { Pop, Snap };
    // The two opening rules and the closing rule every named operation follows.
    void OpenOneAtATime(Panel* panel, float dt, PanelAction action, bool click);
    void OpenStacking(Panel* panel, float dt, PanelAction action, bool click);
    void ClosePanel(Panel* panel, float dt, PanelAction action, Restore restore);
};

// An older mask that covers one target panel without the manager (class-wide `instance` is
// the first one that wakes). Taps on it close the target.
class PanelMask : public engine::Behaviour, public engine::IPointerClickHandler {
public:
    static constexpr engine::RunSlot<PanelMask> instance{};

    engine::GameObject* targetPanel = nullptr;
    bool isopening = false;
    bool interact = false;

    void SetTarget(engine::GameObject* panel);
    engine::GameObject* GetTarget() const { return targetPanel; }
    void ClosePanel(bool isdestroy);
    void OnPointerClick(engine::PointerEventData& data) override;

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
};

// Panel entrances: the ones that pair with PanelMask, and the special level's complete-panel
// entrance (SuccessPanelIn), which the scene's UIAnim object runs. That entrance drives the
// level screen, so it is defined with it (game/play/SuccessPanelIn.cpp).
class UIAnim : public engine::Behaviour {
public:
    static constexpr engine::RunSlot<UIAnim> instance{};

    // The star spawned on each letter of the special level's word.
    engine::Prefab star;
    // Played when the word is complete (the title's punch).
    std::string sound = "speciallevel";

    void Awake() override;
    void OnDestroy() override;

    // Waits for the end of the frame, then grows `panel` (0.3 s) over `mask`.
    static void PanelIn(engine::GameObject* panel, engine::GameObject* mask, engine::GameObject* coinpanel);
    // The same at once, with a 0.25 s grow.
    static void PanelIn(engine::GameObject* panel, engine::GameObject* mask);
    // No mask: grows `panel` to `scale` in 0.25 s.
    static void PanelIn(engine::GameObject* panel, float scale);

    // The special entrance's panel scale on a screen of height / width `aspect`: 1 from 16:9
    // up, smaller on wider screens down to 0.75 at 4:3, and 0.75 for anything wider.
    static float PanelScale(float aspect);
    // The letters' size factor for a first phrase of `length` characters.
    static float LetterScale(int length);
    // The special level's complete-panel entrance: the panel pops up, the word is spelled out
    // letter by letter with a star on each, the title punches, the bar fills, the buttons come.
    engine::Routine SuccessPanelIn(engine::GameObject* panel, engine::GameObject* nextbtn, engine::GameObject* adbtn,
                                   engine::Image* slider, engine::Text* text, int level, engine::Transform* wordPos,
                                   engine::GameObject* title);
};

}  // namespace emblemix
