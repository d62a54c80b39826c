#pragma once
// Audio: effects and music. One backend is chosen by Init: SDL_mixer when a sound
// device opens, otherwise a silent one (headless runs, machines without sound) that
// plays nothing but behaves the same to callers.
//
// Either way every effect and music start is recorded, in order, so tests and scripts
// can check what the player would have heard. Sounds played while muted are recorded
// too, marked `muted`: muting is a player setting, and a check that a sound was
// triggered should not depend on it.
//
// Call from the main thread. Before Init (or after Shutdown) the silent backend is used.
// Everything here belongs to the current run: a new Runtime starts silent, unmuted, at
// full volume and with an empty history.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

struct AudioEvent {
    std::string clip;  // the clip's name
    bool music;        // a music start rather than an effect
    float volume;      // the requested volume (effects) or the music volume, before muting
    bool muted;
    float fade = 0;    // music: seconds the start fades in over (after the last track faded out)
};

class Audio {
public:
    // Keeps the newest this many history entries, so long runs don't grow without end.
    static constexpr size_t kHistoryLimit = 4096;

    // Returns true when a real device opened. Calling it again restarts the backend.
    static bool Init(bool headless);
    static void Shutdown();
    // "mixer" or "silent".
    static std::string_view backendName();

    // A missing clip is a warning, never a crash.
    static void PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volume = 1.0f);
    // Loads the clip through Resources ("Sounds/ins").
    static void PlayOneShot(std::string_view resourcePath, float volume = 1.0f);
    // Replaces the current music. With a fade, the track playing fades out over
    // `fadeSeconds` first and the new one fades in over as long (Update starts it).
    static void PlayMusic(const std::shared_ptr<AudioClip>& clip, bool loop = true, float fadeSeconds = 0);
    // With a fade, the music dies away over `fadeSeconds`; it counts as stopped at once.
    static void StopMusic(float fadeSeconds = 0);
    // Holds the music where it is (a hidden window) and lets it go on; the track stays
    // current, so IsMusicPlaying still answers true while it is paused.
    static void SetMusicPaused(bool paused);
    static bool isMusicPaused();
    // True from PlayMusic until StopMusic, or until a non-looping track ends on a real device.
    static bool IsMusicPlaying();
    // Effects that are playing stop now (the sound switch going off).
    static void StopEffects();
    // Once a frame: a track waiting for the last one to fade out starts when it has.
    static void Update();
    static std::shared_ptr<AudioClip> currentMusic();

    // 0..1; they apply to sounds already playing.
    static void SetMusicVolume(float volume);
    static void SetEffectsVolume(float volume);
    static void SetMuted(bool muted);
    static float musicVolume();
    static float effectsVolume();
    static bool isMuted();

    // The whole mix passes a limiter, so sounds that pile up never clip: its ceiling
    // (-1 dBFS), and the loudest sample it let through since the device opened (0..1).
    static constexpr float kMixCeiling = 0.891f;
    static float mixPeak();

    // Clip names of effects and music starts, oldest first.
    static std::vector<std::string> History();
    static std::vector<AudioEvent> HistoryEvents();
    static void ClearHistory();
};

}  // namespace engine
