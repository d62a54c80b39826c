#include "tools/contentgen/Pictures.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "engine/res/Sprite.h"
#include "engine/res/WebP.h"

namespace contentgen {
namespace {

// Emoji art is flat colour with soft edges: lossy at this quality keeps edges clean and
// the files small.
constexpr float kQuality = 90.0f;

engine::SurfacePtr NewSurface(int side) {
    auto s = engine::AdoptSurface(SDL_CreateRGBSurfaceWithFormat(0, side, side, 32, engine::kSurfaceFormat));
    if (s) SDL_FillRect(s.get(), nullptr, 0);
    return s;
}

engine::SurfacePtr RenderText(const std::string& name, const std::string& svg, int side) {
    auto sprite = engine::Sprite::FromSvgText(name, svg);
    if (!sprite) return nullptr;
    return sprite->Rasterize(side, side);
}

// The box around the pixels that show, in pixels; false when nothing shows.
bool ArtBox(SDL_Surface* s, int& x0, int& y0, int& x1, int& y1) {
    x0 = s->w, y0 = s->h, x1 = -1, y1 = -1;
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; y++) {
        auto row =
            reinterpret_cast<const Uint32*>(static_cast<const unsigned char*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; x++) {
            if ((row[x] >> 24) <= 16) continue;
            x0 = std::min(x0, x), x1 = std::max(x1, x);
            y0 = std::min(y0, y), y1 = std::max(y1, y);
        }
    }
    SDL_UnlockSurface(s);
    return x1 >= 0;
}

// Moves the drawing so it is centred in the picture, at the artist's scale. Whole pixels,
// so it stays crisp. Art that runs to an edge (a mountain's foot, the sea under a boat) is
// cropped on purpose and stays put along that axis.
engine::SurfacePtr Centre(engine::SurfacePtr surface, int side) {
    int x0, y0, x1, y1;
    if (!surface || !ArtBox(surface.get(), x0, y0, x1, y1)) return surface;
    int dx = (x0 == 0 || x1 == side - 1) ? 0 : (side - 1 - x1 - x0) / 2;
    int dy = (y0 == 0 || y1 == side - 1) ? 0 : (side - 1 - y1 - y0) / 2;
    if (dx == 0 && dy == 0) return surface;
    auto moved = NewSurface(side);
    if (!moved) return surface;
    SDL_SetSurfaceBlendMode(surface.get(), SDL_BLENDMODE_NONE);
    SDL_Rect dst{dx, dy, side, side};
    SDL_BlitSurface(surface.get(), nullptr, moved.get(), &dst);
    return moved;
}

// Emoji art often sits low in its square (a car on the road): centre it.
engine::SurfacePtr RenderOne(const std::filesystem::path& svg, int side) {
    return Centre(RenderText(svg.stem().string(), ReadFile(svg), side), side);
}

// Two drawings side by side at 3/7 of the side each, a plus between them, the whole
// centred.
engine::SurfacePtr RenderPair(const PictureArt& art, int side) {
    int part = side * 3 / 7;
    auto left = RenderOne(art[0], part);
    auto right = RenderOne(art[1], part);
    auto both = NewSurface(side);
    if (!left || !right || !both) return nullptr;
    int gap = side - 2 * part;
    int top = (side - part) / 2;
    SDL_Rect a{gap / 4, top, part, part}, b{side - gap / 4 - part, top, part, part};
    // The halves don't overlap: copy their pixels as they are.
    SDL_SetSurfaceBlendMode(left.get(), SDL_BLENDMODE_NONE);
    SDL_SetSurfaceBlendMode(right.get(), SDL_BLENDMODE_NONE);
    SDL_BlitSurface(left.get(), nullptr, both.get(), &a);
    SDL_BlitSurface(right.get(), nullptr, both.get(), &b);
    int arm = std::max(2, gap / 4), bar = std::max(1, gap / 14);
    Uint32 grey = SDL_MapRGBA(both->format, 0x66, 0x75, 0x7F, 0xFF);
    SDL_Rect h{side / 2 - arm, side / 2 - bar, 2 * arm, 2 * bar}, v{side / 2 - bar, side / 2 - arm, 2 * bar, 2 * arm};
    SDL_FillRect(both.get(), &h, grey);
    SDL_FillRect(both.get(), &v, grey);
    return Centre(std::move(both), side);
}

engine::SurfacePtr Render(const PictureArt& art, int side) {
    if (art.size() == 1) return RenderOne(art[0], side);
    if (art.size() == 2) return RenderPair(art, side);
    return nullptr;
}

}  // namespace

std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + file.string());
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteFile(const std::filesystem::path& file, std::string_view bytes) {
    std::filesystem::create_directories(file.parent_path());
    auto tmp = file;
    tmp += ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out.flush()) throw std::runtime_error("cannot write " + tmp.string());
    }
    std::filesystem::rename(tmp, file);
}

void ParallelFor(size_t n, unsigned threads, const std::function<void(size_t)>& fn) {
    std::atomic<size_t> next{0};
    std::mutex errorMutex;
    std::exception_ptr error;
    auto work = [&] {
        for (size_t i; (i = next++) < n;) {
            try {
                fn(i);
            } catch (...) {
                std::lock_guard lock(errorMutex);
                if (!error) error = std::current_exception();
            }
        }
    };
    std::vector<std::thread> pool;
    for (unsigned t = 1; t < std::max(1u, threads); t++) pool.emplace_back(work);
    work();
    for (auto& t : pool) t.join();
    if (error) std::rethrow_exception(error);
}

std::vector<PictureLook> RenderPictures(const std::vector<PictureJob>& jobs, unsigned threads) {
    std::vector<PictureLook> hashes(jobs.size());
    ParallelFor(jobs.size(), threads, [&](size_t i) {
        const PictureJob& job = jobs[i];
        auto surface = Render(job.art, kPictureSide);
        if (!surface) throw std::runtime_error("cannot render " + job.out.filename().string());
        auto bytes = engine::WebP::Encode(surface.get(), kQuality);
        if (!bytes) throw std::runtime_error("cannot encode " + job.out.string());
        WriteFile(job.out, *bytes);
        // Hashed as a player sees it: decoded from the file just written.
        auto decoded = engine::WebP::Decode(*bytes);
        if (!decoded) throw std::runtime_error("cannot decode " + job.out.string());
        hashes[i].whole = HashSurface(decoded.get());
        if (job.art.size() == 2) hashes[i].halves = HashHalves(decoded.get());
    });
    return hashes;
}

}  // namespace contentgen
