/*
 * Turns SVG text or encoded pictures into sprites and draws them at requested pixel sizes. Input
 * is checked for kind and size, then kept either as prepared SVG text or as one bitmap in
 * kSurfaceFormat. Render is the common last step: it fills the size into the SVG text and
 * rasterizes it, or resamples the bitmap. Rasterize wraps it with a lock and a small cache of
 * recent sizes, while RasterizeAlone uses neither and hands its warning back to the caller.
 * Returned surfaces may be shared with the sprite or its cache, so their pixels must not be
 * changed.
 */
#include "engine/res/Sprite.h"

#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <pugixml.hpp>
#include <sstream>
#include <vector>

#include "engine/core/Log.h"
#include "engine/res/Files.h"
#include "engine/res/WebP.h"

namespace engine {

namespace {

// Stand-ins for the root's width and height in the prepared SVG text; Render puts the
// pixel size there.
constexpr std::string_view kWidthToken = "emblemix-raster-width";
// Render replaces the first occurrence of each token, so neither may be contained in the other.
constexpr std::string_view kHeightToken = "emblemix-raster-height";

// Counts from 1, so 0 is not handed out to a sprite; atomic, so sprites may be created on several
// threads.
std::atomic<uint64_t> nextSpriteId{1};

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// An SVG length in pixels (96 per inch); 0 for missing, relative or unparsable ones.
double ParseLength(const char* text) {
    // Splits the text into a number and a unit, with case and blanks in the unit ignored. "72pt"
    // gives 96, "25.4 MM" gives 96 and "100%" gives 0, which the caller treats as a side not
    // given.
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

// Accepts commas or blanks between the numbers, as in "0,0 24,24". On failure `out` may be partly
// filled, so use it only after true.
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
    // The key must be the comment's first word with its colon attached and a blank after it. The
    // first comment with that key decides: if its numbers are bad the result is false, with no
    // look at later ones. Words after the N numbers are ignored, and `out` may be partly
    // overwritten on failure.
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

// Takes long long so that an unsigned 32-bit side read from a PNG header arrives unwrapped.
bool SizeOk(long long w, long long h) {
    return w > 0 && h > 0 && w <= Sprite::kMaxSide && h <= Sprite::kMaxSide;
}

SurfacePtr NewSurface(int w, int h) {
    return AdoptSurface(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, kSurfaceFormat));
}

// Resampling weights along one axis: an area average when shrinking (every source
// pixel counts, no shimmer), a linear blend when growing. Fixed point, kOne in all.
constexpr int kWeightBits = 14;
constexpr int kOne = 1 << kWeightBits;

// The weights of all destination pixels lie end to end with no stored offsets. A reader has to
// visit the pixels in order and move its weight pointer on by count[i] each time.
struct Taps {
    std::vector<int> first, count;  // per destination pixel
    std::vector<uint16_t> weights;  // count[i] of them per destination pixel, in order
};

Taps Weights(int srcLen, int dstLen) {
    Taps t;
    t.first.resize(static_cast<size_t>(dstLen));
    t.count.resize(static_cast<size_t>(dstLen));
    double scale = static_cast<double>(srcLen) / dstLen;
    std::vector<double> w;
    for (int i = 0; i < dstLen; ++i) {
        w.clear();
        int first;
        // Each destination pixel covers `scale` source pixels, weighted by overlap. From 5 to 2
        // pixels the scale is 2.5; pixel 0 spans 0 to 2.5 and gets 0.4, 0.4 and 0.2. The test
        // against srcLen stops a rounded-up end from reaching past the last source pixel.
        if (scale > 1.0) {
            double lo = i * scale, hi = (i + 1) * scale;
            first = static_cast<int>(std::floor(lo));
            for (int s = first; s < static_cast<int>(std::ceil(hi)) && s < srcLen; ++s)
                w.push_back(std::max(0.0, std::min(hi, s + 1.0) - std::max(lo, static_cast<double>(s))) / scale);
        } else {
            // Maps pixel centres, not corners. From 2 to 4 pixels, pixel 1 lands at 1.5 * 0.5 -
            // 0.5 = 0.25 and blends 0.75 of source 0 with 0.25 of source 1. Equal lengths come
            // here too and give a plain copy with weight 1.
            double x = (i + 0.5) * scale - 0.5;
            int s0 = static_cast<int>(std::floor(x));
            double f = x - s0;
            // Centres that fall outside the first or last source pixel repeat that pixel, so no
            // tap reads beyond the row.
            if (s0 < 0) {
                s0 = 0;
                f = 0;
            } else if (s0 >= srcLen - 1) {
                s0 = srcLen - 1;
                f = 0;
            }
            first = s0;
            w.push_back(1 - f);
            if (f > 0) w.push_back(f);
        }
        // Integer weights that sum to exactly kOne, so flat areas stay exactly flat.
        int total = 0;
        size_t biggest = 0;
        size_t at = t.weights.size();
        for (size_t k = 0; k < w.size(); ++k) {
            int q = static_cast<int>(std::lround(w[k] * kOne));
            t.weights.push_back(static_cast<uint16_t>(q));
            total += q;
            if (w[k] > w[biggest]) biggest = k;
        }
        // The rounding error goes to the largest weight, where it shows least. For 0.4, 0.4, 0.2
        // the rounded values 6554, 6554, 3277 add up to 16385, so the first becomes 6553.
        t.weights[at + biggest] = static_cast<uint16_t>(t.weights[at + biggest] + (kOne - total));
        t.first[static_cast<size_t>(i)] = first;
        t.count[static_cast<size_t>(i)] = static_cast<int>(w.size());
    }
    return t;
}

// A whole-number shrink (the game's 420 px pictures at half size): each pixel the
// alpha-weighted average of its fx x fy block.
void ShrinkBlocks(SDL_Surface* src, SDL_Surface* dst, int fx, int fy) {
    // Source pixels per destination pixel, the divisor of the alpha average.
    const int n = fx * fy;
    for (int y = 0; y < dst->h; ++y) {
        auto out = reinterpret_cast<Uint32*>(static_cast<Uint8*>(dst->pixels) + y * dst->pitch);
        for (int x = 0; x < dst->w; ++x) {
            uint32_t r = 0, g = 0, b = 0, a = 0;
            for (int j = 0; j < fy; ++j) {
                auto row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(src->pixels) +
                                                           (y * fy + j) * src->pitch) +
                           x * fx;
                for (int i = 0; i < fx; ++i) {
                    Uint32 p = row[i], pa = p >> 24;
                    r += ((p >> 16) & 0xFF) * pa;
                    g += ((p >> 8) & 0xFF) * pa;
                    b += (p & 0xFF) * pa;
                    a += pa;
                }
            }
            // A fully clear block has no colour to recover, and the division below would be by
            // zero.
            if (a == 0) {
                out[x] = 0;
                continue;
            }
            // Colour is divided by the alpha sum, alpha by the pixel count. One opaque red and one
            // clear pixel give red 65025 / 255 = 255 and alpha (255 + 1) / 2 = 128: half as
            // opaque, but no darker.
            float inv = 1.0f / static_cast<float>(a);
            auto channel = [&](uint32_t sum) {
                return std::min<uint32_t>(255, static_cast<uint32_t>(static_cast<float>(sum) * inv + 0.5f));
            };
            uint32_t a8 = (a + static_cast<uint32_t>(n / 2)) / static_cast<uint32_t>(n);
            out[x] = (a8 << 24) | (channel(r) << 16) | (channel(g) << 8) | channel(b);
        }
    }
}

// Works in premultiplied alpha so transparent pixels don't bleed their colour into edges;
// integers throughout (14-bit weights, 6 extra bits between the passes).
SurfacePtr Resample(SDL_Surface* src, int dw, int dh) {
    auto dst = NewSurface(dw, dh);
    if (!dst) return nullptr;
    const int sw = src->w, sh = src->h;
    // Needs both axes to divide evenly and at least one to shrink: 420x420 to 420x210 qualifies
    // with blocks of 1x2, while 420 to 280 goes through the weights below.
    if (sw % dw == 0 && sh % dh == 0 && (sw > dw || sh > dh)) {
        ShrinkBlocks(src, dst.get(), sw / dw, sh / dh);
        return dst;
    }
    Taps wx = Weights(sw, dw), wy = Weights(sh, dh);

    // Across: every source row to dw premultiplied pixels of four 16-bit channels.
    std::vector<uint16_t> across(static_cast<size_t>(dw) * sh * 4);
    // Holds one source row at a time and is overwritten for the next.
    std::vector<uint8_t> premul(static_cast<size_t>(sw) * 4);
    for (int y = 0; y < sh; ++y) {
        auto row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(src->pixels) + y * src->pitch);
        for (int x = 0; x < sw; ++x) {
            Uint32 p = row[x], a = p >> 24;
            uint8_t* o = &premul[static_cast<size_t>(x) * 4];
            // Adding 127 before dividing by 255 rounds to the nearest value instead of down.
            o[0] = static_cast<uint8_t>((((p >> 16) & 0xFF) * a + 127) / 255);
            o[1] = static_cast<uint8_t>((((p >> 8) & 0xFF) * a + 127) / 255);
            o[2] = static_cast<uint8_t>(((p & 0xFF) * a + 127) / 255);
            o[3] = static_cast<uint8_t>(a);
        }
        uint16_t* out = &across[static_cast<size_t>(y) * dw * 4];
        // The horizontal weights are the same for each row, so the pointer starts over here.
        const uint16_t* w = wx.weights.data();
        for (int x = 0; x < dw; ++x) {
            // Four scalars stay in registers; a small array here would not.
            uint32_t r = 0, g = 0, b = 0, a = 0;
            const uint8_t* s = &premul[static_cast<size_t>(wx.first[static_cast<size_t>(x)]) * 4];
            for (int k = wx.count[static_cast<size_t>(x)]; k > 0; --k, ++w, s += 4) {
                uint32_t weight = *w;
                r += weight * s[0];
                g += weight * s[1];
                b += weight * s[2];
                a += weight * s[3];
            }
            // Drops 8 of the 14 weight bits and keeps 6 as a fraction. Full white sums to 255 *
            // 16384 and is stored as 16320, which is 255 * 64 and fits 16 bits.
            out[x * 4 + 0] = static_cast<uint16_t>((r + (1 << 7)) >> 8);
            out[x * 4 + 1] = static_cast<uint16_t>((g + (1 << 7)) >> 8);
            out[x * 4 + 2] = static_cast<uint16_t>((b + (1 << 7)) >> 8);
            out[x * 4 + 3] = static_cast<uint16_t>((a + (1 << 7)) >> 8);
        }
    }
    // Down: blend the rows, then back to straight alpha.
    static const auto kInverse = [] {
        // Holds 255 / a in 16.16 fixed point, so undoing the premultiplication costs a multiply
        // instead of a divide. Entry 0 stays unused because pixels with alpha 0 are skipped before
        // the lookup.
        std::array<uint32_t, 256> inv{};
        for (uint32_t a = 1; a < 256; ++a) inv[a] = (255u * 65536u + a / 2) / a;
        return inv;
    }();
    std::vector<uint32_t> acc(static_cast<size_t>(dw) * 4);
    // Unlike the horizontal pointer this one runs on over the whole image, since each destination
    // row has its own weights.
    const uint16_t* w = wy.weights.data();
    for (int y = 0; y < dh; ++y) {
        std::fill(acc.begin(), acc.end(), 0u);
        int first = wy.first[static_cast<size_t>(y)];
        uint32_t* sum = acc.data();
        const size_t n = acc.size();
        for (int k = 0; k < wy.count[static_cast<size_t>(y)]; ++k, ++w) {
            const uint16_t* s = &across[static_cast<size_t>(first + k) * n];
            uint32_t weight = *w;
            // The largest sum is 16320 * 16384 = 267386880, well inside 32 bits.
            for (size_t i = 0; i < n; ++i) sum[i] += weight * s[i];
        }
        auto row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(dst->pixels) + y * dst->pitch);
        // Removes the 14 weight bits of this pass and the 6 fraction bits kept from the first, so
        // 267386880 comes back as 255.
        constexpr int kShift = kWeightBits + 6;
        for (int x = 0; x < dw; ++x) {
            const uint32_t* v = &acc[static_cast<size_t>(x) * 4];
            uint32_t a = std::min<uint32_t>(255, (v[3] + (1u << (kShift - 1))) >> kShift);
            if (a == 0) {
                row[x] = 0;
                continue;
            }
            auto channel = [&](uint32_t sum) {
                // First back to an 8-bit premultiplied value, then scaled by 255 / a: 64 at alpha
                // 128 becomes 128. The cap is needed because colour and alpha are rounded
                // separately, so colour can end slightly above alpha.
                uint32_t c = (sum + (1u << (kShift - 1))) >> kShift;
                return std::min<uint32_t>(255, (c * kInverse[a] + 32768) >> 16);
            };
            row[x] = (a << 24) | (channel(v[0]) << 16) | (channel(v[1]) << 8) | channel(v[2]);
        }
    }
    return dst;
}

// What the bytes are, for data without a file name (bundles).
// The rasterizer reads a few common SVG forms its own way; these rewrite them into the
// forms it reads as the SVG means them.
namespace svgfix {

bool IsGradient(const pugi::xml_node& n) {
    std::string_view name = n.name();
    return name == "linearGradient" || name == "radialGradient";
}

const char* HrefOf(const pugi::xml_node& n) {
    if (auto a = n.attribute("xlink:href")) return a.value();
    if (auto a = n.attribute("href")) return a.value();
    return nullptr;
}

// A gradient that builds on another ("href") gets the other's attributes it does not set
// and its stops if it has none; the reference goes, since the rasterizer follows it only
// partly (it loses the geometry).
void InlineGradientReferences(pugi::xml_node root) {
    // Gradients are gathered before anything is edited, so a reference may point forwards or
    // backwards in the document.
    std::vector<pugi::xml_node> gradients;
    struct Walker : pugi::xml_tree_walker {
        std::vector<pugi::xml_node>* out;
        bool for_each(pugi::xml_node& n) override {
            if (IsGradient(n)) out->push_back(n);
            return true;
        }
    } walker;
    walker.out = &gradients;
    root.traverse(walker);
    auto byId = [&](std::string_view id) -> pugi::xml_node {
        for (const pugi::xml_node& g : gradients)
            if (id == g.attribute("id").value()) return g;
        return {};
    };
    for (pugi::xml_node& g : gradients) {
        // Follow the chain, at most a few steps (a loop in the file ends it).
        for (int depth = 0; depth < 8; depth++) {
            const char* href = HrefOf(g);
            if (!href || href[0] != '#') break;
            pugi::xml_node base = byId(href + 1);
            // The reference has to go before the attributes are copied. The loop below then brings
            // in the base's own reference, if it still has one, and the next pass follows that:
            // with A on B and B on C, A takes from B first and then from C.
            g.remove_attribute("xlink:href");
            g.remove_attribute("href");
            // An unknown id or a gradient that refers to itself ends the chain, with the reference
            // already removed.
            if (!base || base == g) break;
            for (pugi::xml_attribute a : base.attributes()) {
                std::string_view name = a.name();
                // What the gradient sets itself wins over the base, and nearer bases win over
                // farther ones; the id stays its own so that fills still find it.
                if (name == "id" || g.attribute(a.name())) continue;
                g.append_attribute(a.name()) = a.value();
            }
            // Stops are taken as a whole set, from the nearest base that has them, and are not
            // merged.
            if (!g.child("stop"))
                for (pugi::xml_node stop : base.children("stop")) g.append_copy(stop);
        }
    }
}

// In bounding-box units a gradient's coordinates are fractions of the shape's box; the
// rasterizer reads plain numbers there as pixels (so "x2=1" ends the gradient one pixel in)
// and only percentages as fractions.
void BoxFractionsToPercent(pugi::xml_node g) {
    // User-space coordinates are real lengths, not fractions. A missing gradientUnits means
    // bounding-box units, so those gradients go on.
    if (std::string_view(g.attribute("gradientUnits").value()) == "userSpaceOnUse") return;
    for (const char* name : {"x1", "y1", "x2", "y2", "cx", "cy", "r", "fx", "fy"}) {
        pugi::xml_attribute a = g.attribute(name);
        if (!a) continue;
        const char* text = a.value();
        char* end = nullptr;
        double v = std::strtod(text, &end);
        if (end == text || !std::isfinite(v)) continue;
        while (*end && std::isspace(static_cast<unsigned char>(*end))) end++;
        if (*end) continue;  // a percentage or a unit: read as written
        std::ostringstream out;
        // "0.5" becomes "50%", while an existing "50%" was skipped above and is not scaled twice.
        out << v * 100 << "%";
        a.set_value(out.str().c_str());
    }
}

// "url('#g')" and "url(\"#g\")" are read as no paint at all; the unquoted form works.
std::string UnquoteUrls(std::string_view text) {
    // Copies the text piece by piece, leaving out quotes right after "url(". For "url('#g') red"
    // it appends "url(", then "#g", and resumes at the closing bracket, giving "url(#g) red".
    std::string out;
    size_t at = 0;
    while (true) {
        size_t open = text.find("url(", at);
        if (open == std::string_view::npos) break;
        size_t inner = open + 4;
        while (inner < text.size() && std::isspace(static_cast<unsigned char>(text[inner]))) inner++;
        out.append(text.substr(at, inner - at));
        // Moving past "url(" here guarantees progress, also when the two `continue` cases below
        // leave the rest as written.
        at = inner;
        if (inner >= text.size() || (text[inner] != '\'' && text[inner] != '"')) continue;
        char quote = text[inner];
        size_t close = text.find(quote, inner + 1);
        // Without a closing quote the text stays unchanged.
        if (close == std::string_view::npos) continue;
        out.append(text.substr(inner + 1, close - inner - 1));
        at = close + 1;
    }
    out.append(text.substr(at));
    return out;
}

void Normalize(pugi::xml_node root) {
    // Must run before the walk: a gradient may inherit gradientUnits and coordinates, and the
    // conversion to percentages depends on both.
    InlineGradientReferences(root);
    struct Walker : pugi::xml_tree_walker {
        bool for_each(pugi::xml_node& n) override {
            if (IsGradient(n)) BoxFractionsToPercent(n);
            for (pugi::xml_attribute a : n.attributes()) {
                std::string_view value = a.value();
                if (value.find("url(") == std::string_view::npos) continue;
                // Written back only for values containing "url("; other attributes keep their
                // text.
                a.set_value(UnquoteUrls(value).c_str());
            }
            return true;
        }
    } walker;
    root.traverse(walker);
}

}  // namespace svgfix

// Whether a PNG's chunks all lie inside its bytes, up to its end chunk. The decoder trusts
// each chunk's length: one claiming gigabytes past a short file had it reading nothing for
// a minute before it gave up.
bool PngChunksFit(std::string_view bytes) {
    // PNG stores its numbers with the highest byte first.
    auto be32 = [&](size_t at) {
        auto b = reinterpret_cast<const unsigned char*>(bytes.data() + at);
        return (uint32_t{b[0]} << 24) | (uint32_t{b[1]} << 16) | (uint32_t{b[2]} << 8) | uint32_t{b[3]};
    };
    // The caller must have checked the 8-byte signature; with fewer bytes the unsigned subtraction
    // below would wrap.
    size_t at = 8;  // after the signature
    // A chunk takes at least 12 bytes: 4 for the length, 4 for the type and 4 for the checksum,
    // with the data between the last two.
    while (bytes.size() - at >= 12) {
        uint32_t length = be32(at);
        // Compares against what is left instead of adding to `at`, so a huge length cannot
        // overflow. It also keeps `at` within the data for the next round.
        if (length > bytes.size() - at - 12) return false;
        // Bytes after the end chunk are not looked at.
        if (bytes.substr(at + 4, 4) == "IEND") return true;
        at += 12 + length;
    }
    return false;
}

// Goes by the leading bytes. Text whose first character after an optional byte order mark and
// blanks is '<' counts as SVG, and FromSvgText then checks the root element. An empty result means
// unknown, which FromMemory refuses.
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

// Works out the natural size, rewrites the root so that it can be drawn at other sizes, and keeps
// only the resulting text; the parsed document is dropped at the end.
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
    // An explicit width and height win over the viewBox. With width 48, no height and a viewBox of
    // 24 by 12, the height becomes 48 * 12 / 24 = 24.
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
    // Rounding comes before the check, so a side below half a pixel turns into 0 and is refused.
    int iw = static_cast<int>(std::lround(w)), ih = static_cast<int>(std::lround(h));
    if (!SizeOk(iw, ih)) {
        Log::Warningf("Sprite '", name, "': refused an SVG of ", w, "x", h, " pixels");
        return nullptr;
    }
    // Rendering at any size means stretching the viewBox onto the requested pixels,
    // each axis on its own (a 9-slice middle is stretched unevenly).
    if (!hasBox) {
        // Without a usable viewBox the drawing's own size becomes one, so its content scales with
        // the requested pixels instead of being cropped. Removing the attribute first drops an
        // unparsable one.
        std::ostringstream vb;
        vb << "0 0 " << w << " " << h;
        root.remove_attribute("viewBox");
        root.append_attribute("viewBox") = vb.str().c_str();
    }
    svgfix::Normalize(root);
    // The old values are removed before new ones are appended, so the root does not carry the same
    // attribute twice.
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
    // The settings below are read from the original `svg`, because pugixml drops comments in its
    // default parse and the saved text has none.
    std::array<float, 4> border{};
    if (ParseComment(svg, "sprite-border", border))
        sprite->border_ = {border[0], border[1], border[2], border[3]};
    std::array<float, 2> pivot{};
    if (ParseComment(svg, "sprite-pivot", pivot)) sprite->pivot_ = {pivot[0], pivot[1]};
    std::array<float, 1> symmetry{};
    if (ParseComment(svg, "sprite-symmetry", symmetry)) sprite->SetRotationalSymmetry(symmetry[0]);
    std::array<float, 1> rasterScale{};
    if (ParseComment(svg, "sprite-raster-scale", rasterScale)) sprite->SetRasterScale(rasterScale[0]);
    return sprite;
}

// Checks the size before converting, so an oversized picture is not converted at all.
std::shared_ptr<Sprite> Sprite::FromSurface(std::string name, SDL_Surface* surface) {
    if (!surface || !SizeOk(surface->w, surface->h)) {
        Log::Warningf("Sprite '", name, "': no usable surface");
        return nullptr;
    }
    return FromSurface(std::move(name), ConvertSurface(surface));
}

std::shared_ptr<Sprite> Sprite::FromSurface(std::string name, SurfacePtr surface) {
    if (!surface || !SizeOk(surface->w, surface->h)) {
        Log::Warningf("Sprite '", name, "': no usable surface");
        return nullptr;
    }
    // A surface already in the right format is taken over as it is. Others must be converted,
    // because Resample and Turned read pixels as 32-bit values with alpha in the top byte.
    auto copy = surface->format->format == kSurfaceFormat ? std::move(surface) : ConvertSurface(surface.get());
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

// A given extension decides the kind, with or without its dot and in either case; only an empty
// one makes the bytes decide. SVG and WebP leave early, and the rest passes the PNG checks that
// apply before reaching SDL_image.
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
        return FromSurface(std::move(name), std::move(surface));
    }
    // PNG states its size up front; check it before the decoder allocates for it.
    if (bytes.size() >= 24 && bytes.starts_with("\x89PNG") && bytes.substr(12, 4) == "IHDR") {
        // Width and height follow the 8-byte signature and the 4-byte length and type of the first
        // chunk, hence offsets 16 and 20. The top byte is widened first so that a large value does
        // not turn negative.
        auto be32 = [&](size_t at) {
            auto b = reinterpret_cast<const unsigned char*>(bytes.data() + at);
            return (static_cast<long long>(b[0]) << 24) | (b[1] << 16) | (b[2] << 8) | b[3];
        };
        if (!SizeOk(be32(16), be32(20))) {
            Log::Warningf("Sprite '", name, "': refused a PNG of ", be32(16), "x", be32(20), " pixels");
            return nullptr;
        }
    }
    // Only the decoder of the kind the bytes are: SDL_image's general loader asks every
    // decoder it has, and takes bytes that merely mention "<svg" for an SVG picture.
    if (kind.empty() || (kind == ".png" && !bytes.starts_with("\x89PNG\r\n\x1a\n"))) {
        Log::Warningf("Sprite '", name, "': not ", kind.empty() ? "an SVG, PNG, WebP or JPEG" : "a PNG", " picture");
        return nullptr;
    }
    if (kind == ".png" && !PngChunksFit(bytes)) {
        Log::Warningf("Sprite '", name, "': a damaged PNG (a chunk runs past its end, or it has no end)");
        return nullptr;
    }
    // Reads straight from `bytes` without a copy, so they must stay alive until the close below.
    SDL_RWops* rw =
        SDL_RWFromConstMem(bytes.data(), static_cast<int>(std::min<size_t>(bytes.size(), INT32_MAX)));
    if (!rw) {
        Log::Warningf("Sprite '", name, "': no picture data: ", SDL_GetError());
        return nullptr;
    }
    std::string type = Lower(kind.substr(1));
    SDL_Surface* decoded = nullptr;
    if (type == "png")
        decoded = IMG_LoadPNG_RW(rw);
    else if (type == "jpg" || type == "jpeg")
        decoded = IMG_LoadJPG_RW(rw);
    else {
        // Any other extension the caller named is passed to SDL_image as a type in capitals, for
        // example ".bmp" as "BMP".
        for (char& c : type) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        decoded = IMG_LoadTyped_RW(rw, 0, type.c_str());
    }
    // None of the three loaders closes the stream (the 0 above asks for that), so it is closed
    // once here, whether decoding worked or not.
    SDL_RWclose(rw);
    auto surface = AdoptSurface(decoded);
    if (!surface) {
        Log::Warningf("Sprite '", name, "': cannot decode the image: ", IMG_GetError());
        return nullptr;
    }
    return FromSurface(std::move(name), std::move(surface));
}

std::shared_ptr<Sprite> Sprite::FromFile(const std::filesystem::path& file) {
    // The limit of 256 MiB is half of ReadAll's default. ReadAll says nothing about a missing
    // file, so the warning below is the only trace of one.
    auto bytes = Files::ReadAll(file, std::uintmax_t{256} << 20);
    if (!bytes) {
        Log::Warningf("Sprite: cannot read ", file.string());
        return nullptr;
    }
    return FromMemory(file.stem().string(), *bytes, file.extension().string());
}

// A width or height of zero or less asks for the natural size. `keep` only decides whether a new
// rendering enters the cache; a cached one is returned either way.
SurfacePtr Sprite::Rasterize(int pixelWidth, int pixelHeight, bool keep) const {
    if (pixelWidth <= 0 || pixelHeight <= 0) {
        pixelWidth = width_;
        pixelHeight = height_;
    }
    std::string warning;
    if (!SizeOk(pixelWidth, pixelHeight)) {
        Log::Warningf("Sprite '", name_, "': refused to rasterize at ", pixelWidth, "x", pixelHeight);
        return nullptr;
    }
    // Held during the rendering too, so a second caller asking for the same size waits and then
    // finds it cached.
    std::lock_guard lock(mutex_);
    for (auto it = cache_.begin(); it != cache_.end(); ++it) {
        if (it->w == pixelWidth && it->h == pixelHeight) {
            // Moves the hit to the front and keeps the order of the others: with A, B, C a hit on
            // C gives C, A, B. The last entry is thus the one unused for longest.
            std::rotate(cache_.begin(), it, it + 1);
            return cache_.front().surface;
        }
    }
    SurfacePtr surface = Render(pixelWidth, pixelHeight, warning);
    if (!warning.empty()) Log::Warning(warning);
    if (!surface || !keep) return surface;
    cache_.insert(cache_.begin(), Cached{pixelWidth, pixelHeight, surface});
    // One entry is added at a time, so dropping one is enough to stay within the limit.
    if (cache_.size() > kCachedSizes) cache_.pop_back();
    return surface;
}

// Takes no lock and neither reads nor fills the cache, so a slow rendering does not block
// Rasterize. Nothing is logged here; the caller gets the text in `warning` and decides what to do
// with it.
SurfacePtr Sprite::RasterizeAlone(int pixelWidth, int pixelHeight, std::string& warning) const {
    if (pixelWidth <= 0 || pixelHeight <= 0) {
        pixelWidth = width_;
        pixelHeight = height_;
    }
    if (!SizeOk(pixelWidth, pixelHeight)) {
        warning = Log::Concat("Sprite '", name_, "': refused to rasterize at ", pixelWidth, "x", pixelHeight);
        return nullptr;
    }
    return Render(pixelWidth, pixelHeight, warning);
}

SurfacePtr Sprite::Render(int w, int h, std::string& warning) const {
    if (bitmap_) {
        // At its own size the stored bitmap itself is returned, not a copy.
        if (w == bitmap_->w && h == bitmap_->h) return bitmap_;
        auto scaled = Resample(bitmap_.get(), w, h);
        if (!scaled) warning = Log::Concat("Sprite '", name_, "': cannot scale: ", SDL_GetError());
        return scaled;
    }
    // Works on a copy, so svg_ keeps its tokens for the next size. FromSvgText always writes both
    // tokens; if one were absent, find would return npos and replace would throw.
    std::string text = svg_;
    text.replace(text.find(kWidthToken), kWidthToken.size(), std::to_string(w));
    text.replace(text.find(kHeightToken), kHeightToken.size(), std::to_string(h));
    // The stream points into `text`, which must not change or go away before the close.
    SDL_RWops* rw = SDL_RWFromConstMem(text.data(), static_cast<int>(text.size()));
    auto raw = AdoptSurface(IMG_LoadSizedSVG_RW(rw, w, h));
    SDL_RWclose(rw);
    if (!raw) {
        warning = Log::Concat("Sprite '", name_, "': cannot render the SVG: ", IMG_GetError());
        return nullptr;
    }
    // A wrong size is only reported: the surface is still returned, so its own w and h are what
    // count.
    if (raw->w != w || raw->h != h) {
        // The renderer keeps the aspect ratio on its own; this only happens for odd files.
        warning = Log::Concat("Sprite '", name_, "': the SVG rendered at ", raw->w, "x", raw->h, " instead of ", w,
                              "x", h);
    }
    auto converted = ConvertSurface(raw.get());
    if (!converted) warning = Log::Concat("Sprite '", name_, "': cannot convert: ", SDL_GetError());
    return converted;
}

// Returns a new surface of the same size, so corners that turn past the edge are cut off. A null
// surface or one in another format gives nullptr.
SurfacePtr Sprite::Turned(const SDL_Surface* upright, float degrees) {
    if (!upright || upright->format->format != kSurfaceFormat) return nullptr;
    const int w = upright->w, h = upright->h;
    auto out = NewSurface(w, h);
    if (!out) return nullptr;
    // Each output pixel samples the upright one turned back (bilinear, premultiplied, so
    // transparent texels lend no colour to the edges). Screen y points down, so a turn
    // anticlockwise on screen maps (x, y) from the centre back by the opposite sense.
    const double rad = degrees * 3.14159265358979323846 / 180.0;
    const double c = std::cos(rad), s = std::sin(rad);
    const double cx = w / 2.0, cy = h / 2.0;
    // Reads outside the picture count as clear, which fades the border instead of repeating it.
    auto texel = [&](int x, int y) -> Uint32 {
        if (x < 0 || y < 0 || x >= w || y >= h) return 0;
        return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(upright->pixels) + y * upright->pitch)[x];
    };
    for (int y = 0; y < h; ++y) {
        auto row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(out->pixels) + y * out->pitch);
        for (int x = 0; x < w; ++x) {
            // Half a pixel is added to measure from pixel centres and taken off again to get back
            // to indices. At 90 degrees c is 0 and s is 1, so the pixel one right of the centre
            // reads the one below it: the bottom moves to the right, which is anticlockwise on
            // screen.
            double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
            // Anticlockwise on screen by `degrees`: the source lies the same angle clockwise.
            double sx = c * dx - s * dy + cx - 0.5, sy = s * dx + c * dy + cy - 0.5;
            int x0 = static_cast<int>(std::floor(sx)), y0 = static_cast<int>(std::floor(sy));
            // Index -1 is let through because such a pixel still blends with row or column 0;
            // further out all four samples would be clear.
            if (x0 < -1 || y0 < -1 || x0 >= w || y0 >= h) {
                row[x] = 0;
                continue;
            }
            double fx = sx - x0, fy = sy - y0;
            // The four shares add up to 1, in the order of the samples in px.
            double wts[4] = {(1 - fx) * (1 - fy), fx * (1 - fy), (1 - fx) * fy, fx * fy};
            Uint32 px[4] = {texel(x0, y0), texel(x0 + 1, y0), texel(x0, y0 + 1), texel(x0 + 1, y0 + 1)};
            double a = 0, r = 0, g = 0, b = 0;
            for (int k = 0; k < 4; ++k) {
                double pa = (px[k] >> 24) * wts[k];
                a += pa;
                r += ((px[k] >> 16) & 0xFF) * pa;
                g += ((px[k] >> 8) & 0xFF) * pa;
                b += (px[k] & 0xFF) * pa;
            }
            // Below half a step of alpha the pixel becomes fully clear, so the division by `a` in
            // `channel` never meets zero.
            auto a8 = static_cast<Uint32>(std::lround(std::min(255.0, a)));
            if (a8 == 0) {
                row[x] = 0;
                continue;
            }
            auto channel = [&](double sum) { return static_cast<Uint32>(std::lround(std::min(255.0, sum / a))); };
            row[x] = (a8 << 24) | (channel(r) << 16) | (channel(g) << 8) | channel(b);
        }
    }
    return out;
}

std::span<const std::string_view> Sprite::ResourceExtensions() {
    // Order matters: where one name has several files the earliest entry wins, so an SVG goes
    // before a PNG. The array is static because the returned span only points to it.
    static constexpr std::array<std::string_view, 5> kExtensions{".svg", ".png", ".webp", ".jpg", ".jpeg"};
    return kExtensions;
}

// The name is not needed, as FromFile takes the stem of the file itself.
std::shared_ptr<Sprite> Sprite::LoadResource(const std::string&, const std::filesystem::path& file) {
    return FromFile(file);
}

std::shared_ptr<Sprite> Sprite::FromBundleEntry(std::string name, std::string_view bytes, AssetKind kind) {
    // Binary entries are allowed as well, since the empty extension below lets the content decide.
    // Other kinds give nullptr without a log line.
    if (kind != AssetKind::Sprite && kind != AssetKind::Binary) return nullptr;
    return FromMemory(std::move(name), bytes, "");
}

}  // namespace engine
