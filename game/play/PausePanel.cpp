#include "game/play/PausePanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Singleton.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/profile/MPrefs.h"
#include "game/profile/PlayerKeyManager.h"
#include "game/ui/AudioManager.h"
#include "game/ui/PanelManager.h"

using namespace engine;

namespace emblemix {

PausePanel* PausePanel::single = nullptr;

void PausePanel::Awake() {
    engine::ClaimSingleton(single, this, engine::SingletonRule::NewestWins);
    PanelManager::Register(PanelKind::Pause, this);
    gameObject()->SetActive(false);
}

void PausePanel::OnDestroy() {
    PanelManager::Unregister(PanelKind::Pause, this);
    engine::ReleaseSingleton(single, this);
}

void PausePanel::OnEnable() {
    RefreshSwitches();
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
    bool sound = MPrefs::GetInt(PlayerKeyManager::sound, 1) != 0;
    bool music = MPrefs::GetInt(PlayerKeyManager::music, 1) != 0;
    if (soundState) soundState->SetText(sound ? "Sound: On" : "Sound: Off");
    if (musicState) musicState->SetText(music ? "Music: On" : "Music: Off");
}

}  // namespace emblemix
