/*
 * Runs the quit question. It registers with the panel manager and then hides itself on waking,
 * nudges its buttons whenever it is shown, and is answered either by ending the game or by asking
 * the manager to close it.
 */
#include "game/menus/MenuPanels.h"

#include "engine/app/Application.h"
#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/core/Singleton.h"
#include "engine/tween/Shortcuts.h"
#include "game/audio/AudioManager.h"
#include "game/panels/PanelManager.h"

using namespace engine;

namespace emblemix {


namespace {
// The small nudge a dialog's buttons get as it opens.
void Punch(Transform* t, float delay, float duration, float elasticity) {
    if (t) DOPunchScale(t, {0.02f, 0.02f, 0.02f}, duration, 1, elasticity)->SetDelay(delay);
}
}  // namespace

void QuitPanel::Awake() {
    ClaimSingleton(single, this, SingletonRule::NewestWins);
    PanelManager::Register(PanelKind::Quit, this);
    gameObject()->SetActive(false);
}

void QuitPanel::OnDestroy() {
    PanelManager::Unregister(PanelKind::Quit, this);
    ReleaseSingleton(single, this);
}

void QuitPanel::OnEnable() {
    // The two nudges overlap into a ripple: nobtn moves from 0.16 to 0.36 s, yesbtn from 0.22 to
    // 0.42 s.
    Punch(yesbtn, 0.22f, 0.2f, 0.3f);
    Punch(nobtn, 0.16f, 0.2f, 0.3f);
}

void QuitPanel::QuitGame() {
    Audio::StopMusic();
    Application::Quit(0);
}

void QuitPanel::Close() {
    AudioManager::Click();
    if (Expected(PanelManager::single)) PanelManager::single->CloseQuitPanel(0.3f);
}

}  // namespace emblemix
