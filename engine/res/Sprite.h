#pragma once
// Sprite: an image the UI draws, from SVG text or a bitmap (PNG, WebP, JPEG).
//
// The renderer asks for pixels at the size the image covers on screen. SVG sprites are
// rendered at exactly that size, so they stay crisp at any window size; bitmaps are
// resampled once, smoothly. The last few sizes are kept, so asking again is cheap.
//
// An SVG file may carry its 9-slice border and pivot in comments:
//   <!-- sprite-border: 12 12 12 12 -->   (left bottom right top, in native pixels)
//   <!-- sprite-pivot: 0.5 0 -->          (0..1 from the lower-left corner)
//   <!-- sprite-symmetry: 30 -->          (looks the same turned by this many degrees)
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/res/AssetBundle.h"
#include "engine/res/Surface.h"

namespace engine {

// The parts of a sprite that keep their size when it is stretched, in native pixels.
struct SpriteBorder {
    float left = 0, bottom = 0, right = 0, top = 0;
    constexpr bool operator==(const SpriteBorder&) const = default;
    constexpr bool IsZero() const { return left == 0 && bottom == 0 && right == 0 && top == 0; }
};

class Sprite {
public:
    // Neither a native size nor a raster may exceed this on a side.
    static constexpr int kMaxSide = 8192;
    // How many raster sizes a sprite remembers.
    static constexpr size_t kCachedSizes = 4;

    // Each returns nullptr with a warning when the data is not a usable image.
    static std::shared_ptr<Sprite> FromSvgText(std::string name, std::string svg);
    // Copies the pixels; the caller keeps ownership of `surface`.
    static std::shared_ptr<Sprite> FromSurface(std::string name, SDL_Surface* surface);
    // Takes the surface over, without a copy when it is in kSurfaceFormat already.
    static std::shared_ptr<Sprite> FromSurface(std::string name, SurfacePtr surface);
    // `ext` is ".svg", ".png", ".webp", ".jpg"...; empty means "look at the bytes".
    static std::shared_ptr<Sprite> FromMemory(std::string name, std::string_view bytes, std::string_view ext);
    // Named after the file's stem.
    static std::shared_ptr<Sprite> FromFile(const std::filesystem::path& file);

    const std::string& name() const { return name_; }
    int width() const { return width_; }
    int height() const { return height_; }
    Vector2 size() const { return {static_cast<float>(width_), static_cast<float>(height_)}; }
    bool isVector() const { return !svg_.empty(); }
    // Unique per sprite for the process: a key for the renderer's texture cache.
    uint64_t id() const { return id_; }

    const SpriteBorder& border() const { return border_; }
    void SetBorder(SpriteBorder border) { border_ = border; }
    // 0..1 in each axis from the lower-left corner; the centre by default.
    Vector2 pivot() const { return pivot_; }
    void SetPivot(Vector2 pivot) { pivot_ = pivot; }
    // Degrees after which a turned copy looks the same again (0: none). Such a sprite is
    // taken to be round: when it is drawn turned, the renderer keeps turned copies in
    // steps and cuts what falls outside the sprite's own rect.
    float rotationalSymmetry() const { return symmetry_; }
    void SetRotationalSymmetry(float degrees) { symmetry_ = degrees > 0 && degrees <= 360 ? degrees : 0; }
    // Share of the drawn size to rasterize at (1: every screen pixel); soft, screen-sized
    // art (curtain drapes) is drawn from a smaller raster stretched up, to save memory.
    float rasterScale() const { return rasterScale_; }
    void SetRasterScale(float share) { rasterScale_ = share > 0.05f && share <= 1 ? share : 1; }

    // The image at pixelWidth x pixelHeight (<= 0 means the native size), ARGB8888 with
    // alpha. The surface is shared with the cache: read it, don't write to it.
    // nullptr with a warning for sizes beyond kMaxSide.
    // `keep` false: a raster not cached yet is made for the caller only (the renderer keeps
    // its own copy as a texture, so a second one here would only cost memory).
    SurfacePtr Rasterize(int pixelWidth, int pixelHeight, bool keep = true) const;
    // The same raster, made for the caller alone, without the cache and without logging:
    // safe on any thread (the sprite's source never changes once made). A failure leaves
    // its reason in `warning` and returns nullptr.
    SurfacePtr RasterizeAlone(int pixelWidth, int pixelHeight, std::string& warning) const;

    // `upright` turned by `degrees` (anticlockwise on screen) about its centre, into a
    // surface of its own size (what falls outside is cut), smoothly sampled. Any thread.
    static SurfacePtr Turned(const SDL_Surface* upright, float degrees);

    static std::span<const std::string_view> ResourceExtensions();
    static std::shared_ptr<Sprite> LoadResource(const std::string& name, const std::filesystem::path& file);

    // Sprite entries (and untyped ones) decode by their leading bytes.
    static std::shared_ptr<Sprite> FromBundleEntry(std::string name, std::string_view bytes, AssetKind kind);

    Sprite(const Sprite&) = delete;
    Sprite& operator=(const Sprite&) = delete;

private:
    Sprite();
    SurfacePtr Render(int w, int h, std::string& warning) const;

    std::string name_;
    int width_ = 0, height_ = 0;
    SpriteBorder border_;
    Vector2 pivot_{0.5f, 0.5f};
    float symmetry_ = 0;
    float rasterScale_ = 1;
    uint64_t id_;
    // Exactly one source: SVG text prepared for sizing (see Sprite.cpp), or a bitmap.
    std::string svg_;
    SurfacePtr bitmap_;

    struct Cached {
        int w, h;
        SurfacePtr surface;
    };
    mutable std::mutex mutex_;
    mutable std::vector<Cached> cache_;  // most recent first
};

}  // namespace engine
