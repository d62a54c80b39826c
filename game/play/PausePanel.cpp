/*
 * Runs the pause panel: it registers itself and hides, then brings its labels, icons and restart
 * question up to date whenever it is enabled. The sound and music state is not kept here but read
 * back from the stored settings, so a switch has to be flipped before RefreshSwitches runs.
 */
#include "game/play/PausePanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Singleton.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/profile/MPrefs.h"
#include "game/profile/PlayerKeyManager.h"
#include "game/play/GameControl.h"
#include "game/audio/AudioManager.h"
#include "game/panels/PanelManager.h"

using namespace engine;

namespace emblemix {


void PausePanel::Awake() {
    engine::ClaimSingleton(single, this, engine::SingletonRule::NewestWins);
    PanelManager::Register(PanelKind::Pause, this);
    // Hiding comes last, once the panel can be found through single and the panel manager.
    gameObject()->SetActive(false);
}

void PausePanel::OnDestroy() {
    PanelManager::Unregister(PanelKind::Pause, this);
    engine::ReleaseSingleton(single, this);
}

void PausePanel::OnEnable() {
    RefreshSwitches();
    // A panel closed with the restart question open would otherwise show it again at the next
    // opening.
    CancelRestart();
}

void PausePanel::AskRestart() {
    // Without a question to show, the restart goes ahead at once.
    if (!confirm) {
        ConfirmRestart();
        return;
    }
    AudioManager::Click();
    if (btns) btns->SetActive(false);
    confirm->SetActive(true);
}

void PausePanel::CancelRestart() {
    if (confirm) confirm->SetActive(false);
    if (btns) btns->SetActive(true);
}

void PausePanel::ConfirmRestart() {
    if (GameControl::single) GameControl::single->ResumeLevel();
}

void PausePanel::OnSoundClick() {
    AudioManager* audio = AudioManager::Ensure();
    audio->SwitchSound();
    audio->PlayClick();
    RefreshSwitches();
}

void PausePanel::OnMusicClick() {
    AudioManager* audio = AudioManager::Ensure();
    audio->SwitchMusic();
    audio->PlayClick();
    RefreshSwitches();
}

void PausePanel::RefreshSwitches() {
    // A setting that was never stored counts as on.
    bool sound = MPrefs::GetInt(PlayerKeyManager::sound, 1) != 0;
    bool music = MPrefs::GetInt(PlayerKeyManager::music, 1) != 0;
    auto state = [](const char* key) { return GameControl::Localized(key, key); };
    if (soundState) soundState->SetText(state(sound ? "Sound: On" : "Sound: Off"));
    if (musicState) musicState->SetText(state(music ? "Music: On" : "Music: Off"));
    auto face = [](Button* b, const std::shared_ptr<Sprite>& s) {
        // A missing icon leaves the button's present face in place.
        if (!b || !s) return;
        if (auto* img = b->GetComponent<Image>()) img->SetSprite(s);
    };
    face(soundbtn, sound ? soundOn : soundOff);
    face(musicbtn, music ? musicOn : musicOff);
}

}  // namespace emblemix
