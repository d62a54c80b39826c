#include "engine/res/Sprite.h"

#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <pugixml.hpp>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/res/Files.h"
#include "engine/res/WebP.h"

namespace engine {

namespace {

// Stand-ins for the root's width and height in the prepared SVG text; Render puts the
// pixel size there.
constexpr std::string_view kWidthToken = "emblemix-raster-width";
constexpr std::string_view kHeightToken = "emblemix-raster-height";

std::atomic<uint64_t> nextSpriteId{1};

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// An SVG length in pixels (96 per inch); 0 for missing, relative or unparsable ones.
double ParseLength(const char* text) {
    if (!text || !*text) return 0;
    char* end = nullptr;
    double v = std::strtod(text, &end);
    if (end == text || !std::isfinite(v) || v <= 0) return 0;
    std::string unit = Lower(end);
    unit.erase(std::remove_if(unit.begin(), unit.end(),
                              [](char c) { return std::isspace(static_cast<unsigned char>(c)); }),
               unit.end());
    if (unit.empty() || unit == "px") return v;
    if (unit == "pt") return v * 96.0 / 72.0;
    if (unit == "pc") return v * 16.0;
    if (unit == "in") return v * 96.0;
    if (unit == "cm") return v * 96.0 / 2.54;
    if (unit == "mm") return v * 96.0 / 25.4;
    return 0;  // %, em, ex: nothing to go by
}

bool ParseViewBox(const char* text, double out[4]) {
    if (!text) return false;
    std::string s(text);
    std::replace(s.begin(), s.end(), ',', ' ');
    std::istringstream in(s);
    for (int i = 0; i < 4; ++i)
        if (!(in >> out[i]) || !std::isfinite(out[i])) return false;
    return out[2] > 0 && out[3] > 0;
}

// Reads "<!-- key: a b c -->" numbers from the SVG text.
template <size_t N>
bool ParseComment(std::string_view svg, std::string_view key, std::array<float, N>& out) {
    for (size_t at = svg.find("<!--"); at != std::string_view::npos; at = svg.find("<!--", at + 4)) {
        size_t end = svg.find("-->", at);
        if (end == std::string_view::npos) return false;
        std::string body(svg.substr(at + 4, end - at - 4));
        std::istringstream in(body);
        std::string word;
        if (!(in >> word) || word != std::string(key) + ":") continue;
        for (auto& v : out)
            if (!(in >> v) || !std::isfinite(v)) return false;
        return true;
    }
    return false;
}

bool SizeOk(long long w, long long h) {
    return w > 0 && h > 0 && w <= Sprite::kMaxSide && h <= Sprite::kMaxSide;
}

SurfacePtr NewSurface(int w, int h) {
    return AdoptSurface(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, kSurfaceFormat));
}

// Resampling weights along one axis: an area average when shrinking (every source
// pixel counts, no shimmer), a linear blend when growing.
struct Tap {
    int index;
    float weight;
};

std::vector<std::vector<Tap>> Weights(int srcLen, int dstLen) {
    std::vector<std::vector<Tap>> taps(static_cast<size_t>(dstLen));
    double scale = static_cast<double>(srcLen) / dstLen;
    for (int i = 0; i < dstLen; ++i) {
        auto& t = taps[static_cast<size_t>(i)];
        if (scale > 1.0) {
            double lo = i * scale, hi = (i + 1) * scale;
            double total = 0;
            for (int s = static_cast<int>(std::floor(lo)); s < static_cast<int>(std::ceil(hi)) && s < srcLen;
                 ++s) {
                double w = std::min(hi, s + 1.0) - std::max(lo, static_cast<double>(s));
                if (w > 0) {
                    t.push_back({s, static_cast<float>(w)});
                    total += w;
                }
            }
            for (auto& tap : t) tap.weight = static_cast<float>(tap.weight / total);
        } else {
            double x = (i + 0.5) * scale - 0.5;
            int s0 = static_cast<int>(std::floor(x));
            float f = static_cast<float>(x - s0);
            t.push_back({std::clamp(s0, 0, srcLen - 1), 1.0f - f});
            t.push_back({std::clamp(s0 + 1, 0, srcLen - 1), f});
        }
    }
    return taps;
}

// Works in premultiplied alpha so transparent pixels don't bleed their colour into edges.
SurfacePtr Resample(SDL_Surface* src, int dw, int dh) {
    auto dst = NewSurface(dw, dh);
    if (!dst) return nullptr;
    const int sw = src->w, sh = src->h;
    auto wx = Weights(sw, dw), wy = Weights(sh, dh);

    std::vector<float> premul(static_cast<size_t>(sw) * sh * 4);
    for (int y = 0; y < sh; ++y) {
        auto row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(src->pixels) + y * src->pitch);
        for (int x = 0; x < sw; ++x) {
            Uint32 p = row[x];
            float a = static_cast<float>(p >> 24) / 255.0f;
            float* o = &premul[(static_cast<size_t>(y) * sw + x) * 4];
            o[0] = static_cast<float>((p >> 16) & 0xFF) * a;
            o[1] = static_cast<float>((p >> 8) & 0xFF) * a;
            o[2] = static_cast<float>(p & 0xFF) * a;
            o[3] = a;
        }
    }
    std::vector<float> across(static_cast<size_t>(dw) * sh * 4, 0.0f);
    for (int y = 0; y < sh; ++y) {
        for (int x = 0; x < dw; ++x) {
            float* o = &across[(static_cast<size_t>(y) * dw + x) * 4];
            for (const Tap& t : wx[static_cast<size_t>(x)]) {
                const float* s = &premul[(static_cast<size_t>(y) * sw + t.index) * 4];
                for (int c = 0; c < 4; ++c) o[c] += s[c] * t.weight;
            }
        }
    }
    for (int y = 0; y < dh; ++y) {
        auto row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(dst->pixels) + y * dst->pitch);
        for (int x = 0; x < dw; ++x) {
            float acc[4] = {0, 0, 0, 0};
            for (const Tap& t : wy[static_cast<size_t>(y)]) {
                const float* s = &across[(static_cast<size_t>(t.index) * dw + x) * 4];
                for (int c = 0; c < 4; ++c) acc[c] += s[c] * t.weight;
            }
            float a = std::clamp(acc[3], 0.0f, 1.0f);
            auto channel = [&](float v) {
                return static_cast<Uint32>(a > 0 ? std::clamp(std::lround(v / a), 0L, 255L) : 0L);
            };
            Uint32 a8 = static_cast<Uint32>(std::lround(a * 255.0f));
            row[x] = (a8 << 24) | (channel(acc[0]) << 16) | (channel(acc[1]) << 8) | channel(acc[2]);
        }
    }
    return dst;
}

// What the bytes are, for data without a file name (bundles).
std::string SniffExtension(std::string_view bytes) {
    if (bytes.starts_with("\x89PNG")) return ".png";
    if (bytes.starts_with("\xFF\xD8\xFF")) return ".jpg";
    if (bytes.size() >= 12 && bytes.starts_with("RIFF") && bytes.substr(8, 4) == "WEBP") return ".webp";
    size_t first = bytes.find_first_not_of(" \t\r\n");
    if (bytes.starts_with("\xEF\xBB\xBF")) first = bytes.find_first_not_of(" \t\r\n", 3);
    if (first != std::string_view::npos && bytes[first] == '<') return ".svg";
    return "";
}

}  // namespace

Sprite::Sprite() : id_(nextSpriteId++) {}

std::shared_ptr<Sprite> Sprite::FromSvgText(std::string name, std::string svg) {
    pugi::xml_document doc;
    auto parsed = doc.load_buffer(svg.data(), svg.size());
    pugi::xml_node root = doc.document_element();
    if (!parsed || std::string_view(root.name()) != "svg") {
        Log::Warningf("Sprite '", name, "': not SVG text (", parsed.description(), ")");
        return nullptr;
    }
    double w = ParseLength(root.attribute("width").as_string(nullptr));
    double h = ParseLength(root.attribute("height").as_string(nullptr));
    double box[4];
    bool hasBox = ParseViewBox(root.attribute("viewBox").as_string(nullptr), box);
    if (hasBox) {
        // One given side keeps the viewBox's shape.
        if (w <= 0 && h <= 0)
            w = box[2], h = box[3];
        else if (w <= 0)
            w = h * box[2] / box[3];
        else if (h <= 0)
            h = w * box[3] / box[2];
    }
    if (w <= 0 || h <= 0) {
        Log::Warningf("Sprite '", name, "': the SVG has neither a width and height nor a viewBox");
        return nullptr;
    }
    int iw = static_cast<int>(std::lround(w)), ih = static_cast<int>(std::lround(h));
    if (!SizeOk(iw, ih)) {
        Log::Warningf("Sprite '", name, "': refused an SVG of ", w, "x", h, " pixels");
        return nullptr;
    }
    // Rendering at any size means stretching the viewBox onto the requested pixels,
    // each axis on its own (a 9-slice middle is stretched unevenly).
    if (!hasBox) {
        std::ostringstream vb;
        vb << "0 0 " << w << " " << h;
        root.remove_attribute("viewBox");
        root.append_attribute("viewBox") = vb.str().c_str();
    }
    for (const char* attr : {"width", "height", "preserveAspectRatio"}) root.remove_attribute(attr);
    root.append_attribute("width") = std::string(kWidthToken).c_str();
    root.append_attribute("height") = std::string(kHeightToken).c_str();
    root.append_attribute("preserveAspectRatio") = "none";

    auto sprite = std::shared_ptr<Sprite>(new Sprite());
    std::ostringstream out;
    doc.save(out, "", pugi::format_raw | pugi::format_no_declaration);
    sprite->svg_ = out.str();
    sprite->name_ = std::move(name);
    sprite->width_ = iw;
    sprite->height_ = ih;
    std::array<float, 4> border{};
    if (ParseComment(svg, "sprite-border", border))
        sprite->border_ = {border[0], border[1], border[2], border[3]};
    std::array<float, 2> pivot{};
    if (ParseComment(svg, "sprite-pivot", pivot)) sprite->pivot_ = {pivot[0], pivot[1]};
    return sprite;
}

std::shared_ptr<Sprite> Sprite::FromSurface(std::string name, SDL_Surface* surface) {
    if (!surface || !SizeOk(surface->w, surface->h)) {
        Log::Warningf("Sprite '", name, "': no usable surface");
        return nullptr;
    }
    auto copy = ConvertSurface(surface);
    if (!copy) {
        Log::Warningf("Sprite '", name, "': cannot convert the surface: ", SDL_GetError());
        return nullptr;
    }
    auto sprite = std::shared_ptr<Sprite>(new Sprite());
    sprite->name_ = std::move(name);
    sprite->width_ = copy->w;
    sprite->height_ = copy->h;
    sprite->bitmap_ = std::move(copy);
    return sprite;
}

std::shared_ptr<Sprite> Sprite::FromMemory(std::string name, std::string_view bytes, std::string_view ext) {
    std::string kind = ext.empty() ? SniffExtension(bytes) : Lower(ext);
    if (!kind.empty() && kind.front() != '.') kind.insert(kind.begin(), '.');
    if (kind == ".svg") return FromSvgText(std::move(name), std::string(bytes));
    if (kind == ".webp") {
        auto surface = WebP::Decode(bytes);
        if (!surface) {
            Log::Warningf("Sprite '", name, "': bad WebP data");
            return nullptr;
        }
        return FromSurface(std::move(name), surface.get());
    }
    // PNG states its size up front; check it before the decoder allocates for it.
    if (bytes.size() >= 24 && bytes.starts_with("\x89PNG") && bytes.substr(12, 4) == "IHDR") {
        auto be32 = [&](size_t at) {
            auto b = reinterpret_cast<const unsigned char*>(bytes.data() + at);
            return (static_cast<long long>(b[0]) << 24) | (b[1] << 16) | (b[2] << 8) | b[3];
        };
        if (!SizeOk(be32(16), be32(20))) {
            Log::Warningf("Sprite '", name, "': refused a PNG of ", be32(16), "x", be32(20), " pixels");
            return nullptr;
        }
    }
    SDL_RWops* rw =
        SDL_RWFromConstMem(bytes.data(), static_cast<int>(std::min<size_t>(bytes.size(), INT32_MAX)));
    std::string type = kind.empty() ? "" : Lower(kind.substr(1));
    for (char& c : type) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (type == "JPEG") type = "JPG";
    auto surface = AdoptSurface(type.empty() ? IMG_Load_RW(rw, 1) : IMG_LoadTyped_RW(rw, 1, type.c_str()));
    if (!surface) {
        Log::Warningf("Sprite '", name, "': cannot decode the image: ", IMG_GetError());
        return nullptr;
    }
    return FromSurface(std::move(name), surface.get());
}

std::shared_ptr<Sprite> Sprite::FromFile(const std::filesystem::path& file) {
    auto bytes = Files::ReadAll(file, std::uintmax_t{256} << 20);
    if (!bytes) {
        Log::Warningf("Sprite: cannot read ", file.string());
        return nullptr;
    }
    return FromMemory(file.stem().string(), *bytes, file.extension().string());
}

SurfacePtr Sprite::Rasterize(int pixelWidth, int pixelHeight) const {
    if (pixelWidth <= 0 || pixelHeight <= 0) {
        pixelWidth = width_;
        pixelHeight = height_;
    }
    if (!SizeOk(pixelWidth, pixelHeight)) {
        Log::Warningf("Sprite '", name_, "': refused to rasterize at ", pixelWidth, "x", pixelHeight);
        return nullptr;
    }
    std::lock_guard lock(mutex_);
    for (auto it = cache_.begin(); it != cache_.end(); ++it) {
        if (it->w == pixelWidth && it->h == pixelHeight) {
            std::rotate(cache_.begin(), it, it + 1);
            return cache_.front().surface;
        }
    }
    SurfacePtr surface = Render(pixelWidth, pixelHeight);
    if (!surface) return nullptr;
    cache_.insert(cache_.begin(), Cached{pixelWidth, pixelHeight, surface});
    if (cache_.size() > kCachedSizes) cache_.pop_back();
    return surface;
}

SurfacePtr Sprite::Render(int w, int h) const {
    if (bitmap_) {
        if (w == bitmap_->w && h == bitmap_->h) return bitmap_;
        auto scaled = Resample(bitmap_.get(), w, h);
        if (!scaled) Log::Warningf("Sprite '", name_, "': cannot scale: ", SDL_GetError());
        return scaled;
    }
    std::string text = svg_;
    text.replace(text.find(kWidthToken), kWidthToken.size(), std::to_string(w));
    text.replace(text.find(kHeightToken), kHeightToken.size(), std::to_string(h));
    SDL_RWops* rw = SDL_RWFromConstMem(text.data(), static_cast<int>(text.size()));
    auto raw = AdoptSurface(IMG_LoadSizedSVG_RW(rw, w, h));
    SDL_RWclose(rw);
    if (!raw) {
        Log::Warningf("Sprite '", name_, "': cannot render the SVG: ", IMG_GetError());
        return nullptr;
    }
    if (raw->w != w || raw->h != h) {
        // The renderer keeps the aspect ratio on its own; this only happens for odd files.
        Log::Warningf("Sprite '", name_, "': the SVG rendered at ", raw->w, "x", raw->h, " instead of ", w,
                      "x", h);
    }
    auto converted = ConvertSurface(raw.get());
    if (!converted) Log::Warningf("Sprite '", name_, "': cannot convert: ", SDL_GetError());
    return converted;
}

std::span<const std::string_view> Sprite::ResourceExtensions() {
    static constexpr std::array<std::string_view, 5> kExtensions{".svg", ".png", ".webp", ".jpg", ".jpeg"};
    return kExtensions;
}

std::shared_ptr<Sprite> Sprite::LoadResource(const std::string&, const std::filesystem::path& file) {
    return FromFile(file);
}

std::shared_ptr<Sprite> Sprite::FromBundleEntry(std::string name, std::string_view bytes, AssetKind kind) {
    if (kind != AssetKind::Sprite && kind != AssetKind::Binary) return nullptr;
    return FromMemory(std::move(name), bytes, "");
}

}  // namespace engine
