/*
 * Loads the sound clips into a persistent component and plays them according to two MPrefs
 * switches, which count as on when unset. Ensure creates the component, Awake claims `single` and
 * fills the clip fields through kClips, and Start hooks scene changes so the music follows the
 * active scene. Effects go from a name through ClipNamed to PlaySound; music goes from a scene
 * name through MusicFor to Audio.
 */
#include "game/audio/AudioManager.h"

#include <cstdlib>
#include <iterator>
#include <utility>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Singleton.h"
#include "engine/res/Resources.h"
#include "game/profile/MPrefs.h"
#include "game/profile/PlayerKeyManager.h"

using namespace engine;

namespace emblemix {


namespace {

// Every clip field with the file it loads from (resources "Sounds/<name>").
constexpr std::pair<std::string_view, AudioManager::Clip AudioManager::*> kClips[] = {
    {"bgm", &AudioManager::bgm},
    {"levelbgm", &AudioManager::levelbgm},
    {"quizbgm", &AudioManager::quizbgm},
    {"playbtnclick", &AudioManager::playbtnclick},
    {"click", &AudioManager::click},
    {"fail", &AudioManager::fail},
    {"hint", &AudioManager::hint},
    {"speciallevel", &AudioManager::speciallevel},
    {"getcoin", &AudioManager::getcoin},
    {"ins", &AudioManager::ins},
    {"outs", &AudioManager::outs},
    {"levelclear", &AudioManager::levelclear},
    {"good", &AudioManager::good},
    {"great", &AudioManager::great},
    {"excellent", &AudioManager::excellent},
    {"clarm", &AudioManager::clarm},
    {"boxopen", &AudioManager::boxopen},
    {"wheeltick", &AudioManager::wheeltick},
    {"wheelstop", &AudioManager::wheelstop},
    {"panelopen", &AudioManager::panelopen},
    {"panelclose", &AudioManager::panelclose},
};

std::string ActiveSceneName() {
    Scene* scene = SceneManager::GetActiveScene();
    return scene ? scene->name() : std::string();
}

}  // namespace

// Nothing here assigns `single`: the return relies on Awake having claimed it by the time
// AddComponent is done.
AudioManager* AudioManager::Ensure() {
    if (single && !single->IsDestroyed()) return single;
    auto* go = GameObject::Create("AudioManager");
    go->AddComponent<AudioManager>();
    return single;
}

void AudioManager::Awake() {
    // A second manager that loses the claim stops here with its clip fields empty; Start turns it
    // away too, so it never subscribes.
    if (!ClaimSingleton(single, this, engine::SingletonRule::Persistent)) return;
    for (auto [name, field] : kClips)
        this->*field = Resources::Load<AudioClip>(std::string("Sounds/") + std::string(name));
    nowbgm = bgm;
}

bool AudioManager::LoadClipAhead(size_t index) {
    if (index >= std::size(kClips)) return false;
    // The result is dropped on purpose: the load itself is the point, and Awake later asks for the
    // same path.
    Resources::Load<AudioClip>(std::string("Sounds/") + std::string(kClips[index].first));
    return true;
}

void AudioManager::Start() {
    if (single != this) return;
    sceneChanged_ = SceneManager::activeSceneChanged().Add([this](Scene*, Scene*) { PlayMusicIfOn(); });
    PlayMusicIfOn();
}

void AudioManager::OnDestroy() {
    // The handler captures `this`, so it must go before the object does; -1 marks a manager that
    // never subscribed.
    if (sceneChanged_ >= 0) SceneManager::activeSceneChanged().Remove(sceneChanged_);
    sceneChanged_ = -1;
    ReleaseSingleton(single, this);
}

// The pointer leads into this manager's own field, so it must not outlive the manager.
AudioManager::Clip* AudioManager::ClipNamed(std::string_view name) {
    for (auto [clipName, field] : kClips)
        if (clipName == name) return &(this->*field);
    return nullptr;
}

void AudioManager::PlaySound(const Clip& sounds) {
    if (!sounds) return;
    if (MPrefs::GetInt(PlayerKeyManager::sound, 1) == 0) return;
    Audio::PlayOneShot(sounds, 1.0f);
}

void AudioManager::PlaySound(std::string_view name) {
    Clip* clip = ClipNamed(name);
    if (!clip) {
        Log::Warningf("AudioManager: no sound named '", name, "'");
        return;
    }
    PlaySound(*clip);
}

void AudioManager::PlayClick() {
    PlaySound(click);
}

void AudioManager::SwitchSound() {
    if (!MPrefs::HasKey(PlayerKeyManager::sound)) MPrefs::SetInt(PlayerKeyManager::sound, 1);
    // Flips between the two values: |1 - 1| = 0 and |0 - 1| = 1.
    int value = std::abs(MPrefs::GetInt(PlayerKeyManager::sound, 1) - 1);
    MPrefs::SetInt(PlayerKeyManager::sound, value);
    if (value == 0) Audio::StopEffects();
    Log::Infof("sound : ", value);
}

void AudioManager::SwitchMusic() {
    int old = MPrefs::GetInt(PlayerKeyManager::music, 1);
    int value = std::abs(old - 1);
    MPrefs::SetInt(PlayerKeyManager::music, value);
    if (old == 1) {
        Log::Info("stop bgm");
        Audio::StopMusic(kMusicFade);
    } else if (value == 1) {
        Log::Info("play bgm");
        nowbgm = MusicFor(ActiveSceneName());
        if (nowbgm) Audio::PlayMusic(nowbgm, true, kMusicFade);
    }
}

AudioManager::Clip AudioManager::MusicFor(std::string_view scene) const {
    // A scene whose own clip did not load falls through to `bgm`, which may itself be null, so
    // callers test the result.
    if (scene == "Trivia" && quizbgm) return quizbgm;
    if ((scene == "Game" || scene == "DailyGame" || scene == "Picture") && levelbgm) return levelbgm;
    return bgm;
}

void AudioManager::PlayMusicIfOn() {
    // Set before the switch is tested, so `nowbgm` follows the scene even while the music is off.
    nowbgm = MusicFor(ActiveSceneName());
    if (MPrefs::GetInt(PlayerKeyManager::music, 1) != 1 || !nowbgm) return;
    if (!Audio::IsMusicPlaying()) {
        Audio::PlayMusic(nowbgm, true);
    } else if (Audio::currentMusic() != nowbgm) {
        // Reached only for a different clip. Going from "Game" to "Picture" keeps `levelbgm`, so
        // the track runs on without a restart.
        Audio::PlayMusic(nowbgm, true, kMusicFade);
    }
}

void AudioManager::Play(std::string_view name) {
    if (AudioManager* m = Ensure()) m->PlaySound(name);
}

void AudioManager::Click() {
    if (AudioManager* m = Ensure()) m->PlayClick();
}

}  // namespace emblemix
