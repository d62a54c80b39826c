#pragma once
// The one sound service of the run: every effect by name, the background music, and the
// "Sound" / "Music" switches of the profile.
#include "engine/core/RunState.h"
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Component.h"

namespace engine {
class AudioClip;
}

namespace emblemix {

class AudioManager : public engine::Behaviour {
public:
    static constexpr engine::RunSlot<AudioManager> single{};

    using Clip = std::shared_ptr<engine::AudioClip>;

    // The background music; `nowbgm` is the same source.
    Clip bgm;
    Clip nowbgm;
    Clip playbtnclick;
    Clip click;
    Clip fail;
    Clip hint;
    Clip speciallevel;
    Clip getcoin;
    Clip ins;
    Clip outs;
    Clip levelclear;
    Clip good;
    Clip great;
    Clip excellent;
    Clip clarm;
    Clip boxopen;

    // Creates the manager (kept across scenes) unless one exists; scene builders call it.
    static AudioManager* Ensure();

    void Awake() override;
    // The music starts with the first scene and is checked again on every scene change.
    void Start() override;
    void OnDestroy() override;

    // Plays once at full volume, only while "Sound" is not 0. A missing clip is skipped.
    void PlaySound(const Clip& sounds);
    // The same by the clip's name ("ins", "getcoin", "excellent", ...); an unknown name is
    // logged and skipped.
    void PlaySound(std::string_view name);
    void PlayClick();
    // Toggles "Sound".
    void SwitchSound();
    // Toggles "Music" and starts or stops the music.
    void SwitchMusic();
    // Starts the music from its start when "Music" is 1 and it is not playing.
    void PlayMusicIfOn();

    // The clip field of `name`, or null for an unknown name.
    Clip* ClipNamed(std::string_view name);

    // Convenience for callers: plays through `single` (made on demand).
    static void Play(std::string_view name);
    static void Click();

private:
    int sceneChanged_ = -1;
};

}  // namespace emblemix
