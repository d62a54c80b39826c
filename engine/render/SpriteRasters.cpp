/*
 * Makes pixel buffers for sprites on a pool of worker threads and hands each one over once, under
 * a key the caller picks. Take and TakeTurned look the key up, queue a Job when there is none, and
 * Finish later moves the result out and forgets the job. A worker and the calling thread share the
 * Job through a shared_ptr: the worker fills it in and sets `done` under `mutex_`, and the result
 * is read only after `done` is seen under that same mutex. Keys whose raster came out without a
 * surface go to `failed_`, so they are not queued again until Clear.
 */
#include "engine/render/SpriteRasters.h"

#include <algorithm>
#include <thread>

#include "engine/core/Log.h"
#include "engine/res/RasterPool.h"
#include "engine/res/Sprite.h"

namespace engine {

std::vector<uint8_t> OpaqueCells(SDL_Surface* surface, int cell, int& cellsX) {
    std::vector<uint8_t> cells;
    cellsX = 0;
    if (!surface || surface->format->format != SDL_PIXELFORMAT_ARGB8888) return cells;
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return cells;
    // Rounded up, so a partial cell at the right or bottom edge counts as a cell: 20 pixels in
    // cells of 8 give 3, the last covering 4 pixels.
    cellsX = (surface->w + cell - 1) / cell;
    int cellsY = (surface->h + cell - 1) / cell;
    // Every cell starts as opaque, and one pixel with alpha below 0xFF is enough to clear it.
    cells.assign(static_cast<size_t>(cellsX) * cellsY, 1);
    for (int y = 0; y < surface->h; y++) {
        // The pitch is in bytes and may exceed w * 4, so rows are stepped as bytes before the cast
        // to pixels.
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface->pixels) +
                                                            static_cast<size_t>(y) * surface->pitch);
        uint8_t* line = &cells[static_cast<size_t>(y / cell) * cellsX];
        for (int x = 0; x < surface->w; x++)
            if ((row[x] >> 24) != 0xFF) line[x / cell] = 0;
    }
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    if (std::none_of(cells.begin(), cells.end(), [](uint8_t c) { return c != 0; })) cells.clear();
    return cells;
}

struct SpriteRasters::Job {
    std::shared_ptr<Sprite> sprite;
    uint64_t spriteId = 0;  // set for an upright raster
    uint64_t asked = 0;     // the frame it was queued in
    bool done = false;
    Raster raster;
    std::string warning;
};

// With 8 hardware threads the default is 3 (4, clamped); where the count is unknown and reported
// as 0, it is 1.
SpriteRasters::SpriteRasters(int threads)
    : threads_(threads > 0 ? threads : std::clamp(static_cast<int>(std::thread::hardware_concurrency()) / 2, 1, 3)) {}

// The reset must be explicit: `pool_` is declared before `mutex_` and `done_`, so by default it
// would be destroyed after them, while workers could still be locking and notifying.
SpriteRasters::~SpriteRasters() {
    // The workers finish what they run before the jobs' owner goes.
    pool_.reset();
}

RasterPool& SpriteRasters::Pool() {
    if (!pool_) pool_ = std::make_unique<RasterPool>(threads_);
    return *pool_;
}

SpriteRasters::Raster SpriteRasters::Make(const Sprite& sprite, int w, int h, std::string& warning) {
    Raster r;
    r.surface = sprite.RasterizeAlone(w, h, warning);
    r.opaqueCells = OpaqueCells(r.surface.get(), kCell, r.cellsX);
    return r;
}

SpriteRasters::Raster SpriteRasters::MakeTurned(const SDL_Surface* upright, float degrees) {
    Raster r;
    r.surface = Sprite::Turned(upright, degrees);
    r.opaqueCells = OpaqueCells(r.surface.get(), kCell, r.cellsX);
    return r;
}

void SpriteRasters::SetFrame(uint64_t frame) {
    if (frame == frame_) return;
    frame_ = frame;
    // The sweep runs only on frame numbers divisible by 16. A raster asked for in frame 10 expires
    // after frame 70 and so goes in frame 80. Unfinished jobs are kept whatever their age.
    if (frame % 16 != 0) return;
    std::lock_guard lock(mutex_);
    std::erase_if(jobs_, [&](const auto& kv) { return kv.second->done && kv.second->asked + kUnclaimedFrames < frame; });
}

std::optional<SpriteRasters::Raster> SpriteRasters::TakeIfDone(uint64_t key) {
    std::shared_ptr<Job> job;
    {
        std::lock_guard lock(mutex_);
        auto it = jobs_.find(key);
        if (it == jobs_.end() || !it->second->done) return std::nullopt;
        // The copy keeps the job alive past the lock, which has to be released first because
        // Finish takes the same non-recursive mutex.
        job = it->second;
    }
    return Finish(key, job);
}

// Turned copies leave their job's spriteId at 0, so they do not count here.
bool SpriteRasters::Making(uint64_t spriteId) const {
    std::lock_guard lock(mutex_);
    return std::any_of(jobs_.begin(), jobs_.end(),
                       [&](const auto& kv) { return kv.second->spriteId == spriteId && !kv.second->done; });
}

bool SpriteRasters::Has(uint64_t key) const {
    std::lock_guard lock(mutex_);
    return jobs_.count(key) > 0;
}

bool SpriteRasters::pending() const {
    std::lock_guard lock(mutex_);
    return std::any_of(jobs_.begin(), jobs_.end(), [](const auto& kv) { return !kv.second->done; });
}

void SpriteRasters::Clear() {
    std::lock_guard lock(mutex_);
    jobs_.clear();
    // Forgetting the failures too lets those keys be tried again.
    failed_.clear();
}

void SpriteRasters::Await(const std::shared_ptr<Job>& job) {
    std::unique_lock lock(mutex_);
    // One condition variable serves all jobs, so a wake-up may be for another job and the
    // predicate checks this one. It also returns at once if the job finished before the wait
    // began.
    done_.wait(lock, [&] { return job->done; });
}

std::optional<SpriteRasters::Raster> SpriteRasters::Finish(uint64_t key, const std::shared_ptr<Job>& job) {
    Raster raster;
    std::string warning;
    {
        std::lock_guard lock(mutex_);
        if (!job->done) return std::nullopt;
        raster = std::move(job->raster);
        warning = std::move(job->warning);
        jobs_.erase(key);
        // The empty raster is still returned, as a value: the caller can tell "cannot be made"
        // from nullopt, "not ready yet".
        if (!raster.surface) failed_.insert(key);
    }
    // Logged here, on the main thread, where the log's listeners expect it.
    if (!warning.empty()) Log::Warning(warning);
    return raster;
}

std::optional<SpriteRasters::Raster> SpriteRasters::Take(uint64_t key, const std::shared_ptr<Sprite>& sprite, int w,
                                                         int h, bool wait, bool take) {
    std::shared_ptr<Job> job;
    {
        std::lock_guard lock(mutex_);
        if (failed_.count(key)) return Raster{};
        if (auto it = jobs_.find(key); it != jobs_.end()) job = it->second;
    }
    if (!job) {
        if (wait) {
            std::string warning;
            // Nothing is queued for this key, so waiting makes the raster on the calling thread
            // and no job is created.
            Raster r = Make(*sprite, w, h, warning);
            if (!warning.empty()) Log::Warning(warning);
            if (!r.surface) failed_.insert(key);
            return r;
        }
        job = std::make_shared<Job>();
        job->sprite = sprite;
        job->spriteId = sprite->id();
        job->asked = frame_;
        {
            std::lock_guard lock(mutex_);
            jobs_[key] = job;
        }
        Pool().Post([this, job, w, h] {
            std::string warning;
            // The slow part runs without the lock, so the drawing thread is held up only for the
            // moves below.
            Raster r = Make(*job->sprite, w, h, warning);
            std::lock_guard lock(mutex_);
            job->raster = std::move(r);
            job->warning = std::move(warning);
            job->done = true;
            // A finished job may sit unclaimed for many frames and should not keep the sprite
            // alive meanwhile.
            job->sprite.reset();
            done_.notify_all();
        });
        return std::nullopt;
    }
    if (wait) Await(job);
    if (!take && !wait) return std::nullopt;
    return Finish(key, job);
}

std::optional<SpriteRasters::Raster> SpriteRasters::TakeTurned(const std::shared_ptr<Sprite>& sprite, int w, int h,
                                                               std::span<const Turn> set, bool wait, bool take) {
    if (set.empty()) return Raster{};
    uint64_t key = set.front().key;
    std::shared_ptr<Job> job;
    {
        std::lock_guard lock(mutex_);
        if (failed_.count(key)) return Raster{};
        if (auto it = jobs_.find(key); it != jobs_.end()) job = it->second;
    }
    if (job) {
        if (wait) Await(job);
        if (!take && !wait) return std::nullopt;
        return Finish(key, job);
    }
    if (wait) {
        std::string warning;
        Raster upright = Make(*sprite, w, h, warning);
        if (!warning.empty()) Log::Warning(warning);
        Raster r = upright.surface ? MakeTurned(upright.surface.get(), set.front().degrees) : Raster{};
        if (!r.surface) failed_.insert(key);
        return r;
    }
    // Every turn not made, queued or failed yet goes in one task: the upright raster is made
    // once and turned for each.
    struct Step {
        std::shared_ptr<Job> job;
        float degrees;
    };
    auto steps = std::make_shared<std::vector<Step>>();
    {
        std::lock_guard lock(mutex_);
        for (const Turn& t : set) {
            // Jobs are added to the map inside this loop, so a key listed twice in `set` is also
            // skipped the second time.
            if (jobs_.count(t.key) || failed_.count(t.key)) continue;
            auto j = std::make_shared<Job>();
            j->asked = frame_;
            jobs_[t.key] = j;
            steps->push_back({j, t.degrees});
        }
    }
    Pool().Post([this, sprite, w, h, steps] {
        std::string warning;
        SurfacePtr upright = sprite->RasterizeAlone(w, h, warning);
        for (Step& s : *steps) {
            // Without an upright raster each step still completes, with an empty result, so nobody
            // waits forever on its job.
            Raster r = upright ? MakeTurned(upright.get(), s.degrees) : Raster{};
            std::lock_guard lock(mutex_);
            s.job->raster = std::move(r);
            // The warning belongs to the one shared upright raster, so a single job carries it and
            // it is logged once, not per turn.
            if (&s == &steps->front()) s.job->warning = warning;
            // Each turn is published as soon as it is made; the wanted one comes first and can be
            // taken while the others are still being turned.
            s.job->done = true;
            done_.notify_all();
        }
    });
    return std::nullopt;
}

}  // namespace engine
