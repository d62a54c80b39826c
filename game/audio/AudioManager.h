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

    // The music: `bgm` in the menus, `levelbgm` in the levels, `quizbgm` in the daily quiz;
    // `nowbgm` is the one the current scene plays.
    Clip bgm;
    Clip levelbgm;
    Clip quizbgm;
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
    Clip wheeltick;
    Clip wheelstop;
    Clip panelopen;
    Clip panelclose;

    // How long the music fades in or out when it starts, stops or changes track.
    static constexpr float kMusicFade = 0.8f;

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
    // Toggles "Sound"; effects still ringing stop when it goes off.
    void SwitchSound();
    // Toggles "Music" and fades the music in or out.
    void SwitchMusic();
    // While "Music" is 1, plays the current scene's music: from its start when nothing
    // plays, fading over from another track when the scene calls for a different one.
    void PlayMusicIfOn();
    // The music of a scene by its name.
    Clip MusicFor(std::string_view scene) const;

    // The clip field of `name`, or null for an unknown name.
    Clip* ClipNamed(std::string_view name);
    // Reads clip `index` of the manager's list into the resource cache ahead of its Awake
    // (the loading screen does one a frame, so the first scene's build reads none); false
    // past the last one.
    static bool LoadClipAhead(size_t index);

    // Convenience for callers: plays through `single` (made on demand).
    static void Play(std::string_view name);
    static void Click();

private:
    int sceneChanged_ = -1;
};

}  // namespace emblemix
