#pragma once
// AudioClip: a sound effect or music track (WAV or Ogg Vorbis), kept as its file bytes.
// Effects are decoded for the sound device the first time they play; music streams
// from the bytes. Resources::Load<AudioClip>("Sounds/ins") tries .wav, then .ogg.
#include <SDL_mixer.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <string_view>

#include "engine/res/AssetBundle.h"

namespace engine {

class AudioClip {
public:
    // nullptr with a warning for data that is neither WAV nor Ogg Vorbis.
    static std::shared_ptr<AudioClip> FromMemory(std::string name, std::string bytes);
    static std::shared_ptr<AudioClip> FromFile(const std::filesystem::path& file);

    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& name() const { return name_; }
    const std::string& bytes() const { return bytes_; }
    // Seconds, read from the file's header; 0 when the file does not say.
    float length() const { return length_; }

    static std::span<const std::string_view> ResourceExtensions();
    static std::shared_ptr<AudioClip> LoadResource(const std::string& name,
                                                   const std::filesystem::path& file);
    static std::shared_ptr<AudioClip> FromBundleEntry(std::string name, std::string_view bytes,
                                                      AssetKind kind);

    // For the audio backend: the clip decoded for the device opened as `device`
    // (numbered from 1), re-decoded when the device changed, as its sample format may
    // differ. nullptr with a warning (once per device) when decoding fails.
    Mix_Chunk* Chunk(uint64_t device);

private:
    AudioClip(std::string name, std::string bytes, float length)
        : name_(std::move(name)), bytes_(std::move(bytes)), length_(length) {}

    std::string name_;
    std::string bytes_;
    float length_;
    std::mutex mutex_;
    Mix_Chunk* chunk_ = nullptr;
    uint64_t chunkDevice_ = 0;
};

}  // namespace engine
