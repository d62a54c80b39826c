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

// Emoji art often sits low in its square (a car on the road): move the drawing so it is
// centred in the picture, at the artist's scale. Whole pixels, so it stays crisp. Art
// that runs to an edge (a mountain's foot, the sea under a boat) is cropped on purpose
// and stays put along that axis.
engine::SurfacePtr Render(const std::filesystem::path& svg, int side) {
    auto surface = RenderText(svg.stem().string(), ReadFile(svg), side);
    int x0, y0, x1, y1;
    if (!surface || !ArtBox(surface.get(), x0, y0, x1, y1)) return surface;
    int dx = (x0 == 0 || x1 == side - 1) ? 0 : (side - 1 - x1 - x0) / 2;
    int dy = (y0 == 0 || y1 == side - 1) ? 0 : (side - 1 - y1 - y0) / 2;
    if (dx == 0 && dy == 0) return surface;
    auto moved =
        engine::AdoptSurface(SDL_CreateRGBSurfaceWithFormat(0, side, side, 32, engine::kSurfaceFormat));
    if (!moved) return surface;
    SDL_FillRect(moved.get(), nullptr, 0);
    SDL_SetSurfaceBlendMode(surface.get(), SDL_BLENDMODE_NONE);
    SDL_Rect dst{dx, dy, side, side};
    SDL_BlitSurface(surface.get(), nullptr, moved.get(), &dst);
    return moved;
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

void RenderPictures(const std::vector<PictureJob>& jobs, unsigned threads) {
    ParallelFor(jobs.size(), threads, [&](size_t i) {
        const PictureJob& job = jobs[i];
        auto surface = Render(job.svg, kPictureSide);
        if (!surface) throw std::runtime_error("cannot render " + job.svg.string());
        auto bytes = engine::WebP::Encode(surface.get(), kQuality);
        if (!bytes) throw std::runtime_error("cannot encode " + job.out.string());
        WriteFile(job.out, *bytes);
    });
}

std::vector<unsigned char> Thumbnail(const std::filesystem::path& svg, int side) {
    auto surface = Render(svg, side);
    if (!surface) throw std::runtime_error("cannot render " + svg.string());
    std::vector<unsigned char> rgba(static_cast<size_t>(side * side * 4));
    SDL_LockSurface(surface.get());
    for (int y = 0; y < side; y++) {
        auto row = reinterpret_cast<const Uint32*>(static_cast<const unsigned char*>(surface->pixels) +
                                                   y * surface->pitch);
        for (int x = 0; x < side; x++) {
            Uint32 p = row[x];  // ARGB8888
            size_t at = static_cast<size_t>((y * side + x) * 4);
            rgba[at] = static_cast<unsigned char>(p >> 16);
            rgba[at + 1] = static_cast<unsigned char>(p >> 8);
            rgba[at + 2] = static_cast<unsigned char>(p);
            rgba[at + 3] = static_cast<unsigned char>(p >> 24);
        }
    }
    SDL_UnlockSurface(surface.get());
    return rgba;
}

double Difference(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b) {
    if (a.size() != b.size() || a.empty()) return 1;
    size_t apart = 0;
    for (size_t i = 0; i + 3 < a.size(); i += 4) {
        int most = 0;
        for (size_t c = 0; c < 4; c++) most = std::max(most, std::abs(int(a[i + c]) - int(b[i + c])));
        if (most > 64) apart++;
    }
    return static_cast<double>(apart) / static_cast<double>(a.size() / 4);
}

}  // namespace contentgen
