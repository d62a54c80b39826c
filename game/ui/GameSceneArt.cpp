#include "game/ui/GameSceneArt.h"

#include <array>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/RunState.h"
#include "engine/res/Resources.h"
#include "engine/res/Sprite.h"
#include "game/themes/Themes.h"

using engine::Resources;
using engine::Sprite;

namespace emblemix::gameart {

namespace {

// The art lives in assets/UI/Game: whole pictures load as they are; a picture drawn in
// several colours is a template whose {{key}} marks the game fills in.
constexpr std::string_view kFolder = "UI/Game/";

std::shared_ptr<Sprite> Load(std::string_view name) {
    return Resources::Load<Sprite>(std::string(kFolder) + std::string(name));
}

// An SVG file as text (a sprite keeps only its own, rewritten copy), for the templates and
// for the icons drawn on a face.
struct SvgText {
    std::string text;

    static std::span<const std::string_view> ResourceExtensions() {
        static constexpr std::array<std::string_view, 1> kSvg{".svg"};
        return kSvg;
    }
    static std::shared_ptr<SvgText> LoadResource(const std::string&, const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        if (!in) return nullptr;
        auto svg = std::make_shared<SvgText>();
        svg->text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        return svg;
    }
};

std::string TextOf(std::string_view file) {
    auto svg = Resources::Load<SvgText>(std::string(kFolder) + std::string(file));
    return svg ? svg->text : std::string();
}

// What lies between an SVG file's <svg ...> and </svg>: an icon's shapes, to draw on a face.
std::string_view Inside(std::string_view svg) {
    size_t open = svg.find("<svg");
    size_t start = open == std::string_view::npos ? open : svg.find('>', open);
    size_t end = svg.rfind("</svg>");
    if (start == std::string_view::npos || end == std::string_view::npos || end <= start) return {};
    return svg.substr(start + 1, end - start - 1);
}

using Marks = std::initializer_list<std::pair<std::string_view, std::string_view>>;

// The template `file` with each {{key}} replaced by its value. A mark left unfilled (a key
// the template names and the caller does not give) is an error: it would draw black.
std::string Fill(std::string_view file, Marks marks) {
    std::string svg = TextOf(file);
    for (const auto& [key, value] : marks) {
        const std::string mark = "{{" + std::string(key) + "}}";
        for (size_t at = svg.find(mark); at != std::string::npos; at = svg.find(mark, at + value.size()))
            svg.replace(at, mark.size(), value);
    }
    if (size_t left = svg.find("{{"); left != std::string::npos)
        engine::Log::Errorf("Scene art '", file, "': no value for ", svg.substr(left, svg.find("}}", left) - left + 2));
    return svg;
}

std::shared_ptr<Sprite>& Slot(const std::string& name) {
    // Sprites belong to the run that drew them.
    static constexpr engine::RunValue<std::map<std::string, std::shared_ptr<Sprite>>> cache{};
    return cache[name];
}

// The sprite `name`, drawn from `svg()` the first time the run asks for it.
template <typename Svg>
std::shared_ptr<Sprite> Cached(const std::string& name, Svg svg) {
    auto& slot = Slot(name);
    if (!slot) slot = Sprite::FromSvgText(name, svg());
    return slot;
}

// The glyph files of an icon (icons/*.svg), drawn in order: an "off" switch is its "on"
// glyph, struck through.
std::vector<std::string_view> IconFiles(Icon icon) {
    switch (icon) {
        case Icon::Pause: return {"pause"};
        case Icon::Reveal: return {"reveal"};
        case Icon::Remove: return {"remove"};
        case Icon::Skip: return {"skip"};
        case Icon::Tip: return {"tip"};
        case Icon::Video: return {"video"};
        case Icon::Home: return {"home"};
        case Icon::Restart: return {"restart"};
        case Icon::Levels: return {"levels"};
        case Icon::Sound: return {"sound"};
        case Icon::Music: return {"music"};
        case Icon::Close: return {"close"};
        case Icon::SoundOff: return {"sound", "strike"};
        case Icon::MusicOff: return {"music", "strike"};
        case Icon::Lock: return {"lock"};
        case Icon::Stats: return {"stats"};
    }
    return {};
}

std::string IconGlyph(Icon icon) {
    std::string glyph;
    for (std::string_view file : IconFiles(icon)) glyph += Inside(TextOf("icons/" + std::string(file)));
    return glyph;
}

// The starlight look's level backdrop (assets/UI/game_bg_1.svg): a night sky with its stars
// and a low moon glow.
std::shared_ptr<Sprite> NightBackground() {
    return Resources::Load<Sprite>("UI/game_bg_1");
}

}  // namespace

std::shared_ptr<Sprite> Background() {
    if (UITheme::themeID() == 1) return NightBackground();
    return Resources::Load<Sprite>("UI/game_bg");
}

std::shared_ptr<Sprite> PictureFrame() {
    return Load("picture_frame");
}

std::shared_ptr<Sprite> RoundButton(Icon icon, palette::Face face) {
    std::string c(palette::Hex(face));
    std::string name = "round_" + std::to_string(static_cast<int>(icon)) + "_" + c;
    return Cached(name, [&] { return Fill("round_button", {{"face", c}, {"icon", IconGlyph(icon)}}); });
}

std::shared_ptr<Sprite> PillButton(palette::Pill pill) {
    auto [top, bottom, edge] = palette::Colours(pill);
    std::string name = "pill_" + std::string(top) + std::string(bottom);
    return Cached(name, [&] { return Fill("pill_button", {{"top", top}, {"bottom", bottom}, {"edge", edge}}); });
}

std::shared_ptr<Sprite> PriceTag() {
    return Load("price_tag");
}

std::shared_ptr<Sprite> TitleRibbon(int kind) {
    static constexpr std::string_view kTop[3] = {"#ffd54a", "#6fd6ff", "#9be15d"};
    static constexpr std::string_view kBottom[3] = {"#ff9f1c", "#2f8cff", "#3cb043"};
    static constexpr std::string_view kEdge[3] = {"#c56a00", "#1d5fb8", "#22802d"};
    int k = kind < 0 || kind > 2 ? 2 : kind;
    return Cached("title_ribbon_" + std::to_string(k), [k] {
        return Fill("title_ribbon", {{"top", kTop[k]}, {"bottom", kBottom[k]}, {"edge", kEdge[k]}});
    });
}

std::shared_ptr<Sprite> Thumb(bool up, bool filled) {
    std::string_view colour = up ? "#3cc46b" : "#ff6b6b";
    return Cached(std::string("thumb_") + (up ? "up" : "down") + (filled ? "_n" : "_w"), [&] {
        return Fill("thumb", {{"disc", filled ? "#ffffff" : "#f1ecff"},
                              {"fill", filled ? colour : "#ffffff"},
                              {"stroke", filled ? "#ffffff" : colour},
                              {"turn", up ? "" : "rotate(180 64 66)"}});
    });
}

std::shared_ptr<Sprite> Mascot(int which) {
    bool first = which == 0;
    return Cached("mascot_" + std::to_string(which), [first] {
        return Fill("mascot", {{"body", first ? "#fff4e0" : "#ffe0ec"},
                               {"shade", first ? "#f0d6ad" : "#f5b8cf"},
                               {"scarf", first ? "#ff6b6b" : "#4fa3ff"}});
    });
}

std::shared_ptr<Sprite> LightRays() {
    return Load("light_rays");
}

std::shared_ptr<Sprite> BannerPart(int part) {
    if (part == 0) return Load("banner_glow");
    if (part == 1) return Load("banner_ribbon");
    return Load("banner_stars");
}

std::shared_ptr<Sprite> Confetti() {
    return Load("confetti");
}

std::shared_ptr<Sprite> PointingHand() {
    return Load("pointing_hand");
}

// The variant is the kind for TitleRibbon, the figure for Mascot, the piece for BannerPart and two
// flags for Thumb; the other pictures ignore it. Numbers out of range are left to those functions,
// which each fall back to one of their own looks.
std::shared_ptr<Sprite> Draw(Picture picture, int variant) {
    switch (picture) {
        case Picture::Background:
            return Background();
        case Picture::PictureFrame:
            return PictureFrame();
        case Picture::PriceTag:
            return PriceTag();
        case Picture::TitleRibbon:
            return TitleRibbon(variant);
        case Picture::Thumb:
            // A clear bit means yes: 0 is up and filled, 1 down and filled, 2 up and white, 3 down
            // and white.
            return Thumb((variant & 1) == 0, (variant & 2) == 0);
        case Picture::Mascot:
            return Mascot(variant);
        case Picture::LightRays:
            return LightRays();
        case Picture::BannerPart:
            return BannerPart(variant);
        case Picture::Confetti:
            return Confetti();
        case Picture::PointingHand:
            return PointingHand();
    }
    // Reached for a picture value without a case, so callers have to allow for null.
    return nullptr;
}

}  // namespace emblemix::gameart
