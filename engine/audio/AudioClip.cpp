/*
 * Builds clips from encoded WAV or Ogg Vorbis bytes, measuring the length at once but decoding
 * only when a device asks for the sound. The loaders all pass through FromMemory, which rejects
 * other formats. The clip keeps the encoded bytes for its whole life, as they feed both music
 * streaming and a fresh decode for another device.
 */
#include "engine/audio/AudioClip.h"

#include <array>

#include "engine/core/Log.h"
#include "engine/res/Files.h"

namespace engine {

namespace {

// Lowest byte first: 44 AC 00 00 in hex gives 0xAC44, or 44100. The cast to unsigned char stops
// bytes from 0x80 up from spreading their sign bit over the result. Callers check that the range
// lies within the data.
uint64_t ReadLe(std::string_view bytes, size_t at, size_t n) {
    uint64_t v = 0;
    for (size_t i = 0; i < n; ++i)
        v |= static_cast<uint64_t>(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
    return v;
}

// SDL parses (and so checks) the whole WAV file; the length falls out of it.
bool WavLength(std::string_view bytes, float& seconds) {
    SDL_AudioSpec spec;
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!SDL_LoadWAV_RW(rw, 1, &spec, &buffer, &length)) return false;
    SDL_FreeWAV(buffer);
    // For 16-bit stereo a frame is 16 / 8 * 2 = 4 bytes, so 176400 bytes at 44100 Hz make 44100
    // frames, or 1 second.
    int frameBytes = SDL_AUDIO_BITSIZE(spec.format) / 8 * spec.channels;
    seconds = frameBytes > 0 && spec.freq > 0 ? static_cast<float>(length) / frameBytes / spec.freq : 0.0f;
    return true;
}

// The last page's granule position counts samples; the first header gives the rate.
bool OggVorbisLength(std::string_view bytes, float& seconds) {
    if (!bytes.starts_with("OggS")) return false;
    size_t id = bytes.substr(0, 512).find("\x01vorbis");
    // The rate sits 12 bytes after the start of the marker and takes 4, hence the 16.
    if (id == std::string_view::npos || id + 16 > bytes.size()) return false;
    uint64_t rate = ReadLe(bytes, id + 12, 4);
    seconds = 0;
    size_t last = bytes.rfind("OggS");
    if (rate > 0 && last != std::string_view::npos && last + 14 <= bytes.size()) {
        uint64_t granule = ReadLe(bytes, last + 6, 8);
        // All bits set means no packet ends on that page, so the length stays 0 and the clip is
        // still accepted. Otherwise 88200 samples at 44100 Hz give 2 seconds.
        if (granule != ~uint64_t{0}) seconds = static_cast<float>(static_cast<double>(granule) / rate);
    }
    return true;
}

}  // namespace

std::shared_ptr<AudioClip> AudioClip::FromMemory(std::string name, std::string bytes) {
    float length = 0;
    // The size limit comes first because SDL takes the size as an int.
    if (bytes.size() > INT32_MAX || !(WavLength(bytes, length) || OggVorbisLength(bytes, length))) {
        Log::Warningf("AudioClip '", name, "': not a WAV or Ogg Vorbis file");
        return nullptr;
    }
    return std::shared_ptr<AudioClip>(new AudioClip(std::move(name), std::move(bytes), length));
}

std::shared_ptr<AudioClip> AudioClip::FromFile(const std::filesystem::path& file) {
    auto bytes = Files::ReadAll(file, std::uintmax_t{256} << 20);
    if (!bytes) return nullptr;
    // The clip is named after the file without folder or extension, while LoadResource keeps the
    // name it was given.
    return FromMemory(file.stem().string(), std::move(*bytes));
}

AudioClip::~AudioClip() {
    if (chunk_) Mix_FreeChunk(chunk_);
}

// The clip owns the returned chunk, and a call with another device number frees it. The sound
// device must be open, since SDL_mixer converts to its format while decoding.
Mix_Chunk* AudioClip::Chunk(uint64_t device) {
    std::lock_guard lock(mutex_);
    // A failed decode is not retried (nor logged again) on the same device.
    if (chunkDevice_ == device && device != 0) return chunk_;
    if (chunk_) Mix_FreeChunk(chunk_);
    SDL_RWops* rw = SDL_RWFromConstMem(bytes_.data(), static_cast<int>(bytes_.size()));
    chunk_ = Mix_LoadWAV_RW(rw, 1);
    chunkDevice_ = device;
    if (!chunk_) Log::Warningf("AudioClip '", name_, "': cannot decode: ", Mix_GetError());
    return chunk_;
}

std::span<const std::string_view> AudioClip::ResourceExtensions() {
    // Static, so the returned span stays valid after the call.
    static constexpr std::array<std::string_view, 2> kExtensions{".wav", ".ogg"};
    return kExtensions;
}

std::shared_ptr<AudioClip> AudioClip::LoadResource(const std::string& name,
                                                   const std::filesystem::path& file) {
    auto bytes = Files::ReadAll(file, std::uintmax_t{256} << 20);
    if (!bytes) return nullptr;
    return FromMemory(name, std::move(*bytes));
}

std::shared_ptr<AudioClip> AudioClip::FromBundleEntry(std::string name, std::string_view bytes,
                                                      AssetKind kind) {
    if (kind != AssetKind::Audio && kind != AssetKind::Binary) return nullptr;
    // The view is copied because the clip must own its bytes.
    return FromMemory(std::move(name), std::string(bytes));
}

}  // namespace engine
