#pragma once
// Draws the UI (every active canvas) through SDL's 2D renderer, into a window or into an
// offscreen surface (headless runs and screenshots).
//
// What to draw comes from the objects themselves (Drawable.h): the trees DrawRoots hands
// over (the canvases, by sortingOrder), each depth-first in sibling order; on one object its
// enabled Drawables in component order, each through the DrawContext primitives (an outline
// goes under the graphic). Later draws go on top. Inactive objects, disabled components and
// fully transparent draws are skipped. The renderer knows no widget class.
//
// Sprites are rasterized at the pixel size they cover and kept as textures, so the common
// case (upright, unscaled) is a plain 1:1 copy, which even the software renderer does fast.
// Rotated or scaled sprites use a raster size rounded up to a coarse step, so a scale tween
// does not make a texture per frame; SDL's geometry call scales and rotates them.
//
// Canvases scale to Screen::width()/height(); when the output has another size (a
// high-DPI drawable), the frame is stretched to fit it. Headless runs draw only when a
// screenshot is wanted: DrawFrame, then SaveScreenshot.
//
// A frame is first written as a list of SDL draws, then played. The list lets a window
// skip frames that would look the same as the one on screen (DrawFrameIfChanged), and
// drops draws that later opaque ones cover completely; opaque copies go without blending.
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/SpriteRasters.h"
#include "engine/render/TextLayout.h"

namespace engine {

class DrawContext;
class GameObject;
class Sprite;
class Font;
struct DrawRoot;
struct FillShape;
struct OutlineStyle;
struct TextBlock;
struct RenderTexture;  // a cached texture and what is known about its pixels

class Renderer {
public:
    enum class WindowMode { Auto, Gpu, Software };
    // The window's renderer. Gpu: accelerated where possible, else software. Software:
    // SDL's own, straight into the window's pixels. Auto: Gpu, unless the only OpenGL there
    // is renders in software itself (Mesa's llvmpipe, softpipe, swrast), which costs several
    // times the CPU and memory of SDL's software renderer.
    static std::unique_ptr<Renderer> CreateForWindow(SDL_Window* window, bool vsync = true,
                                                     WindowMode mode = WindowMode::Auto);
    // True for the renderer names of OpenGL drivers that draw on the CPU.
    static bool IsSoftwareGl(const std::string& glRenderer);
    // SDL's software renderer on an ARGB8888 surface of w x h pixels.
    static std::unique_ptr<Renderer> CreateOffscreen(int width, int height);

    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Offscreen only: a new surface of this size (drops the cached textures).
    bool Resize(int width, int height);
    // The output size in pixels.
    int width() const;
    int height() const;
    bool isOffscreen() const { return target_ != nullptr; }
    bool isSoftware() const { return software_; }
    SDL_Renderer* sdl() const { return renderer_; }

    // Clears to `clear` and draws every active canvas.
    void DrawFrame(Color clear = Color::black());
    // Window only: shows the frame. Take screenshots before this.
    void Present();
    // Draws and shows a frame only when it would differ from the one on screen (or after
    // Invalidate); true when it did.
    bool DrawFrameIfChanged(Color clear = Color::black());
    // The next DrawFrameIfChanged draws whatever happens (the window was exposed or resized).
    void Invalidate() { shownValid_ = false; }
    // The part of the target the last DrawFrameIfChanged drew (all of it, or the changed part:
    // the box around every changed piece).
    SDL_Rect lastDrawnArea() const { return lastDrawnArea_; }
    // The pieces it drew: one for a whole redraw, else each changed place on its own, so two
    // small moving things far apart redraw (and show) two small rects, not the box around both.
    const std::vector<SDL_Rect>& lastDrawnAreas() const { return lastDrawnAreas_; }
    // True when what changed in the last frame drawn lay only under ambient objects, so the
    // next frame may wait for the ambient rate.
    bool lastChangeWasAmbient() const { return lastChangeAmbient_; }
    // Plays the SDL draws of the last frame again, with nothing else (for benchmarks).
    void ReplayLastFrame();

    // The pixels of the frame just drawn, ARGB8888, owned by the renderer and valid until
    // the next draw, resize or read. Null on failure.
    SDL_Surface* ReadPixels();
    // Writes the frame just drawn as a PNG (a temporary file renamed into place, creating
    // missing folders). False with an error line on failure.
    bool SaveScreenshot(const std::string& pngPath);

    // Texture cache budgets in bytes (least recently used textures go first; textures used
    // in the current frame are never dropped).
    void SetSpriteCacheBudget(size_t bytes);
    void SetTextCacheBudget(size_t bytes);
    size_t spriteCacheBytes() const;
    size_t textCacheBytes() const;
    size_t spriteCacheCount() const;
    size_t textCacheCount() const;
    void ClearCaches();
    // Whether DrawFrameIfChanged takes sprite rasters from worker threads instead of making
    // them in the frame (on for a window's renderer; DrawFrame always waits for them).
    void SetAsyncRasters(bool on) { asyncRasters_ = on; }
    // Sprite rasters still being made on worker threads for a window's frames: draw again
    // soon, they will be ready then.
    bool rastersPending() const;

    // Draw calls issued by the last DrawFrame (for benchmarks and tools), and how many the
    // covered-draw pass dropped.
    int lastDrawCalls() const { return drawCalls_; }
    int lastCulledCalls() const { return culledCalls_; }

    // The pixel size of a sprite drawn rotated in steps of its symmetry (see Sprite) is
    // cached per step of this many degrees.
    static constexpr float kRotationStep = 2.0f;

private:
    friend class DrawContext;
    Renderer() = default;
    struct Caches;
    struct Vertex;

    // One recorded SDL draw. Clip is part of every draw, so draws can be dropped freely.
    struct Cmd {
        enum class Op : uint8_t { Fill, Copy, Geometry };
        Op op = Op::Fill;
        bool clipped = false;
        bool opaque = false;  // covers its whole rect with opaque pixels
        bool ambient = false;  // drawn for an ambient object (background motion)
        SDL_Rect clip{};
        SDL_Rect dst{};
        SDL_Rect src{};
        SDL_Color color{};
        SDL_Texture* texture = nullptr;
        uint64_t serial = 0;  // the texture's, so a reused address never reads as the same picture
        int firstVertex = 0, vertexCount = 0, firstIndex = 0, indexCount = 0;
        bool operator==(const Cmd& o) const;
    };
    struct FrameList {
        SDL_Color clear{};
        int width = 0, height = 0;
        std::vector<Cmd> cmds;
        std::vector<SDL_Vertex> vertices;
        std::vector<int> indices;
        bool operator==(const FrameList& o) const;
        void Clear();
    };

    void Record(Color clear);
    void Cull();
    // Draws list.cmds[begin, end) within `limit` (all of the target when null) over a copy of
    // `under` there, or from the clear colour up when there is none.
    void Play(const FrameList& list, const SDL_Rect* limit = nullptr, size_t begin = 0, size_t end = SIZE_MAX,
              SDL_Texture* under = nullptr);
    static bool CoversWhole(const FrameList& list, const SDL_Rect* limit);
    // A place of the backdrop, holding the draws before `end` there.
    struct BackdropPlace {
        SDL_Rect rect;
        size_t end;
    };
    // The backdrop place holding what lies under the draw `first` in all of `r`: one there
    // already, or one drawn now when the place changed in the last frame too; null when none.
    const BackdropPlace* BackdropFor(const SDL_Rect& r, size_t first);
    // Draws the current frame's draws before `end` into the backdrop within `place`.
    bool DrawBackdrop(const SDL_Rect& place, size_t end);
    void DropBackdrop();
    static bool ChangedArea(const FrameList& now, const FrameList& before, SDL_Rect& area);
    // The same as a few separate rects (at most kMaxAreas; nearby ones joined), empty when
    // nothing on screen changed; false when only a whole redraw is sure.
    // `firstChanged`: the first draw of `now` that differs (every one before it is the same);
    // `changes`: each changed place with the draw of `now` it is at.
    struct Change {
        size_t index;
        SDL_Rect rect;
        bool shifts;  // a draw came or went: those after it are at other indices now
    };
    static bool ChangedAreas(const FrameList& now, const FrameList& before, std::vector<SDL_Rect>& areas,
                             bool* onlyAmbient = nullptr, size_t* firstChanged = nullptr,
                             std::vector<Change>* changes = nullptr);
    static constexpr size_t kMaxAreas = 512;
    // The copy's source tinted and stretched to its whole destination size, for drawing it
    // 1:1 (null when it is not worth making, unless `must`).
    const RenderTexture* PreparedCopy(const Cmd& c, bool must);

    void Init();
    void DrawObject(GameObject* go, const Affine2D& parentMatrix);
    // The primitives of DrawContext.
    void DrawImage(const std::shared_ptr<Sprite>& sprite, const Affine2D& m, Rect r, Color color);
    void DrawText(const TextBlock& block, const Affine2D& m, Color color, const OutlineStyle* outline);
    bool BeginParticles(const std::shared_ptr<Sprite>& sprite, float biggest, const Affine2D& m);
    void AddParticle(Vector2 centre, float size, float degrees, Color color);
    void EndParticles();

    // A textured (or, with no texture, solid) quad: local rect `r` under `m`, with the
    // texture's normalized sub-rect `uv` (x, y from the texture's top-left).
    void DrawQuad(const RenderTexture* texture, const Affine2D& m, Rect r, Rect uv, Color color);
    void FillRect(const SDL_Rect& dst, SDL_Color color);
    void PlayFill(const Cmd& c);
    SDL_Texture* SolidBand(SDL_Color color, int w, int h);
    void FlushGeometry(const RenderTexture* texture);
    void ClipGeometryToTarget();
    Cmd& Push(Cmd::Op op);
    void PushVertex(const Affine2D& m, Vector2 local, SDL_Color color, Vector2 uv);
    void DrawSliced(const std::shared_ptr<Sprite>& sprite, const Affine2D& m, Rect r, Color color, bool fillCenter);
    void DrawFilled(const std::shared_ptr<Sprite>& sprite, const Affine2D& m, Rect r, Color color,
                    const FillShape& fill);

    // The sprite at pxW x pxH (the texture's real size is in the result).
    const RenderTexture* SpriteTexture(const std::shared_ptr<Sprite>& sprite, int pxW, int pxH);
    // The sprite at pxW x pxH turned by `degrees` (anticlockwise on screen), in a square
    // texture centred on the sprite's centre.
    const RenderTexture* TurnedSpriteTexture(const std::shared_ptr<Sprite>& sprite, int pxW, int pxH, float degrees);
    bool UploadAllowed() const;
    // The texture for a finished raster, into the sprite cache.
    const RenderTexture* RasterTexture(SpriteRasters::Raster raster, uint64_t hash, const Sprite& sprite, int pxW,
                                       int pxH, uint32_t turn);
    const RenderTexture* RunTexture(const std::shared_ptr<Font>& font, TTF_Font* ttf, const TextRun& run);
    bool DrawTurned(const std::shared_ptr<Sprite>& sprite, const Affine2D& m, Rect r, Color color);

    bool PushClip(const Rect& screenRectYUp);
    void PopClip();

    SDL_Renderer* renderer_ = nullptr;
    SDL_Window* window_ = nullptr;
    SDL_Surface* target_ = nullptr;    // offscreen only
    SDL_Surface* readback_ = nullptr;  // window readback
    bool software_ = false;
    bool asyncRasters_ = false;
    Affine2D screen_;        // canvas world units -> SDL pixels (per canvas)
    float kx_ = 1, ky_ = 1;  // screen pixels -> output pixels
    float outH_ = 0;
    std::vector<SDL_Rect> clipStack_;
    std::vector<DrawRoot> roots_;
    const RenderTexture* particleTexture_ = nullptr;  // of the particles being added
    Affine2D particleMatrix_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    std::unique_ptr<Caches> caches_;
    uint64_t frame_ = 0;
    int drawCalls_ = 0;
    int culledCalls_ = 0;
    FrameList current_;  // being recorded, then played
    FrameList shown_;       // what the window shows
    bool shownValid_ = false;
    SDL_Rect lastDrawnArea_{};
    std::vector<SDL_Rect> lastDrawnAreas_;
    bool lastChangeAmbient_ = false;
    size_t trimmable_ = 0;  // bytes of textures freed since memory was last handed back
    // What lies under the changes of the last frames, drawn once (see DrawFrameIfChanged).
    SDL_Texture* backdrop_ = nullptr;
    int backdropW_ = 0, backdropH_ = 0;
    std::vector<BackdropPlace> backdropPlaces_;  // where it holds true pixels
    uint64_t backdropUsed_ = 0;
    std::vector<std::pair<SDL_Rect, size_t>> lastPlaces_;  // the places the last frame drew, first changes
    std::vector<Change> changes_;
};

// Raster size for a sprite drawn scaled or rotated: rounded up to a step of 8 pixels below
// 64 and to about 9 % steps above, so sizes that change every frame reuse a few textures.
int QuantizeRasterSize(float pixels);

// The filled part of a radial fill in the unit square (y up), as a triangle fan around
// out[0]; empty for amount 0. Angles are measured in the unit square, so a quarter of a
// Radial360 fill is always one quadrant of the rect.
void RadialFan(int fillMethod, int fillOrigin, bool clockwise, float amount, std::vector<Vector2>& out);

}  // namespace engine
