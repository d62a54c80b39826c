#include "engine/render/Renderer.h"

#include <SDL_image.h>
#include <SDL_ttf.h>
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <atomic>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <list>
#include <unordered_map>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/render/DrawContext.h"
#include "engine/render/Drawable.h"
#include "engine/render/SpriteRasters.h"
#include "engine/res/Font.h"
#include "engine/res/Sprite.h"

namespace engine {

// Rounds a wanted pixel size up to one of a few sizes, so that a growing picture reuses rasters
// instead of making one per pixel. For example 3 gives 8, 10 gives 16, and 100 falls in step 6
// above 64, about 107.6, which becomes 112. The result is not below the input, apart from the
// small tolerances.
int QuantizeRasterSize(float pixels) {
    // Written as a negated comparison so that NaN lands here too, along with zero and negative
    // sizes.
    if (!(pixels > 0)) return 1;
    if (pixels <= 64) return std::max(8, static_cast<int>(std::ceil(pixels / 8)) * 8);
    // Steps of 2^(1/8) (about 9 %) above 64, each rounded up to a multiple of 8.
    int step = static_cast<int>(std::ceil(std::log2(pixels / 64.0f) * 8.0f - 1e-4f));
    // The small tolerances here and in the step keep exact sizes from jumping a step through float
    // noise: 128 gives step 8, then exactly 128, not 136.
    float size = 64.0f * std::exp2(step / 8.0f);
    return static_cast<int>(std::ceil(size / 8 - 1e-3f)) * 8;
}

namespace {

constexpr size_t kDefaultSpriteBudget = size_t{96} << 20;
constexpr size_t kDefaultTextBudget = size_t{24} << 20;
constexpr size_t kDefaultPreparedBudget = size_t{16} << 20;
// Freed texture memory is handed back to the system once this much has gone.
constexpr size_t kTrimAfter = size_t{2} << 20;
// Prepared copies up to this many pixels (a line of text, a button) are made at once.
constexpr int64_t kPreparedAtOnce = 64 * 1024;

// Folds one more value into a hash. The order of the calls matters, so width then height differs
// from height then width. Callers start from a different constant for each kind of texture, and
// still compare the stored fields after a hit, because two keys can share a hash.
uint64_t Mix(uint64_t h, uint64_t v) {
    h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
    return h;
}

// Source of the number each new RenderTexture takes. SDL may hand out the address of a destroyed
// texture again, so comparing pointers alone could make a new picture look like the old one; the
// serial tells them apart when frames are compared.
uint64_t gTextureSerial = 0;

}  // namespace

struct RenderTexture {
    SDL_Texture* texture = nullptr;
    int w = 0, h = 0;
    uint64_t serial = ++gTextureSerial;
    // Which cells of kCell x kCell pixels hold only opaque pixels, row by row; empty when
    // nothing is known (text, solid bands).
    static constexpr int kCell = 8;
    int cellsX = 0;
    std::vector<uint8_t> opaqueCells;

    void LearnOpacity(SDL_Surface* surface) { opaqueCells = OpaqueCells(surface, kCell, cellsX); }

    // Every pixel of `src`, and of the texels around it that filtering may reach, is opaque.
    bool Opaque(const SDL_Rect& src) const {
        if (opaqueCells.empty() || src.w <= 0 || src.h <= 0) return false;
        // Widens the area by one texel on each side, cut to the texture. For src 0, 0, 16, 16 in a
        // 32 x 32 texture the last texel is 16, so columns 0 to 2 are tested, and a see-through
        // pixel in the third column makes the answer no. That errs towards blending.
        int x0 = std::max(0, src.x - 1), y0 = std::max(0, src.y - 1);
        int x1 = std::min(w, src.x + src.w + 1) - 1, y1 = std::min(h, src.y + src.h + 1) - 1;
        if (x1 < x0 || y1 < y0) return false;
        for (int cy = y0 / kCell; cy <= y1 / kCell; cy++)
            for (int cx = x0 / kCell; cx <= x1 / kCell; cx++)
                if (!opaqueCells[static_cast<size_t>(cy) * cellsX + cx]) return false;
        return true;
    }
};

namespace {

// Textures, least recently used first out. Keyed by a 64-bit hash; each entry keeps what
// it was made from, so a hash collision reads as a miss instead of a wrong picture.
struct TextureEntry {
    uint64_t hash = 0;
    RenderTexture tex;
    size_t bytes = 0;
    uint64_t lastFrame = 0;
    // What the texture shows.
    uint64_t spriteId = 0;
    const Font* font = nullptr;
    std::weak_ptr<Font> fontLife;
    int pixelSize = 0;
    int style = 0;
    uint32_t color = 0;
    std::string text;
};

class TextureLru {
public:
    ~TextureLru() { Clear(); }

    bool Contains(uint64_t hash) const { return map_.count(hash) > 0; }

    // A hit also counts as a use: the entry moves to the front and takes the current frame number,
    // which shields it from Trim until the next frame. Callers must still check that the entry
    // shows what they want.
    TextureEntry* Find(uint64_t hash, uint64_t frame) {
        auto it = map_.find(hash);
        if (it == map_.end()) return nullptr;
        lru_.splice(lru_.begin(), lru_, it->second);
        it->second->lastFrame = frame;
        return &*it->second;
    }

    void Erase(uint64_t hash) {
        auto it = map_.find(hash);
        if (it == map_.end()) return;
        Destroy(*it->second);
        lru_.erase(it->second);
        map_.erase(it);
    }

    // Replaces an entry of the same hash, destroying its texture first. The new entry is stamped
    // before Trim runs, so it cannot be evicted by its own insertion, even if it alone is over
    // budget, and the returned reference is good.
    TextureEntry& Insert(TextureEntry entry, uint64_t frame) {
        Erase(entry.hash);
        entry.lastFrame = frame;
        bytes_ += entry.bytes;
        lru_.push_front(std::move(entry));
        map_[lru_.front().hash] = lru_.begin();
        Trim(frame);
        return lru_.front();
    }

    // Drops old textures until within budget; never those drawn this frame.
    void Trim(uint64_t frame) {
        // The back of the list is the least recently used entry, so once it bears this frame's
        // number every other entry does too and the loop may stop. The cache can therefore stay
        // over budget for a frame that needs that many textures.
        while (bytes_ > budget_ && !lru_.empty() && lru_.back().lastFrame != frame) {
            Destroy(lru_.back());
            map_.erase(lru_.back().hash);
            lru_.pop_back();
        }
    }

    // Drops the textures last drawn before `frame`.
    void DropUnusedSince(uint64_t frame) {
        while (!lru_.empty() && lru_.back().lastFrame < frame) {
            Destroy(lru_.back());
            map_.erase(lru_.back().hash);
            lru_.pop_back();
        }
    }

    void Clear() {
        for (auto& e : lru_) Destroy(e);
        lru_.clear();
        map_.clear();
        bytes_ = 0;
    }

    size_t budget_ = 0;
    size_t bytes() const { return bytes_; }
    size_t count() const { return lru_.size(); }

private:
    // Releases the SDL texture and its share of bytes_, but leaves the entry in the list and map;
    // the caller removes it there straight after.
    void Destroy(TextureEntry& e) {
        if (e.tex.texture) SDL_DestroyTexture(e.tex.texture);
        e.tex.texture = nullptr;
        bytes_ -= e.bytes;
    }
    std::list<TextureEntry> lru_;
    std::unordered_map<uint64_t, std::list<TextureEntry>::iterator> map_;
    size_t bytes_ = 0;
};

// A text's layout beside the inputs it was made from, so DrawText can tell whether it still holds.
// Record looks through the layouts at every 256th frame and drops those unused for more than 256:
// one last used in frame 1 survives frame 256 and goes at 512.
struct CachedLayout {
    std::string text;
    TextSettings settings;
    const Font* font = nullptr;
    TextLayoutResult result;
    uint64_t lastFrame = 0;
};

// Turns an engine colour into SDL's bytes. A faint alpha can become 0 here, which is why the draw
// methods test alpha again after the conversion.
SDL_Color ToSdl(Color c) {
    return {c.R8(), c.G8(), c.B8(), c.A8()};
}

// Length of one matrix column, which is how many output pixels one local unit covers along that
// axis whatever the rotation.
float ColumnLength(float a, float b) {
    return std::sqrt(a * a + b * b);
}

// No rotation, no mirroring: rectangles stay rectangles on screen.
bool Upright(const Affine2D& m) {
    // The tolerance grows with the scale, so tiny shear left by float arithmetic does not count as
    // rotation. An unmirrored matrix has a negative d, because local y grows up and output y grows
    // down.
    float eps = 1e-4f * (std::fabs(m.a) + std::fabs(m.d));
    return std::fabs(m.b) <= eps && std::fabs(m.c) <= eps && m.a > 0 && m.d < 0;
}

// The pixel rectangle a local rect covers under an upright matrix; shared edges of
// neighbouring rects round to the same pixel column, so tiles leave no seams.
SDL_Rect Snap(const Affine2D& m, const Rect& r) {
    // The top left on screen is the local xMin and yMax. Rounding edges rather than sizes means
    // the width may vary with the position: at scale 1 a tile from 0 to 10.5 covers 0 to 11, and
    // its neighbour from 10.5 to 21 covers 11 to 21, one pixel less.
    Vector2 p0 = m.Apply({r.xMin(), r.yMax()});
    Vector2 p1 = m.Apply({r.xMax(), r.yMin()});
    int x0 = static_cast<int>(std::lround(p0.x)), y0 = static_cast<int>(std::lround(p0.y));
    int x1 = static_cast<int>(std::lround(p1.x)), y1 = static_cast<int>(std::lround(p1.y));
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace

struct Renderer::Caches {
    TextureLru sprites;
    TextureLru text;
    TextureLru prepared;  // copies tinted and stretched ahead, drawn 1:1
    std::unordered_map<uint64_t, uint64_t> preparedAsked;  // copies not kept: the frame they were last asked for
    std::vector<uint64_t> preparedOnce;                     // copies made for one frame
    std::unordered_map<const void*, CachedLayout> layouts;  // by the text's owner
    std::shared_ptr<Font> defaultFont;
    bool warnedNoFont = false;
    std::vector<Vector2> fan;
    std::vector<SpriteRasters::Turn> turns;
    // Sprite pixels made on worker threads; a window's frames take them when ready, other
    // draws wait for them.
    SpriteRasters rasters;
    bool waitForRasters = true;
    bool missedRaster = false;  // the frame being recorded left out a sprite not rasterized yet
    bool standIn = false;       // ... or drew one from its raster at another size
    std::unordered_map<uint64_t, uint64_t> lastRaster;  // sprite id -> key of its newest upright texture
    size_t uploadedBytes = 0;   // sprite pixels the frame being recorded made textures of
    double inlineMs = 0;        // time the frame being recorded spent rasterizing small sprites
    Uint64 holdingSince = 0;    // when frames began to keep the screen for want of rasters
};

// ---- creation -------------------------------------------------------------------------

bool Renderer::IsSoftwareGl(const std::string& glRenderer) {
    // Works on a lower-case copy, so the match ignores case and may sit anywhere in the string:
    // "llvmpipe (LLVM)" counts as software. An empty name matches nothing and reads as hardware.
    std::string name = glRenderer;
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    for (const char* cpu : {"llvmpipe", "softpipe", "swrast", "software rasterizer"})
        if (name.find(cpu) != std::string::npos) return true;
    return false;
}

namespace {

// The GL_RENDERER string of the renderer's current OpenGL context; empty when not OpenGL.
std::string GlRendererName(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    // The six-letter prefix also takes in SDL's OpenGL ES drivers. If the first call fails, info
    // is not filled, so the name must be tested second.
    if (SDL_GetRendererInfo(renderer, &info) != 0 || std::string_view(info.name).substr(0, 6) != "opengl") return {};
    using GetString = const unsigned char* (*)(unsigned int);
    // Looked up at run time, so the code needs no link to an OpenGL library. The string comes from
    // the context that is current, so this runs right after the renderer was created.
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    constexpr unsigned int kGlRenderer = 0x1F01;
    const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
    return name ? reinterpret_cast<const char*>(name) : "";
}

// No device node of a GPU driver: whatever OpenGL there is can only draw on the CPU, so
// it need not even be loaded.
bool NoGpuDevice() {
    // With an error code the check does not throw, and a path that cannot be examined counts as
    // absent. One existing node is enough to try hardware.
    std::error_code ec;
    for (const char* dir : {"/dev/dri", "/dev/nvidia0", "/dev/nvidiactl"})
        if (std::filesystem::exists(dir, ec)) return false;
    return true;
}

}  // namespace

std::unique_ptr<Renderer> Renderer::CreateForWindow(SDL_Window* window, bool vsync, WindowMode mode) {
    if (!window) {
        Log::Error("renderer: no window");
        return nullptr;
    }
    std::unique_ptr<Renderer> r(new Renderer());
    r->window_ = window;
    r->asyncRasters_ = true;
    Uint32 sync = vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    if (mode == WindowMode::Auto && NoGpuDevice()) {
        Log::Info("renderer: no GPU device; drawing in software");
        mode = WindowMode::Software;
    }
    if (mode != WindowMode::Software) {
        r->renderer_ = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | sync);
        if (!r->renderer_) Log::Warningf("renderer: no accelerated renderer (", SDL_GetError(), "); using software");
    }
    if (r->renderer_ && mode == WindowMode::Auto) {
        std::string gl = GlRendererName(r->renderer_);
        if (IsSoftwareGl(gl)) {
            Log::Infof("renderer: OpenGL draws in software here (", gl, "); using SDL's software renderer");
            SDL_DestroyRenderer(r->renderer_);
            r->renderer_ = nullptr;
        }
    }
    if (!r->renderer_) {
        // Straight into the window's pixels, not through an OpenGL texture.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        r->renderer_ = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | sync);
    }
    if (!r->renderer_) {
        Log::Errorf("renderer: cannot create a renderer: ", SDL_GetError());
        return nullptr;
    }
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(r->renderer_, &info) == 0) {
        r->software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
        Log::Infof("renderer: ", info.name);
    }
    r->Init();
    return r;
}

// Resize does the real work here, making the surface and the renderer that draws into it. It runs
// before Init, while there are no caches yet, which is why Resize checks for them.
std::unique_ptr<Renderer> Renderer::CreateOffscreen(int width, int height) {
    std::unique_ptr<Renderer> r(new Renderer());
    r->software_ = true;
    if (!r->Resize(width, height)) return nullptr;
    r->Init();
    return r;
}

void Renderer::Init() {
    caches_ = std::make_unique<Caches>();
    caches_->sprites.budget_ = kDefaultSpriteBudget;
    caches_->text.budget_ = kDefaultTextBudget;
    caches_->prepared.budget_ = kDefaultPreparedBudget;
    if (!TTF_WasInit() && TTF_Init() != 0) Log::Errorf("renderer: SDL_ttf: ", TTF_GetError());
    TextLayout::InstallMeasurer();
    vertices_.reserve(256);
    indices_.reserve(384);
}

Renderer::~Renderer() {
    DropBackdrop();
    caches_.reset();  // textures go before their renderer
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (target_) SDL_FreeSurface(target_);
    if (readback_) SDL_FreeSurface(readback_);
}

bool Renderer::Resize(int width, int height) {
    if (window_) {
        Log::Error("renderer: Resize is for offscreen renderers; a window renderer follows its window");
        return false;
    }
    constexpr int kMax = 16384;
    if (width <= 0 || height <= 0 || width > kMax || height > kMax) {
        Log::Errorf("renderer: bad offscreen size ", width, "x", height);
        return false;
    }
    if (target_ && target_->w == width && target_->h == height) return true;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) {
        Log::Errorf("renderer: cannot make a ", width, "x", height, " surface: ", SDL_GetError());
        return false;
    }
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer) {
        Log::Errorf("renderer: cannot make a software renderer: ", SDL_GetError());
        SDL_FreeSurface(surface);
        return false;
    }
    // Textures belong to the old renderer.
    if (caches_) ClearCaches();
    DropBackdrop();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (target_) SDL_FreeSurface(target_);
    renderer_ = renderer;
    target_ = surface;
    return true;
}

// Width of the output in pixels. For a window SDL is asked each time, so a resize shows up at the
// next frame, and the answer may differ from the window's own size on dense displays. Record
// stores it so that one frame works with one size.
int Renderer::width() const {
    if (target_) return target_->w;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return w;
}

int Renderer::height() const {
    if (target_) return target_->h;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return h;
}

void Renderer::SetSpriteCacheBudget(size_t bytes) {
    caches_->sprites.budget_ = bytes;
    caches_->sprites.Trim(frame_ + 1);
}
void Renderer::SetTextCacheBudget(size_t bytes) {
    caches_->text.budget_ = bytes;
    caches_->text.Trim(frame_ + 1);
}
size_t Renderer::spriteCacheBytes() const {
    return caches_->sprites.bytes();
}
size_t Renderer::textCacheBytes() const {
    return caches_->text.bytes();
}
size_t Renderer::spriteCacheCount() const {
    return caches_->sprites.count();
}
size_t Renderer::textCacheCount() const {
    return caches_->text.count();
}
void Renderer::ClearCaches() {
    DropBackdrop();
    caches_->sprites.Clear();
    caches_->text.Clear();
    caches_->prepared.Clear();
    caches_->preparedAsked.clear();
    caches_->preparedOnce.clear();
    caches_->layouts.clear();
    caches_->rasters.Clear();
    caches_->lastRaster.clear();
}

// Also when the last frame left out finished rasters for the next one to upload.
bool Renderer::rastersPending() const {
    return caches_ && (caches_->missedRaster || caches_->standIn || caches_->rasters.pending());
}

// ---- frame ----------------------------------------------------------------------------

bool Renderer::Cmd::operator==(const Cmd& o) const {
    // The clip counts only when the command is clipped, since otherwise its value has no effect.
    // Offsets into the vertex and index arrays are compared, but not the vertices themselves, so
    // callers must compare those separately.
    auto same = [](const SDL_Rect& x, const SDL_Rect& y) { return x.x == y.x && x.y == y.y && x.w == y.w && x.h == y.h; };
    return op == o.op && clipped == o.clipped && opaque == o.opaque && (!clipped || same(clip, o.clip)) &&
           same(dst, o.dst) && same(src, o.src) && color.r == o.color.r && color.g == o.color.g &&
           color.b == o.color.b && color.a == o.color.a && texture == o.texture && serial == o.serial &&
           firstVertex == o.firstVertex && vertexCount == o.vertexCount && firstIndex == o.firstIndex &&
           indexCount == o.indexCount;
}

bool Renderer::FrameList::operator==(const FrameList& o) const {
    // Cheap tests come first, and the vertex sizes must match before the loop indexes both arrays.
    // Vertices are compared exactly, so the smallest movement counts as a change.
    if (width != o.width || height != o.height || clear.r != o.clear.r || clear.g != o.clear.g ||
        clear.b != o.clear.b || clear.a != o.clear.a || cmds != o.cmds || indices != o.indices ||
        vertices.size() != o.vertices.size())
        return false;
    for (size_t i = 0; i < vertices.size(); i++) {
        const SDL_Vertex &a = vertices[i], &b = o.vertices[i];
        if (a.position.x != b.position.x || a.position.y != b.position.y || a.tex_coord.x != b.tex_coord.x ||
            a.tex_coord.y != b.tex_coord.y || a.color.r != b.color.r || a.color.g != b.color.g ||
            a.color.b != b.color.b || a.color.a != b.color.a)
            return false;
    }
    return true;
}

// Size and clear colour are left alone, as Record sets them anew. Clearing keeps the vertex and
// index memory for the next frame.
void Renderer::FrameList::Clear() {
    cmds.clear();
    vertices.clear();
    indices.clear();
}

void Renderer::Record(Color clear) {
    frame_++;
    current_.Clear();
    current_.clear = ToSdl(clear);
    clipStack_.clear();

    int w = width(), h = height();
    current_.width = w;
    current_.height = h;
    // Screen pixels (what the canvases scale to) to output pixels, in case they differ.
    kx_ = Screen::width() > 0 ? static_cast<float>(w) / Screen::width() : 1.0f;
    ky_ = Screen::height() > 0 ? static_cast<float>(h) / Screen::height() : 1.0f;
    outH_ = static_cast<float>(h);
    roots_.clear();
    if (Runtime::HasCurrent())
        if (const DrawRoots* roots = Runtime::Current().FindService<DrawRoots>()) roots->Collect(roots_);
    for (const DrawRoot& root : roots_) {
        float s = root.scale;
        screen_ = Affine2D{s * kx_, 0, 0, -s * ky_, 0, outH_};
        GameObject* go = root.object;
        Transform* parent = go->transform()->parent();
        Affine2D m = parent ? screen_ * parent->localToWorldMatrix() : screen_;
        DrawObject(go, m);
    }
    clipStack_.clear();

    // Prepared copies of draws that stopped (a finished fade, a closed panel) go soon, the
    // textures of a scene left behind a while later (so a quick way back finds them), and
    // their memory goes back to the system.
    constexpr uint64_t kPreparedFrames = 60, kUnusedFrames = 240;
    size_t before = caches_->prepared.bytes() + caches_->sprites.bytes() + caches_->text.bytes();
    // A backdrop no longer drawn from goes too.
    constexpr uint64_t kBackdropFrames = 120;
    if (backdrop_ && backdropUsed_ + kBackdropFrames < frame_) DropBackdrop();
    for (uint64_t hash : caches_->preparedOnce) caches_->prepared.Erase(hash);
    caches_->preparedOnce.clear();
    if (frame_ > kPreparedFrames) caches_->prepared.DropUnusedSince(frame_ - kPreparedFrames);
    if (frame_ > kUnusedFrames) {
        caches_->sprites.DropUnusedSince(frame_ - kUnusedFrames);
        caches_->text.DropUnusedSince(frame_ - kUnusedFrames);
    }
    size_t dropped = before - (caches_->prepared.bytes() + caches_->sprites.bytes() + caches_->text.bytes());
    trimmable_ += dropped;
    if (trimmable_ >= kTrimAfter) {
        malloc_trim(0);
        trimmable_ = 0;
    }
    if (frame_ % 64 == 0) std::erase_if(caches_->preparedAsked, [&](const auto& kv) { return kv.second + 2 < frame_; });
    // Layouts of texts that stopped drawing go after a while.
    if (frame_ % 256 == 0)
        std::erase_if(caches_->layouts, [&](const auto& kv) { return kv.second.lastFrame + 256 < frame_; });
}

namespace {

bool Contains(const SDL_Rect& outer, const SDL_Rect& inner) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

// Widened to 64 bits before multiplying, so the multiples that callers compare do not overflow an
// int.
int64_t Area(const SDL_Rect& r) { return static_cast<int64_t>(r.w) * r.h; }

}  // namespace

// Walks the frame from the top down, keeping the biggest opaque rects seen so far: a draw
// entirely under one of them cannot show, and a translucent fill keeps only its uncovered
// parts (each pixel is still blended once, so the picture is the same).
void Renderer::Cull() {
    constexpr size_t kOccluders = 4;
    std::vector<Cmd>& cmds = current_.cmds;
    SDL_Rect screen{0, 0, current_.width, current_.height};
    // Up to four opaque rects found so far, each already cut to screen and clip. A small fixed
    // number keeps the cost per command constant.
    SDL_Rect occ[kOccluders];
    size_t nOcc = 0;
    std::vector<Cmd> kept;
    kept.reserve(cmds.size());
    int dropped = 0;
    // Later commands are painted over earlier ones, so going backwards means each command meets
    // only the rects that lie on top of it.
    for (size_t i = cmds.size(); i-- > 0;) {
        Cmd& c = cmds[i];
        SDL_Rect b = c.dst;
        if (c.op == Cmd::Op::Geometry) {
            float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
            for (int v = 0; v < c.vertexCount; v++) {
                const SDL_FPoint& p = current_.vertices[static_cast<size_t>(c.firstVertex + v)].position;
                x0 = std::min(x0, p.x);
                y0 = std::min(y0, p.y);
                x1 = std::max(x1, p.x);
                y1 = std::max(y1, p.y);
            }
            // Without vertices the bounds keep their starting values, with the minimum above the
            // maximum, and there is nothing to draw.
            if (!(x1 >= x0)) {
                dropped++;
                continue;
            }
            // Rounds outward and adds a pixel on each side, since edges may touch neighbouring
            // pixels. An x range from 10.2 to 20.5 becomes 9 with width 13.
            b = {static_cast<int>(std::floor(x0)) - 1, static_cast<int>(std::floor(y0)) - 1, 0, 0};
            b.w = static_cast<int>(std::ceil(x1)) + 1 - b.x;
            b.h = static_cast<int>(std::ceil(y1)) + 1 - b.y;
        }
        SDL_Rect visible;
        // Only the part inside the screen and the clip can show, so only that must be covered. It
        // must lie inside a single rect: two rects that cover it together do not count.
        bool covered = !SDL_IntersectRect(&b, &screen, &visible) ||
                       (c.clipped && !SDL_IntersectRect(&visible, &c.clip, &visible));
        for (size_t k = 0; k < nOcc && !covered; k++) covered = Contains(occ[k], visible);
        if (covered) {
            dropped++;
            continue;
        }
        if (c.op == Cmd::Op::Fill && !c.opaque) {
            // The uncovered bands of a translucent fill around the biggest opaque rect over it.
            const SDL_Rect* over = nullptr;
            SDL_Rect cut{};
            for (size_t k = 0; k < nOcc; k++) {
                SDL_Rect x;
                if (SDL_IntersectRect(&occ[k], &visible, &x) && (!over || Area(x) > Area(cut))) {
                    over = &occ[k];
                    cut = x;
                }
            }
            // Splitting adds draws, so it must save at least a quarter of the area. For a 1000 x
            // 1000 dimming fill an opaque 600 x 500 panel is enough, as 300,000 times 4 exceeds
            // 1,000,000, while 400 x 500 leaves the fill whole.
            if (over && Area(cut) * 4 >= Area(visible)) {
                // Full-width bands above and below, then the sides at the height of the cut, with
                // no overlap. For a visible 100 x 100 and a cut at 20, 30 sized 50 x 40 they are
                // 100 x 30, 100 x 30, 20 x 40 and 30 x 40, together 8,000 pixels, which is 10,000
                // less the cut's 2,000.
                SDL_Rect parts[4] = {
                    {visible.x, visible.y, visible.w, cut.y - visible.y},
                    {visible.x, cut.y + cut.h, visible.w, visible.y + visible.h - cut.y - cut.h},
                    {visible.x, cut.y, cut.x - visible.x, cut.h},
                    {cut.x + cut.w, cut.y, visible.x + visible.w - cut.x - cut.w, cut.h},
                };
                for (const SDL_Rect& part : parts) {
                    if (part.w <= 0 || part.h <= 0) continue;
                    Cmd piece = c;
                    piece.dst = part;
                    kept.push_back(piece);
                }
                continue;
            }
        }
        kept.push_back(c);
        // The command's visible part becomes an occluder, not its whole rect, because what its
        // clip cuts off hides nothing. Only fills and upright copies are marked opaque when
        // recorded; geometry is not.
        if (c.opaque) {
            // Keep the biggest: they hide the most.
            if (nOcc < kOccluders) {
                occ[nOcc++] = visible;
            } else {
                size_t smallest = 0;
                for (size_t k = 1; k < nOcc; k++)
                    if (Area(occ[k]) < Area(occ[smallest])) smallest = k;
                if (Area(occ[smallest]) < Area(visible)) occ[smallest] = visible;
            }
        }
    }
    // The list was gathered from the top down, so it is turned back to painting order. The pieces
    // of a split fill do not overlap, so their order among themselves has no effect.
    std::reverse(kept.begin(), kept.end());
    // Vertices and indices of dropped geometry stay in their arrays, which keeps the offsets in
    // the remaining commands right.
    cmds.swap(kept);
    culledCalls_ = dropped;
}

// The first draw is opaque and covers all of `limit` (all of the target when null): a clear
// under it would be drawn over at once.
bool Renderer::CoversWhole(const FrameList& list, const SDL_Rect* limit) {
    if (list.cmds.empty()) return false;
    const Cmd& c = list.cmds.front();
    if (!c.opaque || c.op == Cmd::Op::Geometry) return false;
    SDL_Rect area = limit ? *limit : SDL_Rect{0, 0, list.width, list.height};
    return Contains(c.dst, area) && (!c.clipped || Contains(c.clip, area));
}

void Renderer::Play(const FrameList& list, const SDL_Rect* limit, size_t begin, size_t end, SDL_Texture* under) {
    drawCalls_ = 0;
    SDL_RenderSetClipRect(renderer_, nullptr);
    if (under) {
        // The draws before `begin`, as they came out when the backdrop was drawn.
        SDL_SetTextureBlendMode(under, SDL_BLENDMODE_NONE);
        SDL_RenderCopy(renderer_, under, limit, limit);
    } else if (!CoversWhole(list, limit)) {
        begin = 0;
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, list.clear.r, list.clear.g, list.clear.b, list.clear.a);
        if (limit)
            SDL_RenderFillRect(renderer_, limit);  // a clear would ignore the clip
        else
            SDL_RenderClear(renderer_);
    } else {
        begin = 0;
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    bool clipped = false;
    SDL_Rect clip{};
    if (limit) {
        clipped = true;
        clip = *limit;
        SDL_RenderSetClipRect(renderer_, &clip);
    }
    end = std::min(end, list.cmds.size());
    for (size_t i = begin; i < end; i++) {
        const Cmd& c = list.cmds[i];
        // Within `limit`, each draw keeps to its own clip inside it; one wholly outside goes.
        bool wantClipped = c.clipped || limit;
        SDL_Rect want = c.clip;
        if (limit) {
            if (!c.clipped)
                want = *limit;
            else if (!SDL_IntersectRect(&c.clip, limit, &want))
                continue;
            if (c.op != Cmd::Op::Geometry && !SDL_HasIntersection(&c.dst, &want)) continue;
        }
        if (wantClipped != clipped ||
            (wantClipped && (want.x != clip.x || want.y != clip.y || want.w != clip.w || want.h != clip.h))) {
            clipped = wantClipped;
            clip = want;
            SDL_RenderSetClipRect(renderer_, clipped ? &clip : nullptr);
        }
        switch (c.op) {
            case Cmd::Op::Fill: PlayFill(c); break;
            case Cmd::Op::Copy: {
                SDL_Texture* texture = c.texture;
                SDL_Rect src = c.src;
                SDL_Color tint = c.color;
                SDL_Rect cut = clipped ? clip : SDL_Rect{0, 0, list.width, list.height};
                bool stretched = c.src.w != c.dst.w || c.src.h != c.dst.h;
                bool tinted = tint.r != 255 || tint.g != 255 || tint.b != 255 || tint.a != 255;
                // SDL's software renderer has fast paths only for plain copies and blends:
                // a tinted or faded copy goes pixel by pixel through its slowest loop, and a
                // stretch makes and fills a buffer of the whole destination every time.
                // Such a copy is made once, tinted and stretched, and then copied 1:1.
                // Stretching whole also keeps a copy cut at an edge exact: SDL stretches a
                // clipped copy from a source rect rounded to whole pixels, so the same copy
                // cut elsewhere comes out shifted (dark slivers over a panel where a redraw
                // of part of the screen cuts it).
                bool mustStretch = stretched && !Contains(cut, c.dst);
                if (software_ && (mustStretch || stretched || tinted)) {
                    if (const RenderTexture* ready = PreparedCopy(c, mustStretch)) {
                        SDL_RenderSetClipRect(renderer_, clipped ? &clip : nullptr);
                        texture = ready->texture;
                        src = {0, 0, ready->w, ready->h};
                        tint = {255, 255, 255, 255};
                    }
                }
                SDL_SetTextureBlendMode(texture, c.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
                SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
                SDL_SetTextureAlphaMod(texture, tint.a);
                SDL_RenderCopy(renderer_, texture, &src, &c.dst);
                break;
            }
            case Cmd::Op::Geometry:
                if (c.texture) {
                    // Vertex colours carry the tint; the texture's own modulation must not add to it.
                    SDL_SetTextureBlendMode(c.texture, SDL_BLENDMODE_BLEND);
                    SDL_SetTextureColorMod(c.texture, 255, 255, 255);
                    SDL_SetTextureAlphaMod(c.texture, 255);
                }
                SDL_RenderGeometry(renderer_, c.texture, &list.vertices[static_cast<size_t>(c.firstVertex)],
                                   c.vertexCount, &list.indices[static_cast<size_t>(c.firstIndex)], c.indexCount);
                break;
        }
        drawCalls_++;
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
}

const RenderTexture* Renderer::PreparedCopy(const Cmd& c, bool must) {
    bool stretched = c.src.w != c.dst.w || c.src.h != c.dst.h;
    int w = stretched ? c.dst.w : c.src.w, h = stretched ? c.dst.h : c.src.h;
    // A copy bigger than the screen (a drape of the curtain, far off its edges) is made only
    // where it must be.
    if (!must && static_cast<int64_t>(w) * h > static_cast<int64_t>(current_.width) * current_.height) return nullptr;
    uint32_t packed = (uint32_t{c.color.a} << 24) | (uint32_t{c.color.r} << 16) | (uint32_t{c.color.g} << 8) | c.color.b;
    uint64_t hash = Mix(c.serial, packed);
    for (int v : {c.src.x, c.src.y, c.src.w, c.src.h, w, h, c.opaque ? 1 : 0}) hash = Mix(hash, static_cast<uint32_t>(v));
    std::string key = std::to_string(c.src.x) + "," + std::to_string(c.src.y) + "," + std::to_string(c.src.w) + "," +
                      std::to_string(c.src.h) + "," + std::to_string(w) + "," + std::to_string(h) +
                      (c.opaque ? ",o" : ",t");
    if (TextureEntry* e = caches_->prepared.Find(hash, frame_);
        e && e->spriteId == c.serial && e->color == packed && e->text == key)
        return &e->tex;
    // A copy whose tint or size changes every frame (a fade, a pop-in) would keep a copy a
    // frame for one use: it is kept once it is asked for in two frames running. Until then
    // a small one, or one that must be stretched whole, is made for this frame only, and a
    // big one drawn as it is.
    auto [asked, fresh] = caches_->preparedAsked.try_emplace(hash, frame_);
    bool steady = !fresh && asked->second + 1 == frame_;
    asked->second = std::max(asked->second, frame_);
    if (!steady && !must && static_cast<int64_t>(w) * h > kPreparedAtOnce) return nullptr;
    bool once = !steady;
    // An opaque copy is kept in the window's own pixel format, so showing it is a plain copy.
    Uint32 format = SDL_PIXELFORMAT_ARGB8888;
    if (c.opaque && window_) {
        Uint32 windowFormat = SDL_GetWindowPixelFormat(window_);
        if (SDL_BITSPERPIXEL(windowFormat) == 24 && SDL_BYTESPERPIXEL(windowFormat) == 4) format = windowFormat;
    }
    SDL_Texture* ready = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!ready) return nullptr;
    // The source's own pixels, tinted, unblended: drawn blended, they show as the tinted
    // copy would.
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
    SDL_SetRenderTarget(renderer_, ready);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderClear(renderer_);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetTextureBlendMode(c.texture, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(c.texture, c.color.r, c.color.g, c.color.b);
    SDL_SetTextureAlphaMod(c.texture, c.color.a);
    SDL_RenderCopy(renderer_, c.texture, &c.src, nullptr);
    SDL_SetRenderTarget(renderer_, previous);
    TextureEntry e;
    e.hash = hash;
    e.tex.texture = ready;
    e.tex.w = w;
    e.tex.h = h;
    e.bytes = static_cast<size_t>(w) * h * 4;
    e.spriteId = c.serial;
    e.color = packed;
    e.text = std::move(key);
    if (once) caches_->preparedOnce.push_back(hash);
    return &caches_->prepared.Insert(std::move(e), frame_).tex;
}

// Draws the whole frame without comparing and without presenting it; Present is a separate call.
// The next DrawFrameIfChanged then redraws in full.
void Renderer::DrawFrame(Color clear) {
    Record(clear);
    Cull();
    Play(current_);
    // What the window shows is no longer what its back buffer holds.
    shownValid_ = false;
}

// The screen rect holding every draw that differs between two frames of the same shape
// (the same draws in the same order, some moved, recoloured or retextured); false when the
// shape differs, so only a whole redraw is sure.
namespace {
// The box around every rect (empty for none).
SDL_Rect BoxAround(const std::vector<SDL_Rect>& rects) {
    SDL_Rect box{};
    for (size_t i = 0; i < rects.size(); i++) {
        if (i == 0)
            box = rects[0];
        else
            SDL_UnionRect(&box, &rects[i], &box);
    }
    return box;
}
}  // namespace

bool Renderer::ChangedArea(const FrameList& now, const FrameList& before, SDL_Rect& area) {
    std::vector<SDL_Rect> areas;
    if (!ChangedAreas(now, before, areas)) return false;
    area = BoxAround(areas);
    return true;
}

bool Renderer::ChangedAreas(const FrameList& now, const FrameList& before, std::vector<SDL_Rect>& areas,
                            bool* onlyAmbient, size_t* firstChanged, std::vector<Change>* changes) {
    areas.clear();
    if (changes) changes->clear();
    bool ambientOnly = true;
    if (onlyAmbient) *onlyAmbient = false;
    size_t first = now.cmds.size();
    if (firstChanged) *firstChanged = 0;
    if (now.width != before.width || now.height != before.height || now.clear.r != before.clear.r ||
        now.clear.g != before.clear.g || now.clear.b != before.clear.b || now.clear.a != before.clear.a)
        return false;
    auto bounds = [](const FrameList& list, const Cmd& c) {
        SDL_Rect r = c.dst;
        if (c.op == Cmd::Op::Geometry) {
            float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
            for (int i = 0; i < c.vertexCount; i++) {
                const SDL_FPoint& p = list.vertices[static_cast<size_t>(c.firstVertex + i)].position;
                x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
            }
            if (x1 < x0) return SDL_Rect{};
            int ix = static_cast<int>(std::floor(x0)) - 1, iy = static_cast<int>(std::floor(y0)) - 1;
            r = {ix, iy, static_cast<int>(std::ceil(x1)) + 1 - ix, static_cast<int>(std::ceil(y1)) + 1 - iy};
        }
        if (c.clipped && !SDL_IntersectRect(&r, &c.clip, &r)) return SDL_Rect{};
        return r;
    };
    auto sameGeometry = [&](const Cmd& a, const Cmd& b) {
        if (a.op != Cmd::Op::Geometry) return true;
        for (int i = 0; i < a.indexCount; i++)
            if (now.indices[static_cast<size_t>(a.firstIndex + i)] != before.indices[static_cast<size_t>(b.firstIndex + i)])
                return false;
        for (int i = 0; i < a.vertexCount; i++) {
            const SDL_Vertex &x = now.vertices[static_cast<size_t>(a.firstVertex + i)],
                             &y = before.vertices[static_cast<size_t>(b.firstVertex + i)];
            if (std::memcmp(&x, &y, sizeof x) != 0) return false;
        }
        return true;
    };
    const SDL_Rect screen{0, 0, now.width, now.height};
    // Rects closer than this are one: a little more drawn beats many small copies.
    constexpr int kJoin = 16;
    auto near = [](const SDL_Rect& a, const SDL_Rect& b) {
        return a.x - kJoin < b.x + b.w && b.x - kJoin < a.x + a.w && a.y - kJoin < b.y + b.h && b.y - kJoin < a.y + a.h;
    };
    auto add = [&](SDL_Rect r) {
        if (!SDL_IntersectRect(&r, &screen, &r)) return;
        // Join it with whatever it touches, and the result again with what that touches.
        for (size_t i = 0; i < areas.size();) {
            if (near(areas[i], r)) {
                SDL_UnionRect(&areas[i], &r, &r);
                areas[i] = areas.back();
                areas.pop_back();
                i = 0;
            } else {
                i++;
            }
        }
        areas.push_back(r);
    };
    // Where in `now` the first change is: every draw before it is the same in both.
    // Each change, with where in `now` it is (a draw that went: where it would be).
    auto note = [&](size_t index, SDL_Rect r, bool shifts) {
        first = std::min(first, index);
        SDL_Rect on;
        if (changes && (SDL_IntersectRect(&r, &screen, &on) || shifts)) changes->push_back({index, on, shifts});
        add(r);
    };
    auto pair = [&](const Cmd& a, const Cmd& b) {
        if (a == b && sameGeometry(a, b)) return;
        auto index = static_cast<size_t>(&a - now.cmds.data());
        ambientOnly = ambientOnly && a.ambient && b.ambient;
        note(index, bounds(now, a), false);
        note(index, bounds(before, b), false);
    };
    // A draw that came or went moves every one after it to another place in the list.
    auto single = [&](const FrameList& list, const Cmd& c, size_t index) {
        ambientOnly = ambientOnly && c.ambient;
        note(index, bounds(list, c), true);
    };
    const std::vector<Cmd>&n = now.cmds, &m = before.cmds;
    if (n.size() == m.size()) {
        for (size_t i = 0; i < n.size(); i++) pair(n[i], m[i]);
    } else {
        // Draws came or went (a drifting star crossed the edge of the screen): line the two
        // lists up, in order, by draws of the same picture near the same place; what has no
        // partner changed where it is or was.
        auto alike = [](const Cmd& a, const Cmd& b) {
            return a.op == b.op && a.texture == b.texture && a.serial == b.serial && a.clipped == b.clipped &&
                   a.vertexCount == b.vertexCount && std::abs(a.dst.x - b.dst.x) + std::abs(a.dst.y - b.dst.y) <= 32;
        };
        constexpr size_t kLook = 32;
        size_t i = 0, j = 0;
        while (i < n.size() && j < m.size()) {
            if (alike(n[i], m[j])) {
                pair(n[i++], m[j++]);
                continue;
            }
            size_t gone = 0, came = 0;
            for (size_t d = 1; d <= kLook && !gone && j + d < m.size(); d++)
                if (alike(n[i], m[j + d])) gone = d;
            for (size_t d = 1; d <= kLook && !came && i + d < n.size(); d++)
                if (alike(n[i + d], m[j])) came = d;
            if (gone && (!came || gone <= came)) {
                for (; gone > 0; gone--) single(before, m[j++], i);
            } else if (came) {
                for (; came > 0; came--, i++) single(now, n[i], i);
            } else {
                pair(n[i++], m[j++]);
            }
        }
        for (; i < n.size(); i++) single(now, n[i], i);
        for (; j < m.size(); j++) single(before, m[j], i);
    }
    if (onlyAmbient) *onlyAmbient = ambientOnly;
    if (firstChanged) *firstChanged = first;
    if (areas.size() > kMaxAreas) areas.assign(1, BoxAround(areas));
    return true;
}

bool Renderer::DrawFrameIfChanged(Color clear) {
    // A window's frame never waits for a sprite's pixels: they are made on worker threads
    // and drawn from the frame they are ready in (see SetAsyncRasters).
    caches_->waitForRasters = !asyncRasters_;
    caches_->missedRaster = false;
    caches_->standIn = false;
    caches_->uploadedBytes = 0;
    caches_->inlineMs = 0;
    Record(clear);
    caches_->waitForRasters = true;
    Cull();
    // A frame that leaves out sprites still being rasterized keeps what the screen shows for a
    // moment (the rasters take a frame or two), rather than show a scene half drawn.
    if (caches_->missedRaster && shownValid_) {
        constexpr Uint64 kLongestHoldMs = 250;
        Uint64 now = SDL_GetTicks64();
        if (caches_->holdingSince == 0) caches_->holdingSince = now;
        if (now - caches_->holdingSince < kLongestHoldMs) return false;
    } else {
        caches_->holdingSince = 0;
    }
    if (shownValid_ && current_ == shown_) return false;
    // The software renderer draws into the window's own pixels, which keep the frame shown:
    // a small change (a blinking button, a drifting star) redraws and shows only its part
    // of the screen.
    std::vector<SDL_Rect>& areas = lastDrawnAreas_;
    int64_t changed = 0;
    size_t firstChanged = 0;
    std::vector<Change>& changes = changes_;
    bool comparable =
        shownValid_ && ChangedAreas(current_, shown_, areas, &lastChangeAmbient_, &firstChanged, &changes);
    if (!comparable) lastChangeAmbient_ = false;
    // A place of the backdrop stays true while none of the draws it holds changes there.
    if (!comparable) {
        backdropPlaces_.clear();
    } else {
        std::erase_if(backdropPlaces_, [&](const BackdropPlace& p) {
            for (const Change& c : changes)
                if (c.index < p.end && (c.shifts || SDL_HasIntersection(&c.rect, &p.rect))) return true;
            return false;
        });
    }
    bool partial = software_ && comparable;
    for (const SDL_Rect& r : areas) changed += Area(r);
    partial = partial && changed * 3 < static_cast<int64_t>(current_.width) * current_.height;
    if (partial && areas.empty()) {
        // Only draws wholly off screen changed.
        shown_ = current_;
        lastDrawnArea_ = {};
        return false;
    }
    // Motion over a still picture changes the same few draws every frame (a turning light,
    // a panel growing over the dimmed board): what lies under them there is drawn once into
    // a backdrop, and each frame, whole or in part, starts from a copy of it.
    std::vector<std::pair<SDL_Rect, size_t>> drawn;  // each place drawn, and its first change
    auto draw = [&](const SDL_Rect& r) {
        size_t first = current_.cmds.size();
        for (const Change& c : changes)
            if (c.index < first && SDL_HasIntersection(&c.rect, &r)) first = c.index;
        if (!comparable) first = 0;
        const BackdropPlace* under = software_ && comparable ? BackdropFor(r, first) : nullptr;
        if (under) {
            Play(current_, &r, under->end, SIZE_MAX, backdrop_);
        } else if (r.w == current_.width && r.h == current_.height) {
            Play(current_);
        } else {
            Play(current_, &r);
        }
        drawn.push_back({r, first});
    };
    if (partial) {
        for (const SDL_Rect& r : areas) draw(r);
        lastDrawnArea_ = BoxAround(areas);
    } else {
        lastDrawnArea_ = SDL_Rect{0, 0, current_.width, current_.height};
        areas.assign(1, lastDrawnArea_);
        draw(lastDrawnArea_);
    }
    lastPlaces_.swap(drawn);
    if (partial && window_) {
        // Only the changed pixels go to the screen: the copy to the display is most of
        // what a software frame costs.
        SDL_RenderFlush(renderer_);
        SDL_UpdateWindowSurfaceRects(window_, areas.data(), static_cast<int>(areas.size()));
    } else {
        Present();
    }
    shown_ = current_;
    shownValid_ = true;
    return true;
}

// Plays the recorded list again after culling, without looking at the scene. The commands hold
// plain texture pointers, so the caches must not have been cleared or trimmed since it was
// recorded.
void Renderer::ReplayLastFrame() { Play(current_); }

const Renderer::BackdropPlace* Renderer::BackdropFor(const SDL_Rect& r, size_t first) {
    // The backdrop's pixels are the newest place's wherever places overlap.
    const BackdropPlace* found = nullptr;
    for (auto it = backdropPlaces_.rbegin(); it != backdropPlaces_.rend(); ++it) {
        if (!SDL_HasIntersection(&it->rect, &r)) continue;
        if (Contains(it->rect, r) && it->end <= first) found = &*it;
        break;
    }
    // A place that changed in the last frame too, above the same draws, is worth drawing
    // once when that holds more draws than what there is.
    size_t end = first;
    SDL_Rect place = r;
    bool steady = false;
    for (const auto& [last, lastFirst] : lastPlaces_)
        if (SDL_HasIntersection(&last, &r)) {
            steady = true;
            end = std::min(end, lastFirst);
            SDL_UnionRect(&place, &last, &place);
        }
    if (steady && end > 0 && (!found || end > found->end)) {
        // A little room around it, for motion that grows and shrinks (a squash, a pulse).
        constexpr int kRoom = 8;
        SDL_Rect screen{0, 0, current_.width, current_.height};
        place = {place.x - kRoom, place.y - kRoom, place.w + 2 * kRoom, place.h + 2 * kRoom};
        if (SDL_IntersectRect(&place, &screen, &place) && DrawBackdrop(place, end)) found = &backdropPlaces_.back();
    }
    if (found) backdropUsed_ = frame_;
    return found;
}

bool Renderer::DrawBackdrop(const SDL_Rect& place, size_t end) {
    int w = current_.width, h = current_.height;
    if (backdrop_ && (backdropW_ != w || backdropH_ != h)) DropBackdrop();
    if (!backdrop_) {
        // In the target's own format, so its pixels are the ones the target would get and
        // copying them back is a plain copy.
        Uint32 format = SDL_PIXELFORMAT_ARGB8888;
        if (window_)
            if (SDL_Surface* surface = SDL_GetWindowSurface(window_)) format = surface->format->format;
        backdrop_ = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_TARGET, w, h);
        if (!backdrop_) return false;
        backdropW_ = w;
        backdropH_ = h;
    }
    if (SDL_SetRenderTarget(renderer_, backdrop_) != 0) return false;
    Play(current_, &place, 0, end);
    SDL_SetRenderTarget(renderer_, nullptr);
    // The places it lies wholly over are gone; those it covers in part keep the rest.
    std::erase_if(backdropPlaces_, [&](const BackdropPlace& p) { return Contains(place, p.rect); });
    constexpr size_t kPlaces = 16;
    if (backdropPlaces_.size() >= kPlaces) backdropPlaces_.erase(backdropPlaces_.begin());
    backdropPlaces_.push_back({place, end});
    return true;
}

void Renderer::DropBackdrop() {
    if (backdrop_) SDL_DestroyTexture(backdrop_);
    backdrop_ = nullptr;
    backdropPlaces_.clear();
}

// Does nothing offscreen, where the drawing already lands in target_.
void Renderer::Present() {
    if (window_) SDL_RenderPresent(renderer_);
}

void Renderer::DrawObject(GameObject* go, const Affine2D& parentMatrix) {
    if (!go->activeSelf() || go->IsDestroyed()) return;
    // Every draw of an ambient object's subtree is marked as background motion.
    struct MarkAmbient {
        std::vector<Cmd>* cmds;
        size_t first;
        ~MarkAmbient() {
            if (cmds)
                for (size_t i = first; i < cmds->size(); i++) (*cmds)[i].ambient = true;
        }
    } mark{go->ambient() ? &current_.cmds : nullptr, current_.cmds.size()};
    Transform* t = go->transform();
    Affine2D m = parentMatrix * t->LocalMatrix();

    // The object's drawables say what they draw: a flag on the component, no cast.
    auto drawable = [](const std::unique_ptr<Component>& c) -> const Drawable* {
        if (!c->drawable() || c->IsDestroyed()) return nullptr;
        auto* d = static_cast<const Drawable*>(c.get());
        return d->enabled() ? d : nullptr;
    };
    DrawContext context(*this);
    for (const auto& c : go->components())
        if (const Drawable* d = drawable(c); d && !d->PrepareDraw(context)) {
            if (context.clipped_) PopClip();
            return;  // nothing below can show
        }
    for (const auto& c : go->components())
        if (const Drawable* d = drawable(c)) d->Draw(context, m);

    for (const auto& child : go->children()) DrawObject(child.get(), m);
    if (context.clipped_) PopClip();
}

// ---- the primitives a drawable draws with ---------------------------------------------

bool DrawContext::ClipTo(const Rect& screenRect) {
    if (clipped_) return true;
    if (!renderer_.PushClip(screenRect)) return false;
    clipped_ = true;
    return true;
}

void DrawContext::DrawSprite(const std::shared_ptr<Sprite>& sprite, const Affine2D& m, const Rect& r, Color color) {
    renderer_.DrawImage(sprite, m, r, color);
}

void DrawContext::DrawSliced(const std::shared_ptr<Sprite>& sprite, const Affine2D& m, const Rect& r, Color color,
                             bool fillCenter) {
    renderer_.DrawSliced(sprite, m, r, color, fillCenter);
}

void DrawContext::DrawFilled(const std::shared_ptr<Sprite>& sprite, const Affine2D& m, const Rect& r, Color color,
                             const FillShape& fill) {
    renderer_.DrawFilled(sprite, m, r, color, fill);
}

void DrawContext::DrawText(const TextBlock& text, const Affine2D& m, Color color, const OutlineStyle* outline) {
    renderer_.DrawText(text, m, color, outline);
}

bool DrawContext::BeginSquares(const std::shared_ptr<Sprite>& sprite, float biggestSide, const Affine2D& m) {
    return renderer_.BeginParticles(sprite, biggestSide, m);
}

void DrawContext::AddSquare(Vector2 centre, float side, float degrees, Color color) {
    renderer_.AddParticle(centre, side, degrees, color);
}

void DrawContext::EndSquares() { renderer_.EndParticles(); }

// ---- clipping -------------------------------------------------------------------------

bool Renderer::PushClip(const Rect& r) {
    // Turns a screen rect with y up into output pixels with y down, rounding outward. The
    // tolerance stops float noise from adding a pixel: a left edge at 9.9995 gives 10 and not 9,
    // and a right edge at 20.0004 gives 20 and not 21.
    int x0 = static_cast<int>(std::floor(r.xMin() * kx_ + 1e-3f));
    int x1 = static_cast<int>(std::ceil(r.xMax() * kx_ - 1e-3f));
    int y0 = static_cast<int>(std::floor(outH_ - r.yMax() * ky_ + 1e-3f));
    int y1 = static_cast<int>(std::ceil(outH_ - r.yMin() * ky_ - 1e-3f));
    // Cutting against the enclosing clip means the top of the stack is already the full clip, so
    // Push and FillRect need to look at no other entry.
    if (!clipStack_.empty()) {
        const SDL_Rect& p = clipStack_.back();
        x0 = std::max(x0, p.x);
        y0 = std::max(y0, p.y);
        x1 = std::min(x1, p.x + p.w);
        y1 = std::min(y1, p.y + p.h);
    }
    if (x1 <= x0 || y1 <= y0) return false;
    clipStack_.push_back({x0, y0, x1 - x0, y1 - y0});
    return true;
}

void Renderer::PopClip() { clipStack_.pop_back(); }

// ---- primitives -----------------------------------------------------------------------

void Renderer::PushVertex(const Affine2D& m, Vector2 local, SDL_Color color, Vector2 uv) {
    Vector2 p = m.Apply(local);
    vertices_.push_back({{p.x, p.y}, color, {uv.x, uv.y}});
}

// Appends a command carrying the current clip. The reference points into the command vector and is
// good only until the next Push, which may move it, so callers fill it in at once.
Renderer::Cmd& Renderer::Push(Cmd::Op op) {
    Cmd& c = current_.cmds.emplace_back();
    c.op = op;
    if (!clipStack_.empty()) {
        c.clipped = true;
        c.clip = clipStack_.back();
    }
    return c;
}

namespace {

// A point of a clipped triangle: the vertex interpolated along an edge.
SDL_Vertex Lerp(const SDL_Vertex& a, const SDL_Vertex& b, float t) {
    // Colour channels are blended as floats and rounded: from 100 to 200 at t 0.25 gives 125.
    auto mix = [t](Uint8 x, Uint8 y) {
        return static_cast<Uint8>(std::lround(static_cast<float>(x) + (static_cast<float>(y) - x) * t));
    };
    return {{a.position.x + (b.position.x - a.position.x) * t, a.position.y + (b.position.y - a.position.y) * t},
            {mix(a.color.r, b.color.r), mix(a.color.g, b.color.g), mix(a.color.b, b.color.b), mix(a.color.a, b.color.a)},
            {a.tex_coord.x + (b.tex_coord.x - a.tex_coord.x) * t, a.tex_coord.y + (b.tex_coord.y - a.tex_coord.y) * t}};
}

// Cuts a triangle to the rectangle [x0, x1] x [y0, y1] (at most seven corners).
std::vector<SDL_Vertex> ClipTriangle(const SDL_Vertex (&tri)[3], float x0, float y0, float x1, float y1) {
    std::vector<SDL_Vertex> poly(tri, tri + 3), next;
    // Cuts the polygon along one side. Walking the edges, it keeps each inside corner and adds the
    // crossing point where an edge changes side. The crossing is computed only for such edges, so
    // their end positions differ and the division in `along` is not by zero. An empty polygon
    // stays empty through the later cuts.
    auto cut = [&](auto inside, auto at) {
        next.clear();
        for (size_t i = 0; i < poly.size(); i++) {
            const SDL_Vertex& a = poly[i];
            const SDL_Vertex& b = poly[(i + 1) % poly.size()];
            bool ina = inside(a), inb = inside(b);
            if (ina) next.push_back(a);
            if (ina != inb) next.push_back(Lerp(a, b, at(a, b)));
        }
        poly.swap(next);
    };
    // The share of the edge at which it crosses: from -5 to 15 with the side at -1 it is 4 / 20,
    // or 0.2.
    auto along = [](float pa, float pb, float edge) { return (edge - pa) / (pb - pa); };
    cut([&](const SDL_Vertex& v) { return v.position.x >= x0; },
        [&](const SDL_Vertex& a, const SDL_Vertex& b) { return along(a.position.x, b.position.x, x0); });
    cut([&](const SDL_Vertex& v) { return v.position.x <= x1; },
        [&](const SDL_Vertex& a, const SDL_Vertex& b) { return along(a.position.x, b.position.x, x1); });
    cut([&](const SDL_Vertex& v) { return v.position.y >= y0; },
        [&](const SDL_Vertex& a, const SDL_Vertex& b) { return along(a.position.y, b.position.y, y0); });
    cut([&](const SDL_Vertex& v) { return v.position.y <= y1; },
        [&](const SDL_Vertex& a, const SDL_Vertex& b) { return along(a.position.y, b.position.y, y1); });
    return poly;
}

}  // namespace

// Triangles are cut to the target before they reach SDL: its software rasterizer misdraws
// or even crashes on triangles reaching far outside the target (a big turned sprite, mostly
// off screen). What is cut away could not be seen anyway.
void Renderer::ClipGeometryToTarget() {
    // One pixel beyond the target, so the new edges made by the cut fall outside what can be seen.
    const float margin = 1.0f;
    float x0 = -margin, y0 = -margin;
    float x1 = static_cast<float>(current_.width) + margin, y1 = static_cast<float>(current_.height) + margin;
    auto inside = [&](const SDL_Vertex& v) {
        return v.position.x >= x0 && v.position.x <= x1 && v.position.y >= y0 && v.position.y <= y1;
    };
    // The common case leaves the batch as it is, with its shared vertices.
    if (std::all_of(vertices_.begin(), vertices_.end(), inside)) return;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    for (size_t i = 0; i + 2 < indices_.size(); i += 3) {
        const SDL_Vertex tri[3] = {vertices_[static_cast<size_t>(indices_[i])],
                                   vertices_[static_cast<size_t>(indices_[i + 1])],
                                   vertices_[static_cast<size_t>(indices_[i + 2])]};
        // Triangles no longer share vertices in the rebuilt batch: each brings its own, and its
        // indices start from here.
        auto first = static_cast<int>(vertices.size());
        if (inside(tri[0]) && inside(tri[1]) && inside(tri[2])) {
            vertices.insert(vertices.end(), tri, tri + 3);
            indices.insert(indices.end(), {first, first + 1, first + 2});
            continue;
        }
        std::vector<SDL_Vertex> poly = ClipTriangle(tri, x0, y0, x1, y1);
        // A triangle wholly outside ends up with no corners. If that happens to all of them the
        // batch is empty, and FlushGeometry records nothing.
        if (poly.size() < 3) continue;
        vertices.insert(vertices.end(), poly.begin(), poly.end());
        // Splits the polygon into a fan around its first corner, so five corners give three
        // triangles.
        for (int k = 1; k + 1 < static_cast<int>(poly.size()); k++)
            indices.insert(indices.end(), {first, first + k, first + k + 1});
    }
    vertices_.swap(vertices);
    indices_.swap(indices);
}

// Turns the scratch batch in vertices_ and indices_ into one geometry command and empties it for
// the next user. Without a texture the triangles show just their vertex colours. Indices are
// copied unchanged, counting from the command's first vertex.
void Renderer::FlushGeometry(const RenderTexture* texture) {
    if (!indices_.empty()) ClipGeometryToTarget();
    // Tested again because the cut may have removed everything. The vertices must go too, or they
    // would end up in the next batch.
    if (indices_.empty()) {
        vertices_.clear();
        return;
    }
    Cmd& c = Push(Cmd::Op::Geometry);
    if (texture) {
        c.texture = texture->texture;
        c.serial = texture->serial;
    }
    c.firstVertex = static_cast<int>(current_.vertices.size());
    c.vertexCount = static_cast<int>(vertices_.size());
    c.firstIndex = static_cast<int>(current_.indices.size());
    c.indexCount = static_cast<int>(indices_.size());
    current_.vertices.insert(current_.vertices.end(), vertices_.begin(), vertices_.end());
    current_.indices.insert(current_.indices.end(), indices_.begin(), indices_.end());
    vertices_.clear();
    indices_.clear();
}

// Draws a local rect with part of a texture, or in a plain colour when there is none. Upright
// rects become fills or copies on whole pixels, which are cheaper and can take part in occlusion;
// anything turned or mirrored becomes two triangles. The uv rect runs from the top of the texture
// down, opposite to local y.
void Renderer::DrawQuad(const RenderTexture* texture, const Affine2D& m, Rect r, Rect uv, Color color) {
    SDL_Color c = ToSdl(color);
    if (c.a == 0) return;
    if (Upright(m)) {
        SDL_Rect dst = Snap(m, r);
        if (dst.w <= 0 || dst.h <= 0) return;
        if (!texture) {
            FillRect(dst, c);
            return;
        }
        int texW = texture->w, texH = texture->h;
        // Rounds the edges to whole texels: u from 0.25 to 0.75 of a 64-texel width gives 16 to
        // 48. A piece thinner than that rounding allows is not drawn.
        int sx0 = static_cast<int>(std::lround(uv.x * texW)), sy0 = static_cast<int>(std::lround(uv.y * texH));
        int sx1 = static_cast<int>(std::lround(uv.xMax() * texW));
        int sy1 = static_cast<int>(std::lround(uv.yMax() * texH));
        SDL_Rect src{sx0, sy0, sx1 - sx0, sy1 - sy0};
        if (src.w <= 0 || src.h <= 0) return;
        Cmd& k = Push(Cmd::Op::Copy);
        k.dst = dst;
        k.src = src;
        k.color = c;
        k.texture = texture->texture;
        k.serial = texture->serial;
        // Both the tint and the source texels must be opaque. This flag lets Play skip blending
        // and lets Cull drop what lies beneath, so a wrong yes would leave visible holes.
        k.opaque = c.a == 255 && texture->Opaque(src);
        return;
    }
    vertices_.clear();
    indices_.clear();
    // Corners go round from the top left, pairing local yMax with the smaller v because the two
    // axes point opposite ways. The two triangles share the diagonal from corner 0 to corner 2.
    PushVertex(m, {r.xMin(), r.yMax()}, c, {uv.xMin(), uv.yMin()});
    PushVertex(m, {r.xMax(), r.yMax()}, c, {uv.xMax(), uv.yMin()});
    PushVertex(m, {r.xMax(), r.yMin()}, c, {uv.xMax(), uv.yMax()});
    PushVertex(m, {r.xMin(), r.yMin()}, c, {uv.xMin(), uv.yMax()});
    for (int i : {0, 1, 2, 0, 2, 3}) indices_.push_back(i);
    FlushGeometry(texture);
}

// Records a solid rect, cut first to the innermost clip, or to the output when there is none.
// Nothing is recorded when they do not meet.
void Renderer::FillRect(const SDL_Rect& rect, SDL_Color c) {
    SDL_Rect bounds = clipStack_.empty() ? SDL_Rect{0, 0, current_.width, current_.height} : clipStack_.back();
    SDL_Rect dst;
    if (!SDL_IntersectRect(&rect, &bounds, &dst)) return;
    Cmd& k = Push(Cmd::Op::Fill);
    k.dst = dst;
    k.color = c;
    k.opaque = c.a == 255;
}

void Renderer::PlayFill(const Cmd& k) {
    const SDL_Rect& dst = k.dst;
    SDL_Color c = k.color;
    if (c.a == 255) {
        // Opaque needs no blending, and unblended fills are many times faster in software.
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
        SDL_RenderFillRect(renderer_, &dst);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        return;
    }
    // Low bands: a screen-wide one per colour and width stays small.
    constexpr int kBand = 16;
    if (software_ && dst.w <= 4096) {
        // SDL's software renderer blends a 1:1 texture copy about twice as fast as a blended
        // fill, so translucent rects (dimming masks) are drawn as bands of a coloured texture.
        if (SDL_Texture* band = SolidBand(c, dst.w, kBand)) {
            for (int y = dst.y; y < dst.y + dst.h; y += kBand) {
                int h = std::min(kBand, dst.y + dst.h - y);
                SDL_Rect src{0, 0, dst.w, h};
                SDL_Rect d{dst.x, y, dst.w, h};
                SDL_RenderCopy(renderer_, band, &src, &d);
            }
            return;
        }
    }
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_RenderFillRect(renderer_, &dst);
}

// Finds or makes a texture of one colour for PlayFill. It lives in the sprite cache and counts
// towards that budget; spriteId stays 0 and the colour and size complete the check. One 1080
// pixels wide and 64 high takes 276,480 bytes. Null on failure, upon which PlayFill uses an
// ordinary blended fill.
SDL_Texture* Renderer::SolidBand(SDL_Color c, int w, int h) {
    uint32_t packed = (uint32_t{c.a} << 24) | (uint32_t{c.r} << 16) | (uint32_t{c.g} << 8) | c.b;
    uint64_t hash = Mix(Mix(Mix(0x534Fu, packed), static_cast<uint64_t>(w)), static_cast<uint64_t>(h));
    if (TextureEntry* e = caches_->sprites.Find(hash, frame_)) {
        if (e->spriteId == 0 && e->color == packed && e->tex.w == w && e->tex.h == h) return e->tex.texture;
        caches_->sprites.Erase(hash);
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return nullptr;
    SDL_FillRect(surface, nullptr, packed);
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
    SDL_FreeSurface(surface);
    if (!texture) return nullptr;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    TextureEntry e;
    e.hash = hash;
    e.tex.texture = texture;
    e.tex.w = w;
    e.tex.h = h;
    e.bytes = static_cast<size_t>(w) * h * 4;
    e.color = packed;
    return caches_->sprites.Insert(std::move(e), frame_).tex.texture;
}

// ---- sprites --------------------------------------------------------------------------

namespace {

// A sprite's texture for the cache: keyed by the size asked for (pxW x pxH, which is what
// the hash stands for) and the turn (0 upright).
TextureEntry SpriteEntry(uint64_t hash, SDL_Texture* texture, int w, int h, const Sprite& sprite, int pxW, int pxH,
                         uint32_t turn) {
    // Stores the requested width and height in pixelSize and style, and the turn in color, since
    // sprites have no other use for those fields. Lookups must compare the same fields. The size
    // in tex is the real one and may differ from the requested one.
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    TextureEntry e;
    e.hash = hash;
    e.tex.texture = texture;
    e.tex.w = w;
    e.tex.h = h;
    e.bytes = static_cast<size_t>(w) * h * 4;
    e.spriteId = sprite.id();
    e.pixelSize = pxW;
    e.style = pxH;
    e.color = turn;
    return e;
}

}  // namespace

const RenderTexture* Renderer::SpriteTexture(const std::shared_ptr<Sprite>& sprite, int pxW, int pxH) {
    // Huge zooms are drawn scaled up from a bounded raster rather than eating memory.
    int limit = std::min(Sprite::kMaxSide, std::max(256, 2 * std::max(width(), height())));
    if (float share = sprite->rasterScale(); share < 1) {
        pxW = static_cast<int>(std::lround(static_cast<float>(pxW) * share));
        pxH = static_cast<int>(std::lround(static_cast<float>(pxH) * share));
    }
    pxW = std::clamp(pxW, 1, limit);
    pxH = std::clamp(pxH, 1, limit);
    uint64_t hash =
        Mix(Mix(Mix(0x5350u, sprite->id()), static_cast<uint64_t>(pxW)), static_cast<uint64_t>(pxH));
    if (TextureEntry* e = caches_->sprites.Find(hash, frame_)) {
        if (e->spriteId == sprite->id() && e->pixelSize == pxW && e->style == pxH && e->color == 0) return &e->tex;
        caches_->sprites.Erase(hash);
    }
    caches_->rasters.SetFrame(frame_);
    // A small raster costs less than a trip to the workers and a frame's delay (a button's
    // pop-in, a sparkle): a window's frame makes a few of those itself, within a bound.
    constexpr int kInlinePixels = 128 * 128;
    constexpr double kInlineMsPerFrame = 1.0;
    bool now = caches_->waitForRasters;
    Uint64 started = 0;
    if (!now && pxW * pxH <= kInlinePixels && caches_->inlineMs < kInlineMsPerFrame &&
        !caches_->rasters.Has(hash)) {
        now = true;
        started = SDL_GetPerformanceCounter();
    }
    // At a new size (a window resized, a zoom), the raster at the size before stands in,
    // stretched, until the new one is ready; while one size is being made no other is asked
    // for, so a tween through many sizes rasterizes a few of them, not one a frame.
    const RenderTexture* standIn = nullptr;
    if (!caches_->waitForRasters) {
        if (auto it = caches_->lastRaster.find(sprite->id()); it != caches_->lastRaster.end()) {
            TextureEntry* e = caches_->sprites.Find(it->second, frame_);
            if (e && e->spriteId == sprite->id() && e->color == 0)
                standIn = &e->tex;
            else
                caches_->lastRaster.erase(it);
        }
    }
    if (standIn && !now && !caches_->rasters.Has(hash) && caches_->rasters.Making(sprite->id())) {
        caches_->standIn = true;
        return standIn;
    }
    std::optional<SpriteRasters::Raster> raster =
        caches_->rasters.Take(hash, sprite, pxW, pxH, now, now || UploadAllowed());
    if (started)
        caches_->inlineMs += static_cast<double>(SDL_GetPerformanceCounter() - started) * 1000.0 /
                             static_cast<double>(SDL_GetPerformanceFrequency());
    if (!raster) {
        if (standIn) {
            caches_->standIn = true;
            return standIn;
        }
        caches_->missedRaster = true;
        return nullptr;
    }
    return RasterTexture(std::move(*raster), hash, *sprite, pxW, pxH, 0);
}

// A window's frame makes textures of at most a few megabytes of finished rasters (the copy
// costs about half a millisecond a megabyte in software); the rest wait for the next frame.
bool Renderer::UploadAllowed() const {
    constexpr size_t kUploadBytesPerFrame = size_t{4} << 20;
    return caches_->waitForRasters || caches_->uploadedBytes < kUploadBytesPerFrame;
}

const RenderTexture* Renderer::RasterTexture(SpriteRasters::Raster raster, uint64_t hash, const Sprite& sprite, int pxW,
                                             int pxH, uint32_t turn) {
    SDL_Surface* surface = raster.surface.get();
    if (!surface) return nullptr;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
    if (!texture) {
        Log::Warningf("renderer: cannot make a texture for sprite ", sprite.name(), ": ", SDL_GetError());
        return nullptr;
    }
    TextureEntry e = SpriteEntry(hash, texture, surface->w, surface->h, sprite, pxW, pxH, turn);
    caches_->uploadedBytes += e.bytes;
    if (turn == 0) caches_->lastRaster[sprite.id()] = hash;
    e.tex.cellsX = raster.cellsX;
    e.tex.opaqueCells = std::move(raster.opaqueCells);
    return &caches_->sprites.Insert(std::move(e), frame_).tex;
}

// Raster size for a local rect: exactly its pixels when drawn upright at the canvas scale,
// otherwise a quantized size (the draw scales it).
static bool ExactRaster(const Affine2D& m, const Affine2D& screen) {
    // True when the matrix is upright and its scale matches the canvas scale within a thousandth,
    // meaning that nothing on the way down to the object scales it.
    if (!Upright(m)) return false;
    float sx = screen.a, sy = -screen.d;
    return std::fabs(m.a - sx) <= 1e-3f * sx && std::fabs(-m.d - sy) <= 1e-3f * sy;
}

// The raster side for `native` units drawn at `pixelsPerUnit`, where the canvas alone
// would draw them at `restPerUnit`: scaled or squashed below a zoom of 5/4, the size at
// rest, so scale tweens (pop-ins, squashes, pulses) draw one raster scaled instead of
// making one per size step; a real zoom gets a quantized bigger one.
static int ScaledRasterSide(float native, float pixelsPerUnit, float restPerUnit) {
    // For 100 units at 1 pixel per unit, a pulse up to 1.2 keeps the 100-pixel raster, while a
    // zoom of 1.5 asks for 150 and gets 160.
    if (pixelsPerUnit > restPerUnit * 1.25f) return QuantizeRasterSize(native * pixelsPerUnit);
    return std::max(1, static_cast<int>(std::lround(native * restPerUnit)));
}

// The raster size of a whole sprite drawn into the local rect `r` under `m`.
static void RasterSizeFor(const Affine2D& m, const Rect& r, const Affine2D& screen, int& w, int& h) {
    // Snap is used here just as in DrawQuad, so raster and destination have the same size and the
    // copy needs no scaling. The result can be 0 for a rect thinner than a pixel, which callers
    // must check.
    if (ExactRaster(m, screen)) {
        SDL_Rect d = Snap(m, r);
        w = d.w;
        h = d.h;
    } else {
        w = ScaledRasterSide(r.width, ColumnLength(m.a, m.b), screen.a);
        h = ScaledRasterSide(r.height, ColumnLength(m.c, m.d), -screen.d);
    }
}

void Renderer::DrawImage(const std::shared_ptr<Sprite>& sprite, const Affine2D& m, Rect r, Color color) {
    if (!(r.width > 0) || !(r.height > 0)) return;
    if (!sprite) {
        DrawQuad(nullptr, m, r, {0, 0, 1, 1}, color);
        return;
    }
    if (sprite->rotationalSymmetry() > 0 && !Upright(m) && DrawTurned(sprite, m, r, color)) return;
    int w, h;
    RasterSizeFor(m, r, screen_, w, h);
    if (w <= 0 || h <= 0) return;
    if (const RenderTexture* tex = SpriteTexture(sprite, w, h)) DrawQuad(tex, m, r, {0, 0, 1, 1}, color);
}

// A spinning symmetric sprite (light rays): an upright copy of a turned texture, kept per
// step of the turn, instead of a textured triangle pair every frame, which the software
// renderer fills many times slower than it copies.
bool Renderer::DrawTurned(const std::shared_ptr<Sprite>& sprite, const Affine2D& m, Rect r, Color color) {
    // Only a turn with an even scale: screen x column (s cos, -s sin), y column (-s sin, -s cos).
    float s = ColumnLength(m.a, m.b);
    float eps = 1e-3f * s;
    if (!(s > 0) || std::fabs(m.a + m.d) > eps || std::fabs(m.b - m.c) > eps) return false;
    float period = sprite->rotationalSymmetry();
    float degrees = std::atan2(-m.b, m.a) * Mathf::Rad2Deg;
    int steps = std::max(1, static_cast<int>(std::lround(period / kRotationStep)));
    float step = period / steps;
    float turn = std::fmod(degrees, period);
    if (turn < 0) turn += period;
    int index = static_cast<int>(std::lround(turn / step)) % steps;

    int w = ScaledRasterSide(r.width, s, screen_.a);
    int h = ScaledRasterSide(r.height, s, -screen_.d);
    if (w <= 0 || h <= 0) return true;
    const RenderTexture* tex = TurnedSpriteTexture(sprite, w, h, index * step);
    if (!tex) return false;
    Vector2 centre = m.Apply(r.center());
    float dw = r.width * s, dh = r.height * s;
    SDL_Rect dst{static_cast<int>(std::lround(centre.x - dw / 2)), static_cast<int>(std::lround(centre.y - dh / 2)),
                 static_cast<int>(std::lround(dw)), static_cast<int>(std::lround(dh))};
    SDL_Color c = ToSdl(color);
    if (dst.w <= 0 || dst.h <= 0 || c.a == 0) return true;
    Cmd& k = Push(Cmd::Op::Copy);
    k.dst = dst;
    k.src = {0, 0, tex->w, tex->h};
    k.color = c;
    k.texture = tex->texture;
    k.serial = tex->serial;
    return true;
}

const RenderTexture* Renderer::TurnedSpriteTexture(const std::shared_ptr<Sprite>& sprite, int pxW, int pxH,
                                                   float degrees) {
    // Keyed like the upright raster, with the turn in hundredths of a degree (never 0).
    auto turn = static_cast<uint32_t>(std::lround(degrees * 100)) + 1;
    uint64_t hash = Mix(Mix(Mix(Mix(0x5455u, sprite->id()), static_cast<uint64_t>(pxW)), static_cast<uint64_t>(pxH)),
                        turn);
    if (TextureEntry* e = caches_->sprites.Find(hash, frame_)) {
        if (e->spriteId == sprite->id() && e->pixelSize == pxW && e->style == pxH && e->color == turn) return &e->tex;
        caches_->sprites.Erase(hash);
    }
    // Every turn of the sprite at this size is made at once, off the frame, starting from
    // this one; until it is ready the upright raster (the copy at 0 degrees) stands in.
    float period = sprite->rotationalSymmetry();
    int steps = period > 0 ? std::max(1, static_cast<int>(std::lround(period / kRotationStep))) : 1;
    float step = period > 0 ? period / steps : 0;
    std::vector<SpriteRasters::Turn>& set = caches_->turns;
    set.assign(1, {hash, degrees});
    int first = step > 0 ? static_cast<int>(std::lround(degrees / step)) : 0;
    for (int i = 1; i < steps; i++) {
        float d = static_cast<float>((first + i) % steps) * step;
        auto t = static_cast<uint32_t>(std::lround(d * 100)) + 1;
        uint64_t key = Mix(Mix(Mix(Mix(0x5455u, sprite->id()), static_cast<uint64_t>(pxW)), static_cast<uint64_t>(pxH)), t);
        if (!caches_->sprites.Contains(key)) set.push_back({key, d});  // not made again
    }
    caches_->rasters.SetFrame(frame_);
    std::optional<SpriteRasters::Raster> raster =
        caches_->rasters.TakeTurned(sprite, pxW, pxH, set, caches_->waitForRasters, UploadAllowed());
    // The other turns become textures as soon as they are made, within the frame's upload
    // bound: the light turns through all of them within a third of a second anyway, and a
    // finished raster kept waiting is memory held twice.
    if (!caches_->waitForRasters) {
        for (size_t i = 1; i < set.size() && UploadAllowed(); i++) {
            std::optional<SpriteRasters::Raster> other = caches_->rasters.TakeIfDone(set[i].key);
            if (!other) continue;
            auto t = static_cast<uint32_t>(std::lround(set[i].degrees * 100)) + 1;
            RasterTexture(std::move(*other), set[i].key, *sprite, pxW, pxH, t);
        }
    }
    if (!raster) return SpriteTexture(sprite, pxW, pxH);
    return RasterTexture(std::move(*raster), hash, *sprite, pxW, pxH, turn);
}

void Renderer::DrawSliced(const std::shared_ptr<Sprite>& source, const Affine2D& m, Rect r, Color color,
                          bool fillCenter) {
    if (!(r.width > 0) || !(r.height > 0)) return;
    if (!source || source->border().IsZero()) {
        DrawImage(source, m, r, color);
        return;
    }
    const Sprite& sprite = *source;
    SpriteBorder b = sprite.border();
    float sw = static_cast<float>(sprite.width()), sh = static_cast<float>(sprite.height());
    if (sw <= 0 || sh <= 0) return;
    // Borders keep their size unless the rect is too small for both, then shrink together.
    float fx = (b.left + b.right > r.width && b.left + b.right > 0) ? r.width / (b.left + b.right) : 1.0f;
    float fy = (b.bottom + b.top > r.height && b.bottom + b.top > 0) ? r.height / (b.bottom + b.top) : 1.0f;
    float ppuX = ColumnLength(m.a, m.b) * fx, ppuY = ColumnLength(m.c, m.d) * fy;
    int w, h;
    if (ExactRaster(m, screen_)) {
        w = std::max(1, static_cast<int>(std::lround(sw * ppuX)));
        h = std::max(1, static_cast<int>(std::lround(sh * ppuY)));
    } else {
        w = ScaledRasterSide(sw, ppuX, screen_.a * fx);
        h = ScaledRasterSide(sh, ppuY, -screen_.d * fy);
    }
    const RenderTexture* tex = SpriteTexture(source, w, h);
    if (!tex) return;
    float xs[4] = {r.xMin(), r.xMin() + b.left * fx, r.xMax() - b.right * fx, r.xMax()};
    float ys[4] = {r.yMin(), r.yMin() + b.bottom * fy, r.yMax() - b.top * fy, r.yMax()};
    float us[4] = {0, b.left / sw, 1 - b.right / sw, 1};
    float vUp[4] = {0, b.bottom / sh, 1 - b.top / sh, 1};
    for (int j = 0; j < 3; j++)
        for (int i = 0; i < 3; i++) {
            if (i == 1 && j == 1 && !fillCenter) continue;
            Rect piece{xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]};
            if (piece.width <= 0 || piece.height <= 0) continue;
            Rect uv{us[i], 1 - vUp[j + 1], us[i + 1] - us[i], vUp[j + 1] - vUp[j]};
            DrawQuad(tex, m, piece, uv, color);
        }
}

namespace {

// The boundary point of the unit square seen from p (inside or on the square) in direction deg.
Vector2 RayToSquare(Vector2 p, float deg) {
    // Finds the nearest side the ray meets and steps that far. From the middle, 0 degrees gives
    // (1, 0.5) and 45 degrees the corner (1, 1). Directions almost parallel to a side skip it,
    // avoiding a huge quotient, and the final clamp removes rounding beyond the square.
    float rad = deg * Mathf::Deg2Rad;
    float dx = std::cos(rad), dy = std::sin(rad);
    constexpr float kEps = 1e-6f;
    float t = std::numeric_limits<float>::infinity();
    if (dx > kEps) t = std::min(t, (1 - p.x) / dx);
    if (dx < -kEps) t = std::min(t, -p.x / dx);
    if (dy > kEps) t = std::min(t, (1 - p.y) / dy);
    if (dy < -kEps) t = std::min(t, -p.y / dy);
    if (!std::isfinite(t)) t = 0;
    Vector2 q{p.x + dx * t, p.y + dy * t};
    return {Mathf::Clamp01(q.x), Mathf::Clamp01(q.y)};
}

}  // namespace

void RadialFan(int fillMethod, int origin, bool clockwise, float amount, std::vector<Vector2>& out) {
    auto method = static_cast<FillMethod>(fillMethod);
    out.clear();
    if (amount <= 0) return;
    Vector2 centre;
    float start, total;
    float turn = clockwise ? -1.0f : 1.0f;  // angles grow anticlockwise (y up)
    origin = ((origin % 4) + 4) % 4;
    switch (method) {
        case FillMethod::Radial90: {
            static constexpr Vector2 kCorner[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
            static constexpr float kInward[4] = {45, 315, 225, 135};
            centre = kCorner[origin];
            total = 90;
            start = kInward[origin] - turn * 45;
            break;
        }
        case FillMethod::Radial180: {
            static constexpr Vector2 kEdge[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
            static constexpr float kInward[4] = {90, 0, 270, 180};
            centre = kEdge[origin];
            total = 180;
            start = kInward[origin] - turn * 90;
            break;
        }
        default: {
            static constexpr float kStart[4] = {270, 0, 90, 180};  // bottom, right, top, left
            centre = {0.5f, 0.5f};
            total = 360;
            start = kStart[origin];
            break;
        }
    }
    float sweep = total * std::min(amount, 1.0f);
    out.push_back(centre);
    out.push_back(RayToSquare(centre, start));
    struct Corner {
        float along;
        Vector2 p;
    };
    Corner corners[4];
    int n = 0;
    for (Vector2 c : {Vector2{0, 0}, Vector2{1, 0}, Vector2{1, 1}, Vector2{0, 1}}) {
        Vector2 d = c - centre;
        if (d.magnitude() < 1e-5f) continue;
        float deg = std::atan2(d.y, d.x) * Mathf::Rad2Deg;
        float along = std::fmod((deg - start) * turn, 360.0f);
        if (along < 0) along += 360;
        if (along > 360 - 1e-3f) along = 0;
        if (along > 1e-3f && along < sweep - 1e-3f) corners[n++] = {along, c};
    }
    for (int i = 1; i < n; i++)  // at most four: insertion sort
        for (int k = i; k > 0 && corners[k].along < corners[k - 1].along; k--)
            std::swap(corners[k], corners[k - 1]);
    for (int i = 0; i < n; i++) out.push_back(corners[i].p);
    out.push_back(RayToSquare(centre, start + turn * sweep));
}

void Renderer::DrawFilled(const std::shared_ptr<Sprite>& sprite, const Affine2D& m, Rect r, Color color,
                          const FillShape& fill) {
    if (!(r.width > 0) || !(r.height > 0)) return;
    float amount = Mathf::Clamp01(fill.amount);
    if (amount <= 0) return;
    const RenderTexture* tex = nullptr;
    if (sprite) {
        int w = 0, h = 0;
        RasterSizeFor(m, r, screen_, w, h);
        if (w <= 0 || h <= 0) return;
        tex = SpriteTexture(sprite, w, h);
        if (!tex) return;
    }
    FillMethod method = fill.method;
    if (method == FillMethod::Horizontal || method == FillMethod::Vertical) {
        bool horizontal = method == FillMethod::Horizontal;
        bool fromFar = fill.origin == 1;  // Right / Top
        float u0 = 0, u1 = 1, v0 = 0, v1 = 1;    // v up
        if (horizontal) {
            if (fromFar)
                u0 = 1 - amount;
            else
                u1 = amount;
        } else {
            if (fromFar)
                v0 = 1 - amount;
            else
                v1 = amount;
        }
        Rect part{r.x + u0 * r.width, r.y + v0 * r.height, (u1 - u0) * r.width, (v1 - v0) * r.height};
        DrawQuad(tex, m, part, {u0, 1 - v1, u1 - u0, v1 - v0}, color);
        return;
    }
    std::vector<Vector2>& fan = caches_->fan;
    RadialFan(static_cast<int>(method), fill.origin, fill.clockwise, amount, fan);
    if (fan.size() < 3) return;
    SDL_Color c = ToSdl(color);
    vertices_.clear();
    indices_.clear();
    for (Vector2 p : fan) PushVertex(m, {r.x + p.x * r.width, r.y + p.y * r.height}, c, {p.x, 1 - p.y});
    for (int i = 1; i + 1 < static_cast<int>(fan.size()); i++) {
        indices_.push_back(0);
        indices_.push_back(i);
        indices_.push_back(i + 1);
    }
    FlushGeometry(tex);
}

// ---- particles ------------------------------------------------------------------------

bool Renderer::BeginParticles(const std::shared_ptr<Sprite>& sprite, float biggest, const Affine2D& m) {
    const RenderTexture* tex = nullptr;
    if (sprite) {
        float scale = std::max(ColumnLength(m.a, m.b), ColumnLength(m.c, m.d));
        int px = QuantizeRasterSize(biggest * scale);
        tex = SpriteTexture(sprite, px, px);
        if (!tex) return false;
    }
    particleTexture_ = tex;
    particleMatrix_ = m;
    vertices_.clear();
    indices_.clear();
    return true;
}

void Renderer::AddParticle(Vector2 centre, float size, float degrees, Color color) {
    SDL_Color c = ToSdl(color);
    if (size <= 0 || c.a == 0) return;
    const Affine2D& m = particleMatrix_;
    float half = size / 2;
    float rad = degrees * Mathf::Deg2Rad;
    Vector2 ex{std::cos(rad) * half, std::sin(rad) * half};
    Vector2 ey{-ex.y, ex.x};
    int base = static_cast<int>(vertices_.size());
    PushVertex(m, centre - ex + ey, c, {0, 0});
    PushVertex(m, centre + ex + ey, c, {1, 0});
    PushVertex(m, centre + ex - ey, c, {1, 1});
    PushVertex(m, centre - ex - ey, c, {0, 1});
    for (int i : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + i);
}

void Renderer::EndParticles() {
    FlushGeometry(particleTexture_);
    particleTexture_ = nullptr;
}

// ---- text -----------------------------------------------------------------------------

const RenderTexture* Renderer::RunTexture(const std::shared_ptr<Font>& font, TTF_Font* ttf, const TextRun& run) {
    // Packs bold and italic into two bits: both together give 3. The run's colour is left out of
    // the key, as the texture is white.
    int style = (run.style.bold ? 1 : 0) | (run.style.italic ? 2 : 0);
    uint64_t hash = Mix(
        Mix(Mix(Mix(0x5458u, reinterpret_cast<uintptr_t>(font.get())), static_cast<uint64_t>(run.pixelSize)),
            static_cast<uint64_t>(style)),
        std::hash<std::string>{}(run.text));
    if (TextureEntry* e = caches_->text.Find(hash, frame_)) {
        // A new font can get the address of a destroyed one. The weak pointer then no longer locks
        // to the font at hand, so the old glyphs are thrown away instead of being shown.
        auto alive = e->fontLife.lock();
        if (alive.get() == font.get() && e->pixelSize == run.pixelSize && e->style == style &&
            e->text == run.text)
            return &e->tex;
        caches_->text.Erase(hash);
    }
    // The style is set on the TTF_Font that runs of this size share, so it must be set again right
    // before each rendering.
    TextLayout::ApplyStyle(ttf, run.style);
    // Drawn white; the colour comes from modulation, so colour tweens reuse the texture.
    SDL_Surface* surface = TTF_RenderUTF8_Blended(ttf, run.text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!surface) return nullptr;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
    TextureEntry e;
    e.hash = hash;
    e.tex.texture = texture;
    e.tex.w = surface->w;
    e.tex.h = surface->h;
    e.bytes = static_cast<size_t>(surface->w) * surface->h * 4;
    // Freed before the texture is checked, so both outcomes release the surface; its size has been
    // copied by then.
    SDL_FreeSurface(surface);
    if (!texture) return nullptr;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    e.font = font.get();
    e.fontLife = font;
    e.pixelSize = run.pixelSize;
    e.style = style;
    e.text = run.text;
    return &caches_->text.Insert(std::move(e), frame_).tex;
}

void Renderer::DrawText(const TextBlock& text, const Affine2D& m, Color color, const OutlineStyle* outline) {
    if (!text.text || text.text->empty()) return;
    std::shared_ptr<Font> font = text.font ? *text.font : nullptr;
    if (!font) {
        if (!caches_->defaultFont) caches_->defaultFont = Font::Default();
        font = caches_->defaultFont;
    }
    if (!font) {
        if (!caches_->warnedNoFont) Log::Error("renderer: no font for text; text is not drawn");
        caches_->warnedNoFont = true;
        return;
    }
    float ppu = ColumnLength(m.c, m.d);
    if (!(ppu > 0)) return;
    const Rect& r = text.rect;

    TextSettings settings = text.settings;
    settings.pixelsPerUnit = ppu;
    CachedLayout& cached = caches_->layouts[text.owner];
    if (cached.font != font.get() || !(cached.settings == settings) || cached.text != *text.text ||
        cached.result.lines.empty()) {
        cached.font = font.get();
        cached.settings = settings;
        cached.text = *text.text;
        Font* f = font.get();
        TextLayout::Layout(
            cached.text, settings, [f](int px) { return f->AtSize(px); }, cached.result);
    }
    cached.lastFrame = frame_;
    const TextLayoutResult& layout = cached.result;

    auto drawPass = [&](Vector2 offset, const Color* flat) {
        for (const TextLine& line : layout.lines)
            for (const TextRun& run : line.runs) {
                if (run.text.find_first_not_of(" \t") == std::string::npos) continue;
                TTF_Font* ttf = font->AtSize(run.pixelSize);
                if (!ttf) continue;
                const RenderTexture* tex = RunTexture(font, ttf, run);
                if (!tex) continue;
                int w = tex->w, h = tex->h;
                float px = line.x + run.x, py = line.top + line.ascent - run.ascent;
                Rect local{r.xMin() + px / ppu + offset.x, r.yMax() - (py + h) / ppu + offset.y, w / ppu,
                           h / ppu};
                Color c;
                if (flat) {
                    c = *flat;
                } else if (run.style.hasColor) {
                    c = run.style.color;
                    c.a *= color.a;
                } else {
                    c = color;
                }
                DrawQuad(tex, m, local, {0, 0, 1, 1}, c);
            }
    };
    if (outline) {
        Color oc = outline->ColorUnder(color);
        if (oc.a > 0)
            for (Vector2 off : outline->Offsets()) drawPass(off, &oc);
    }
    drawPass({0, 0}, nullptr);
}

// ---- pixels ---------------------------------------------------------------------------

SDL_Surface* Renderer::ReadPixels() {
    if (target_) {
        // SDL may hold back draw commands, so they are carried out before the surface is handed
        // over. The surface stays the renderer's: callers must not free it, and the next drawing
        // changes it.
        SDL_RenderFlush(renderer_);
        return target_;
    }
    int w = width(), h = height();
    if (w <= 0 || h <= 0) return nullptr;
    // The readback surface is kept between calls and remade only when the output size changes. The
    // pointer returned is therefore good until such a change.
    if (!readback_ || readback_->w != w || readback_->h != h) {
        if (readback_) SDL_FreeSurface(readback_);
        readback_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!readback_) {
            Log::Errorf("renderer: cannot make a readback surface: ", SDL_GetError());
            return nullptr;
        }
    }
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, readback_->pixels,
                             readback_->pitch) != 0) {
        Log::Errorf("renderer: cannot read the frame: ", SDL_GetError());
        return nullptr;
    }
    return readback_;
}

// Writes the current pixels as a PNG, first to a temporary file beside the target and then by
// renaming it, so a reader of the final path does not meet a half-written image. Missing folders
// are created. Each failure is logged and returns false.
bool Renderer::SaveScreenshot(const std::string& pngPath) {
    namespace fs = std::filesystem;
    if (pngPath.empty()) {
        Log::Error("screenshot: empty path");
        return false;
    }
    SDL_Surface* pixels = ReadPixels();
    if (!pixels) return false;
    fs::path path(pngPath);
    std::error_code ec;
    // A bare file name has no parent and goes to the working directory.
    if (path.has_parent_path()) {
        fs::create_directories(path.parent_path(), ec);
        if (ec) {
            Log::Errorf("screenshot: cannot create ", path.parent_path().string(), ": ", ec.message());
            return false;
        }
    }
    // The process id and this counter keep simultaneous screenshots apart, even between threads:
    // shot.png is first written as shot.png.tmp812-0 in process 812.
    static std::atomic<int> counter{0};
    fs::path temp = path;
    temp += ".tmp" + std::to_string(getpid()) + "-" + std::to_string(counter++);
    if (IMG_SavePNG(pixels, temp.string().c_str()) != 0) {
        Log::Errorf("screenshot: cannot write ", pngPath, ": ", IMG_GetError());
        fs::remove(temp, ec);
        return false;
    }
    // The temporary file lies in the same folder, so the rename replaces an older screenshot
    // without copying data. If it fails, the temporary file is removed and an existing picture is
    // left in place.
    fs::rename(temp, path, ec);
    if (ec) {
        Log::Errorf("screenshot: cannot move the image to ", pngPath, ": ", ec.message());
        fs::remove(temp, ec);
        return false;
    }
    return true;
}

}  // namespace engine
