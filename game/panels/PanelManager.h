#pragma once
// Pop-up panels: each grows from nothing over a dark mask and shrinks away. One manager per
// scene decides whether a requested panel may open now, keeps the open panel and at most one
// panel stacked on top of it, drives the mask and turns the back key into closing the top
// panel, pausing the level or asking to quit.
#include "engine/core/RunState.h"
#include <functional>

#include "engine/core/Component.h"
#include "engine/tween/Tween.h"
#include "game/panels/Panel.h"

namespace engine {
class Image;
class Transform;
}  // namespace engine

namespace emblemix {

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

    // --- named open / close operations (callers pass dt 0.3), by the screen that owns them ---
    // Start screen and settings (game/menus). The statistics open alone on the start screen
    // and over a level's pause panel; the credits over the settings.
    void OpenSettingPanel(float dt, PanelAction action = {});
    void CloseSettingPanel(float dt, PanelAction action = {});
    void OpenLanguagePanel(float dt, PanelAction action = {});
    void CloseLanguagePanel(float dt, PanelAction action = {});
    void OpenThemePanel(float dt, PanelAction action = {});
    void CloseThemePanel(float dt, PanelAction action = {});
    void OpenThemeChange(float dt, PanelAction action = {});
    void CloseThemeChange(float dt, PanelAction action = {});
    void OpenQuitPanel(float dt, PanelAction action = {});
    void CloseQuitPanel(float dt, PanelAction action = {});
    void OpenRatePanel(float dt, PanelAction action = {});
    void CloseRatePanel(float dt, PanelAction action = {});
    void OpenStatsPanel(float dt, PanelAction action = {});
    void CloseStatsPanel(float dt, PanelAction action = {});
    void OpenCreditsPanel(float dt, PanelAction action = {});
    void CloseCreditsPanel(float dt, PanelAction action = {});
    // The level screen (game/play).
    void OpenPausePanel(float dt, PanelAction action = {});
    void ClosePausePanel(float dt, PanelAction action = {});
    void OpenSuccessPanel(float dt, PanelAction action = {});
    void CloseSuccessPanel(float dt, PanelAction action = {});
    void OpenCheckPanel(float dt, PanelAction action = {});
    void CloseCheckPanel(float dt, PanelAction action = {});
    // Coins and prizes (game/rewards).
    void OpenCoinBox(float dt, PanelAction action = {});
    void CloseCoinBox(float dt, PanelAction action = {});
    void OpenShopPanel(float dt, PanelAction action = {});
    void CloseShopPanel(float dt, PanelAction action = {});
    void OpenTicketPanel(float dt, PanelAction action = {});
    void CloseTicketPanel(float dt, PanelAction action = {});
    void OpenBonusPanel(float dt, PanelAction action = {});
    void CloseBonusPanel(float dt, PanelAction action = {});
    // The daily features: sign-in and challenge (game/daily), missions, the trivia's end.
    void OpenDailyPanel(float dt, PanelAction action = {});
    void CloseDailyPanel(float dt, PanelAction action = {});
    void OpenDailyChallenge(float dt, PanelAction action = {});
    void CloseDailyChalleng(float dt, PanelAction action = {});
    void OpenMissionPanel(float dt, PanelAction action = {});
    void CloseMissionPanel(float dt, PanelAction action = {});
    void OpenEndPanel(float dt, PanelAction action = {});
    void CloseEndPanel(float dt, PanelAction action = {});
    // The update notice (no screen registers one now).
    void OpenUpdataPanel(float dt, PanelAction action = {});
    void CloseUpdataPanel(float dt, PanelAction action = {});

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

}  // namespace emblemix
