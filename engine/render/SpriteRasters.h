#pragma once
// SpriteRasters: the pixels of sprite textures, made on worker threads ahead of the draw.
//
// A window's frame never waits for a sprite to be rasterized: the first time a sprite is
// wanted at a size, the raster is queued and the frame goes on without it; a later frame
// takes the finished pixels and makes the texture (uploads stay on the main thread). A
// spinning symmetric sprite's turned copies are queued together, all of them at once, the
// first time one is wanted, so the turn finds them ready. Screenshots, headless runs and
// benchmarks ask with `wait`: the raster is made there and then (or the one in flight is
// awaited), so what they see is complete and the same as a window shows once ready.
//
// Jobs are pure: a sprite's unchanging source and a size in, a pixel buffer out (and which
// of its cells are opaque, which the renderer uses to drop covered draws).
#include <cstdint>
#include <memory>
#include <mutex>
#include <condition_variable>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/res/Surface.h"

namespace engine {

class Sprite;
class RasterPool;

// Which cells of cell x cell pixels of an ARGB8888 surface hold only opaque pixels, row by
// row (cellsX a row); empty when none does or the surface is not ARGB8888.
std::vector<uint8_t> OpaqueCells(SDL_Surface* surface, int cell, int& cellsX);

class SpriteRasters {
public:
    struct Raster {
        SurfacePtr surface;  // null when the sprite could not be rasterized
        int cellsX = 0;
        std::vector<uint8_t> opaqueCells;
    };
    // One turned copy of a set: its cache key and its turn.
    struct Turn {
        uint64_t key;
        float degrees;
    };
    static constexpr int kCell = 8;
    // Rasters finished but not taken this many frames after they were asked for are dropped
    // (a size a tween passed through, a scene left).
    static constexpr uint64_t kUnclaimedFrames = 60;

    explicit SpriteRasters(int threads = 0);  // 0: a few, by the machine's cores
    ~SpriteRasters();
    SpriteRasters(const SpriteRasters&) = delete;
    SpriteRasters& operator=(const SpriteRasters&) = delete;

    // The sprite's raster at w x h, under the caller's key: taken out when it is finished
    // (the caller makes it a texture), nullopt while it is being made (queued now if it was
    // not). With `wait` always a raster, made now or awaited.
    // `take` false: queued if need be, but a finished raster stays for a later frame (the
    // frame has uploaded enough).
    std::optional<Raster> Take(uint64_t key, const std::shared_ptr<Sprite>& sprite, int w, int h, bool wait,
                               bool take = true);
    // The same for a turned copy: `set` lists every turn of the sprite at that size, the
    // wanted one first; those not made or queued yet are queued with it, in that order.
    std::optional<Raster> TakeTurned(const std::shared_ptr<Sprite>& sprite, int w, int h, std::span<const Turn> set,
                                     bool wait, bool take = true);
    // The finished raster under this key, taken out; nullopt when there is none (never queues).
    std::optional<Raster> TakeIfDone(uint64_t key);
    // Whether an upright raster of this sprite (at any size) is queued or being made.
    bool Making(uint64_t spriteId) const;
    // Whether a raster is queued, being made or finished under this key.
    bool Has(uint64_t key) const;
    // Rasters queued or being made: the window should draw again soon.
    bool pending() const;
    // The frame now (for dropping rasters nobody takes).
    void SetFrame(uint64_t frame);
    // Drops everything not taken (queued work still runs, its result goes unused).
    void Clear();

    // Made here and now, as the workers do.
    static Raster Make(const Sprite& sprite, int w, int h, std::string& warning);
    static Raster MakeTurned(const SDL_Surface* upright, float degrees);

private:
    struct Job;
    std::optional<Raster> Finish(uint64_t key, const std::shared_ptr<Job>& job);
    void Await(const std::shared_ptr<Job>& job);
    RasterPool& Pool();

    int threads_;
    std::unique_ptr<RasterPool> pool_;
    mutable std::mutex mutex_;  // guards the jobs' results and done flags
    std::condition_variable done_;
    std::unordered_map<uint64_t, std::shared_ptr<Job>> jobs_;
    std::unordered_set<uint64_t> failed_;
    uint64_t frame_ = 0;
};

}  // namespace engine
