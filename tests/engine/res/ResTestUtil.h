/*
 * Gives tests a private folder to write into, plus helpers that build WAV data and 32-bit surfaces
 * and read files and pixels back. The folder lives as long as its ScratchDir object, so paths
 * taken from it must not be used afterwards. The pixel helpers assume four bytes per pixel, with
 * alpha in the top byte for AlphaAt.
 */
#pragma once
// Small fixtures for the resource and audio tests: a scratch folder and generated files.
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

namespace restest {

namespace fs = std::filesystem;

// A fresh folder under the system temp dir, removed again at the end.
class ScratchDir {
public:
    ScratchDir() {
        static std::atomic<int> counter{0};
        // The process id separates test programs running side by side, and the counter separates
        // folders within one program.
        path_ = fs::temp_directory_path() /
                ("emblemix-res-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        // Process ids are reused, so a folder left by a killed run may already have this name.
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    ~ScratchDir() {
        std::error_code ec;
        // The error code overload does not throw on a filesystem error; an exception leaving a
        // destructor would end the program.
        fs::remove_all(path_, ec);
    }
    // A copy would delete the same folder a second time, while the other object still uses it.
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    const fs::path& path() const { return path_; }
    fs::path Write(const fs::path& rel, const std::string& bytes) const {
        // rel must be relative: joining an absolute path would replace the scratch folder
        // altogether.
        fs::path p = path_ / rel;
        fs::create_directories(p.parent_path());
        // The temporary stream closes at the end of this statement, so the bytes are written
        // before the path is returned.
        std::ofstream(p, std::ios::binary) << bytes;
        return p;
    }

private:
    fs::path path_;
};

// A file that cannot be opened reads as an empty string.
inline std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// A 16-bit PCM WAV of a quiet sine.
inline std::string MakeWav(int rate, int channels, double seconds) {
    auto put = [](std::string& s, uint32_t v, int n) {
        for (int i = 0; i < n; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    };
    uint32_t frames = static_cast<uint32_t>(std::lround(rate * seconds));
    // Two bytes per sample: half a second of mono at 8000 Hz is 4000 frames and 8000 bytes.
    uint32_t dataBytes = frames * static_cast<uint32_t>(channels) * 2;
    std::string w = "RIFF";
    // The RIFF size leaves out its own first 8 bytes: 4 for WAVE, 24 for the format chunk and 8
    // for the data header make 36.
    put(w, 36 + dataBytes, 4);
    w += "WAVEfmt ";
    put(w, 16, 4);
    // Format 1 is uncompressed PCM.
    put(w, 1, 2);
    put(w, static_cast<uint32_t>(channels), 2);
    put(w, static_cast<uint32_t>(rate), 4);
    put(w, static_cast<uint32_t>(rate * channels * 2), 4);
    put(w, static_cast<uint32_t>(channels * 2), 2);
    put(w, 16, 2);
    w += "data";
    put(w, dataBytes, 4);
    for (uint32_t f = 0; f < frames; ++f) {
        // The phase moves 0.05 radians per frame, so the pitch follows the rate: about 351 Hz at
        // 44100. The peak of 2000 is some 6 percent of full scale.
        auto sample = static_cast<int16_t>(2000 * std::sin(f * 0.05));
        for (int c = 0; c < channels; ++c) put(w, static_cast<uint16_t>(sample), 2);
    }
    return w;
}

// Rows may be padded, so y steps by the pitch in bytes and x by whole pixels. Coordinates are not
// checked.
inline Uint32 PixelAt(SDL_Surface* s, int x, int y) {
    return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch)[x];
}
inline int AlphaAt(SDL_Surface* s, int x, int y) {
    return static_cast<int>(PixelAt(s, x, y) >> 24);
}

// An ARGB8888 surface filled by f(x, y) -> 0xAARRGGBB.
template <typename F>
SDL_Surface* MakeSurface(int w, int h, F f) {
    // The caller owns the returned surface and has to free it or hand it to an owner.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch)[x] = f(x, y);
    return s;
}

}  // namespace restest
