#include "engine/audio/Audio.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <deque>
#include <mutex>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/res/Resources.h"

namespace engine {

namespace {

// Maps 0..1 to SDL_mixer's integer scale, whose maximum is 128: 0.5 gives 64, and anything above 1
// is held at 128.
int MixVolume(float v) {
    return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

class Backend {
public:
    virtual ~Backend() = default;
    virtual const char* Name() const = 0;
    // `volume` is the shot's own; `factor` the effects volume it is heard at.
    virtual void PlayEffect(const std::shared_ptr<AudioClip>& clip, float volume, float factor) = 0;
    virtual void PlayMusic(const std::shared_ptr<AudioClip>& clip, bool loop, float volume) = 0;
    virtual void StopMusic() = 0;
    virtual void SetMusicVolume(float volume) = 0;
    virtual bool IsMusicPlaying() = 0;
};

// Plays nothing. Music counts as playing until stopped, as nothing ever ends it.
class SilentBackend final : public Backend {
public:
    const char* Name() const override { return "silent"; }
    void PlayEffect(const std::shared_ptr<AudioClip>&, float, float) override {}
    void PlayMusic(const std::shared_ptr<AudioClip>&, bool, float) override { playing_ = true; }
    void StopMusic() override { playing_ = false; }
    void SetMusicVolume(float) override {}
    bool IsMusicPlaying() override { return playing_; }

private:
    bool playing_ = false;
};

class MixerBackend final : public Backend {
public:
    static constexpr int kChannels = 16;

    // Opens the device; nullptr (with a warning) if there is none.
    static std::unique_ptr<MixerBackend> Open(uint64_t device) {
        // Each failure below undoes the steps that had succeeded before it, so a null result
        // leaves no audio subsystem reference behind.
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            Log::Warningf("Audio: no audio subsystem (", SDL_GetError(), "); sound is off");
            return nullptr;
        }
        Mix_Init(MIX_INIT_OGG);
        if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
            Log::Warningf("Audio: cannot open a sound device (", Mix_GetError(), "); sound is off");
            Mix_Quit();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return nullptr;
        }
        Mix_AllocateChannels(kChannels);
        return std::unique_ptr<MixerBackend>(new MixerBackend(device));
    }

    ~MixerBackend() override {
        // Playback must end before the device closes, and the closing calls run in the reverse
        // order of Open. The clip references are members, so they are dropped only after this
        // body, when nothing plays from them any more.
        StopMusic();
        Mix_HaltChannel(-1);
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        // Chunks of clips still alive elsewhere are re-decoded on the next device.
    }

    const char* Name() const override { return "mixer"; }

    void PlayEffect(const std::shared_ptr<AudioClip>& clip, float volume, float factor) override {
        Mix_Chunk* chunk = clip->Chunk(device_);
        if (!chunk) return;
        // Set the volume on a free channel before it starts, so no sample plays louder.
        for (int ch = 0; ch < kChannels; ++ch) {
            // The first idle channel is used. With a shot volume of 0.5 and an effects volume of
            // 0.5 it is set to 0.25 of 128, which is 32.
            if (Mix_Playing(ch)) continue;
            Mix_Volume(ch, MixVolume(volume * factor));
            if (Mix_PlayChannel(ch, chunk, 0) == ch) {
                // The reference stays after the sound ends, until the channel is reused or the
                // backend is destroyed, so a clip can live longer than its other owners.
                playing_[ch] = clip;  // keeps the chunk alive while it plays
                // Stored without the effects volume, so that ScaleEffects can work from the
                // original value each time.
                shotVolume_[ch] = volume;
            }
            return;
        }
        // Every channel busy: the new sound is dropped, as a phone would.
    }

    void PlayMusic(const std::shared_ptr<AudioClip>& clip, bool loop, float volume) override {
        StopMusic();
        // This wraps the clip's bytes without copying them. The 1 passed to the loader hands over
        // the wrapper, which SDL_mixer then closes, also when loading fails.
        SDL_RWops* rw = SDL_RWFromConstMem(clip->bytes().data(), static_cast<int>(clip->bytes().size()));
        music_ = Mix_LoadMUS_RW(rw, 1);
        if (!music_) {
            Log::Warningf("Audio: cannot play '", clip->name(), "' as music: ", Mix_GetError());
            return;
        }
        musicClip_ = clip;  // the stream reads from the clip's bytes
        Mix_VolumeMusic(MixVolume(volume));
        // -1 repeats forever and 1 plays the track once.
        if (Mix_PlayMusic(music_, loop ? -1 : 1) != 0) {
            Log::Warningf("Audio: cannot play '", clip->name(), "' as music: ", Mix_GetError());
            StopMusic();
        }
    }

    void StopMusic() override {
        // The music object goes first and the clip after it, since the stream may read the clip's
        // bytes until it is freed.
        if (music_) {
            Mix_HaltMusic();
            Mix_FreeMusic(music_);
            music_ = nullptr;
        }
        musicClip_.reset();
    }

    void SetMusicVolume(float volume) override { Mix_VolumeMusic(MixVolume(volume)); }
    bool IsMusicPlaying() override { return music_ && Mix_PlayingMusic(); }

    // Effects already playing follow the effects volume (muting stops them being heard).
    void ScaleEffects(float factor) {
        // A shot at 0.5 goes to 0 when the factor is 0 and returns to 64 when the factor is 1
        // again, because the stored shot volume is never changed. Idle channels are skipped;
        // PlayEffect sets theirs before use.
        for (int ch = 0; ch < kChannels; ++ch)
            if (Mix_Playing(ch)) Mix_Volume(ch, MixVolume(shotVolume_[ch] * factor));
    }

private:
    explicit MixerBackend(uint64_t device) : device_(device) {}

    uint64_t device_;
    Mix_Music* music_ = nullptr;
    std::shared_ptr<AudioClip> musicClip_;
    std::shared_ptr<AudioClip> playing_[kChannels];
    float shotVolume_[kChannels] = {};
};

// Counts opened devices for the whole process, since clips cache their decoded chunks
// by device and may outlive a run; 0 is never a device.
std::atomic<uint64_t> gDevices{0};

// The run's backend, volumes and history; the device closes when the run ends.
struct AudioState : Service {
    std::recursive_mutex mutex;
    std::unique_ptr<Backend> backend;
    float musicVolume = 1, effectsVolume = 1;
    bool muted = false;
    std::shared_ptr<AudioClip> music;
    bool loggedMissingClip = false;
    std::deque<AudioEvent> history;
};

AudioState& State() { return Runtime::Current().Service<AudioState>(); }

// Creates the silent backend on demand, which is what lets calls work before Init and after
// Shutdown. The caller must hold the mutex.
Backend& Current(AudioState& s) {
    if (!s.backend) s.backend = std::make_unique<SilentBackend>();
    return *s.backend;
}

void Record(AudioState& s, AudioEvent event) {
    s.history.push_back(std::move(event));
    while (s.history.size() > Audio::kHistoryLimit) s.history.pop_front();
}

// Muting is applied on top of the stored volume, so unmuting brings back the level set earlier, or
// one set while muted.
float EffectiveMusic(const AudioState& s) {
    return s.muted ? 0.0f : s.musicVolume;
}

}  // namespace

bool Audio::Init(bool headless) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    // The old backend is destroyed before a new one opens, so two devices are never open at once
    // from here. Its music is forgotten and not resumed, but volumes, muting and history stay.
    s.backend.reset();
    s.music.reset();
    if (!headless) {
        // The number is raised before use, so the first device is 1. A failed attempt uses up a
        // number too, which does no harm as only uniqueness matters.
        if (auto mixer = MixerBackend::Open(++gDevices)) {
            s.backend = std::move(mixer);
            Log::Info("Audio: sound device open");
            return true;
        }
    }
    s.backend = std::make_unique<SilentBackend>();
    return false;
}

void Audio::Shutdown() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.backend.reset();
    s.music.reset();
}

std::string_view Audio::backendName() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    return Current(s).Name();
}

void Audio::PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volume) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    if (!clip) {
        // Often a clip that failed to load; Resources already named it.
        if (!s.loggedMissingClip) Log::Warning("Audio: PlayOneShot without a clip");
        s.loggedMissingClip = true;
        return;
    }
    volume = std::clamp(volume, 0.0f, 1.0f);
    Record(s, {clip->name(), false, volume, s.muted});
    // The event is already recorded at this point. A muted effect never starts, so unmuting
    // halfway through its length does not make it heard.
    if (s.muted) return;
    Current(s).PlayEffect(clip, volume, s.effectsVolume);
}

void Audio::PlayOneShot(std::string_view resourcePath, float volume) {
    // The lock is not held while the clip loads. A path that yields no clip ends here, without a
    // history entry.
    auto clip = Resources::Load<AudioClip>(resourcePath);
    if (clip) PlayOneShot(clip, volume);
}

void Audio::PlayMusic(const std::shared_ptr<AudioClip>& clip, bool loop) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    if (!clip) {
        Log::Warning("Audio: PlayMusic without a clip");
        return;
    }
    Record(s, {clip->name(), true, s.musicVolume, s.muted});
    s.music = clip;
    // Unlike an effect, music does start while muted, at volume 0, so SetMuted(false) brings it in
    // at its current position.
    Current(s).PlayMusic(clip, loop, EffectiveMusic(s));
}

void Audio::StopMusic() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.music.reset();
    Current(s).StopMusic();
}

bool Audio::IsMusicPlaying() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    return Current(s).IsMusicPlaying();
}

std::shared_ptr<AudioClip> Audio::currentMusic() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    // The stored clip is not cleared when a track ends by itself or fails to start, so the backend
    // is asked first.
    return Current(s).IsMusicPlaying() ? s.music : nullptr;
}

void Audio::SetMusicVolume(float volume) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.musicVolume = std::clamp(volume, 0.0f, 1.0f);
    Current(s).SetMusicVolume(EffectiveMusic(s));
}

void Audio::SetEffectsVolume(float volume) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.effectsVolume = std::clamp(volume, 0.0f, 1.0f);
    // Only the mixer has running effects to adjust. With a silent backend, or none yet, the cast
    // gives null and the new volume simply waits in the state.
    if (auto* mixer = dynamic_cast<MixerBackend*>(s.backend.get()))
        mixer->ScaleEffects(s.muted ? 0 : s.effectsVolume);
}

void Audio::SetMuted(bool muted) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.muted = muted;
    Current(s).SetMusicVolume(EffectiveMusic(s));
    // Effects that were running when muting began keep running at volume 0, and become audible
    // again if unmuted before they end.
    if (auto* mixer = dynamic_cast<MixerBackend*>(s.backend.get()))
        mixer->ScaleEffects(s.muted ? 0 : s.effectsVolume);
}

float Audio::musicVolume() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    return s.musicVolume;
}

float Audio::effectsVolume() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    return s.effectsVolume;
}

bool Audio::isMuted() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    return s.muted;
}

std::vector<std::string> Audio::History() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    std::vector<std::string> names;
    for (const auto& e : s.history) names.push_back(e.clip);
    return names;
}

std::vector<AudioEvent> Audio::HistoryEvents() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    // Returns copies, so the caller can keep them after the lock is released and the history moves
    // on.
    return {s.history.begin(), s.history.end()};
}

void Audio::ClearHistory() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.history.clear();
}

}  // namespace engine
