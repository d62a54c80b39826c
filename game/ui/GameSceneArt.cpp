#include "game/ui/GameSceneArt.h"

#include <map>
#include <string>

#include "engine/core/RunState.h"
#include "engine/res/Resources.h"
#include "engine/res/Sprite.h"
#include "game/themes/Themes.h"

using engine::Resources;
using engine::Sprite;

namespace emblemix::gameart {

namespace {

std::shared_ptr<Sprite> Cached(const std::string& name, const std::string& svg) {
    // Sprites belong to the run that drew them.
    static constexpr engine::RunValue<std::map<std::string, std::shared_ptr<Sprite>>> cache{};
    auto& slot = cache[name];
    if (!slot) slot = Sprite::FromSvgText(name, svg);
    return slot;
}

const char* IconPath(Icon icon) {
    switch (icon) {
        case Icon::Pause:
            return R"(<rect x="44" y="38" width="14" height="44" rx="5" fill="#fff"/><rect x="70" y="38" width="14" height="44" rx="5" fill="#fff"/>)";
        case Icon::Reveal:
            return R"(<circle cx="56" cy="54" r="20" fill="none" stroke="#fff" stroke-width="9"/><path d="M70 68 L88 86" stroke="#fff" stroke-width="12" stroke-linecap="round"/><circle cx="50" cy="48" r="5" fill="#fff" fill-opacity="0.6"/>)";
        case Icon::Remove:
            return R"(<rect x="40" y="44" width="48" height="46" rx="6" fill="#fff"/><rect x="34" y="34" width="60" height="9" rx="4" fill="#fff"/><rect x="54" y="27" width="20" height="8" rx="3" fill="#fff"/><path d="M53 52 V82 M64 52 V82 M75 52 V82" stroke="#00000033" stroke-width="4" stroke-linecap="round"/>)";
        case Icon::Skip:
            return R"(<path d="M34 40 L58 64 L34 88 Z" fill="#fff"/><path d="M60 40 L84 64 L60 88 Z" fill="#fff"/><rect x="86" y="40" width="9" height="48" rx="3" fill="#fff"/>)";
        case Icon::Tip:
            return R"(<circle cx="64" cy="54" r="22" fill="#fff"/><rect x="54" y="74" width="20" height="14" rx="3" fill="#fff"/><rect x="56" y="90" width="16" height="6" rx="3" fill="#fff"/>)";
        case Icon::Video:
            return R"(<rect x="30" y="40" width="54" height="48" rx="9" fill="#fff"/><path d="M86 56 L100 46 V82 L86 72 Z" fill="#fff"/><path d="M50 52 L66 64 L50 76 Z" fill="#e84a5f"/>)";
        case Icon::Home:
            return R"(<path d="M64 30 L98 60 H88 V94 H72 V74 H56 V94 H40 V60 H30 Z" fill="#fff" stroke-linejoin="round"/>)";
        case Icon::Restart:
            return R"(<path d="M90 64 A26 26 0 1 1 80 44" fill="none" stroke="#fff" stroke-width="10" stroke-linecap="round"/><path d="M70 30 L92 40 L78 58 Z" fill="#fff"/>)";
        case Icon::Levels:
            return R"(<rect x="34" y="34" width="24" height="24" rx="5" fill="#fff"/><rect x="70" y="34" width="24" height="24" rx="5" fill="#fff"/><rect x="34" y="70" width="24" height="24" rx="5" fill="#fff"/><rect x="70" y="70" width="24" height="24" rx="5" fill="#fff"/>)";
        case Icon::Sound:
            return R"(<path d="M34 52 H48 L66 36 V92 L48 76 H34 Z" fill="#fff"/><path d="M76 50 Q86 64 76 78 M84 42 Q100 64 84 86" fill="none" stroke="#fff" stroke-width="7" stroke-linecap="round"/>)";
        case Icon::Music:
            return R"(<path d="M56 36 L92 28 V80" fill="none" stroke="#fff" stroke-width="8" stroke-linejoin="round"/><path d="M56 36 V88" stroke="#fff" stroke-width="8"/><ellipse cx="46" cy="88" rx="13" ry="10" fill="#fff"/><ellipse cx="82" cy="80" rx="13" ry="10" fill="#fff"/>)";
        case Icon::SoundOff:
        case Icon::MusicOff:
            break;  // drawn by IconGlyph
        case Icon::Lock:
            return R"(<path d="M48 58 V46 A16 16 0 0 1 80 46 V58" fill="none" stroke="#fff" stroke-width="9"/><rect x="38" y="56" width="52" height="40" rx="8" fill="#fff"/>)";
        case Icon::Close:
            return R"(<path d="M44 44 L84 84 M84 44 L44 84" stroke="#fff" stroke-width="13" stroke-linecap="round"/>)";
        case Icon::Stats:
            return R"(<rect x="34" y="64" width="16" height="26" rx="4" fill="#fff"/><rect x="56" y="46" width="16" height="44" rx="4" fill="#fff"/><rect x="78" y="32" width="16" height="58" rx="4" fill="#fff"/><rect x="28" y="94" width="72" height="7" rx="3.5" fill="#fff"/>)";
    }
    return "";
}

std::string IconGlyph(Icon icon) {
    // An "off" switch is its "on" glyph, struck through.
    constexpr const char* kStrike =
        R"(<path d="M30 98 L98 30" stroke="#9e1b32" stroke-width="16" stroke-linecap="round"/>)"
        R"(<path d="M30 98 L98 30" stroke="#fff" stroke-width="7" stroke-linecap="round"/>)";
    if (icon == Icon::SoundOff) return std::string(IconPath(Icon::Sound)) + kStrike;
    if (icon == Icon::MusicOff) return std::string(IconPath(Icon::Music)) + kStrike;
    return IconPath(icon);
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
    auto s = Cached("picture_frame",
                    R"(<svg xmlns="http://www.w3.org/2000/svg" width="240" height="240" viewBox="0 0 240 240">
  <rect x="8" y="14" width="224" height="222" rx="34" fill="#2b1f5c" fill-opacity="0.30"/>
  <rect x="6" y="6" width="228" height="224" rx="34" fill="#ffffff"/>
  <rect x="16" y="16" width="208" height="204" rx="26" fill="#f3f6ff"/>
</svg>)");
    if (s) s->SetBorder({44, 44, 44, 44});
    return s;
}

std::shared_ptr<Sprite> RoundButton(Icon icon, palette::Face face) {
    std::string c(palette::Hex(face));
    std::string name = "round_" + std::to_string(static_cast<int>(icon)) + "_" + c;
    std::string svg =
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="128" height="128" viewBox="0 0 128 128">
  <circle cx="64" cy="70" r="56" fill="#000000" fill-opacity="0.22"/>
  <circle cx="64" cy="64" r="56" fill=")" +
        c + R"("/>
  <circle cx="64" cy="64" r="56" fill="none" stroke="#ffffff" stroke-opacity="0.85" stroke-width="6"/>
  <ellipse cx="64" cy="38" rx="38" ry="16" fill="#ffffff" fill-opacity="0.22"/>
  )" + IconGlyph(icon) +
        "\n</svg>";
    return Cached(name, svg);
}

std::shared_ptr<Sprite> PillButton(palette::Pill pill) {
    auto [top, bottom, edge] = palette::Colours(pill);
    std::string name = "pill_" + std::string(top) + std::string(bottom);
    std::string svg =
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="200" height="120" viewBox="0 0 200 120">
  <defs><linearGradient id="g" x1="0" y1="0" x2="0" y2="1">
    <stop offset="0" stop-color=")" +
        std::string(top) + R"("/><stop offset="1" stop-color=")" + std::string(bottom) +
        R"("/></linearGradient></defs>
  <rect x="4" y="12" width="192" height="104" rx="52" fill=")" +
        std::string(edge) + R"("/>
  <rect x="4" y="4" width="192" height="104" rx="52" fill='url(#g)'/>
  <rect x="30" y="14" width="140" height="22" rx="11" fill="#ffffff" fill-opacity="0.3"/>
</svg>)";
    auto s = Cached(name, svg);
    if (s) s->SetBorder({58, 58, 58, 58});
    return s;
}

std::shared_ptr<Sprite> PriceTag() {
    return Cached("price_tag",
                  R"(<svg xmlns="http://www.w3.org/2000/svg" width="120" height="48" viewBox="0 0 120 48">
  <rect x="2" y="4" width="116" height="42" rx="21" fill="#000000" fill-opacity="0.25"/>
  <rect x="2" y="2" width="116" height="40" rx="20" fill="#3a2a7a"/>
  <circle cx="24" cy="22" r="13" fill="#ffc83d" stroke="#e39b00" stroke-width="3"/>
</svg>)");
}

std::shared_ptr<Sprite> TitleRibbon(int kind) {
    static const char* kTop[3] = {"#ffd54a", "#6fd6ff", "#9be15d"};
    static const char* kBottom[3] = {"#ff9f1c", "#2f8cff", "#3cb043"};
    static const char* kEdge[3] = {"#c56a00", "#1d5fb8", "#22802d"};
    int k = kind < 0 || kind > 2 ? 2 : kind;
    std::string svg =
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="640" height="180" viewBox="0 0 640 180">
  <defs><linearGradient id="g" x1="0" y1="0" x2="0" y2="1">
    <stop offset="0" stop-color=")" +
        std::string(kTop[k]) + R"("/><stop offset="1" stop-color=")" + kBottom[k] +
        R"("/></linearGradient></defs>
  <path d="M10 60 L90 60 L90 150 L10 150 L44 105 Z" fill=")" +
        kEdge[k] + R"("/>
  <path d="M630 60 L550 60 L550 150 L630 150 L596 105 Z" fill=")" +
        kEdge[k] + R"("/>
  <path d="M70 30 Q320 -10 570 30 L570 140 Q320 100 70 140 Z" fill=")" +
        kEdge[k] + R"(" transform='translate(0,8)'/>
  <path d="M70 30 Q320 -10 570 30 L570 140 Q320 100 70 140 Z" fill='url(#g)'/>
  <path d="M100 40 Q320 8 540 40" fill="none" stroke="#ffffff" stroke-opacity="0.45" stroke-width="8" stroke-linecap="round"/>
</svg>)";
    return Cached("title_ribbon_" + std::to_string(k), svg);
}

std::shared_ptr<Sprite> Thumb(bool up, bool filled) {
    std::string fill = filled ? (up ? "#3cc46b" : "#ff6b6b") : "#ffffff";
    std::string stroke = filled ? "#ffffff" : (up ? "#3cc46b" : "#ff6b6b");
    std::string hand =
        R"(<path d="M38 58 H26 A6 6 0 0 0 20 64 V100 A6 6 0 0 0 26 106 H38 Z M44 58 L62 28 C66 20 78 22 78 32 L74 52 H98 A10 10 0 0 1 108 64 L100 98 A10 10 0 0 1 90 106 H44 Z" fill=")" +
        fill + R"(" stroke=")" + stroke + R"(" stroke-width="6" stroke-linejoin="round"/>)";
    std::string svg =
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="128" height="128" viewBox="0 0 128 128">
  <circle cx="64" cy="64" r="60" fill=")" +
        std::string(filled ? "#ffffff" : "#f1ecff") + R"("/>
  <g transform=")" +
        std::string(up ? "" : "rotate(180 64 66)") + R"(">)" + hand + "</g>\n</svg>";
    return Cached(std::string("thumb_") + (up ? "up" : "down") + (filled ? "_n" : "_w"), svg);
}

std::shared_ptr<Sprite> Mascot(int which) {
    std::string body = which == 0 ? "#fff4e0" : "#ffe0ec";
    std::string shade = which == 0 ? "#f0d6ad" : "#f5b8cf";
    std::string scarf = which == 0 ? "#ff6b6b" : "#4fa3ff";
    std::string svg =
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="200" height="260" viewBox="0 0 200 260">
  <ellipse cx="100" cy="250" rx="70" ry="9" fill="#000000" fill-opacity="0.18"/>
  <rect x="46" y="190" width="22" height="60" rx="10" fill=")" +
        shade + R"("/>
  <rect x="130" y="190" width="22" height="60" rx="10" fill=")" +
        shade + R"("/>
  <ellipse cx="100" cy="180" rx="72" ry="50" fill=")" +
        body + R"("/>
  <rect x="74" y="70" width="52" height="120" rx="26" fill=")" +
        body + R"("/>
  <ellipse cx="100" cy="66" rx="46" ry="40" fill=")" +
        body + R"("/>
  <ellipse cx="70" cy="26" rx="10" ry="22" fill=")" +
        body + R"(" transform='rotate(-15 70 26)'/>
  <ellipse cx="130" cy="26" rx="10" ry="22" fill=")" +
        body + R"(" transform='rotate(15 130 26)'/>
  <ellipse cx="70" cy="28" rx="4" ry="12" fill=")" +
        shade + R"(" transform='rotate(-15 70 28)'/>
  <ellipse cx="130" cy="28" rx="4" ry="12" fill=")" +
        shade + R"(" transform='rotate(15 130 28)'/>
  <circle cx="84" cy="62" r="7" fill="#3b2a4a"/><circle cx="116" cy="62" r="7" fill="#3b2a4a"/>
  <circle cx="86" cy="60" r="2.5" fill="#fff"/><circle cx="118" cy="60" r="2.5" fill="#fff"/>
  <ellipse cx="100" cy="84" rx="18" ry="12" fill=")" +
        shade + R"("/>
  <path d="M92 86 Q100 93 108 86" fill="none" stroke="#3b2a4a" stroke-width="3" stroke-linecap="round"/>
  <circle cx="72" cy="78" r="7" fill="#ff9bb3" fill-opacity="0.7"/><circle cx="128" cy="78" r="7" fill="#ff9bb3" fill-opacity="0.7"/>
  <path d="M72 118 Q100 132 128 118 L128 134 Q100 148 72 134 Z" fill=")" +
        scarf + R"("/>
  <path d="M112 130 L124 168 L108 166 Z" fill=")" +
        scarf + R"("/>
</svg>)";
    return Cached("mascot_" + std::to_string(which), svg);
}

std::shared_ptr<Sprite> LightRays() {
    std::string rays;
    for (int i = 0; i < 12; i++) {
        rays += "<path d=\"M200 200 L186 0 L214 0 Z\" transform=\"rotate(" + std::to_string(i * 30) +
                " 200 200)\"/>";
    }
    // Twelve rays in a circle: the same picture every 30 degrees, as it spins.
    std::string svg =
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="400" height="400" viewBox="0 0 400 400">
  <!-- sprite-symmetry: 30 -->
  <defs><radialGradient id="f"><stop offset="0" stop-color="#fff6b0" stop-opacity="0.95"/>
  <stop offset="0.7" stop-color="#ffe066" stop-opacity="0.35"/><stop offset="1" stop-color="#ffe066" stop-opacity="0"/></radialGradient>
  <mask id="m"><circle cx="200" cy="200" r="200" fill='url(#f)'/></mask></defs>
  <g fill="#fff3a0" mask='url(#m)'>)" +
        rays + R"(<circle cx="200" cy="200" r="90"/></g>
</svg>)";
    return Cached("light_rays", svg);
}

std::shared_ptr<Sprite> BannerPart(int part) {
    if (part == 0)
        return Cached(
            "banner_glow",
            R"(<svg xmlns="http://www.w3.org/2000/svg" width="400" height="400" viewBox="0 0 400 400">
  <defs><radialGradient id="g"><stop offset="0" stop-color="#fff9c4"/><stop offset="0.5" stop-color="#ffe082" stop-opacity="0.6"/>
  <stop offset="1" stop-color="#ffe082" stop-opacity="0"/></radialGradient></defs>
  <circle cx="200" cy="200" r="200" fill='url(#g)'/>
</svg>)");
    if (part == 1)
        return Cached(
            "banner_ribbon",
            R"(<svg xmlns="http://www.w3.org/2000/svg" width="760" height="200" viewBox="0 0 760 200">
  <defs><linearGradient id="g" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#ff7eb3"/><stop offset="1" stop-color="#e0245e"/></linearGradient></defs>
  <path d="M10 70 L110 70 L110 170 L10 170 L50 120 Z" fill="#a3123f"/>
  <path d="M750 70 L650 70 L650 170 L750 170 L710 120 Z" fill="#a3123f"/>
  <path d="M80 40 Q380 0 680 40 L680 150 Q380 110 80 150 Z" fill='url(#g)' stroke="#ffffff" stroke-width="6"/>
</svg>)");
    return Cached("banner_stars",
                  R"(<svg xmlns="http://www.w3.org/2000/svg" width="420" height="160" viewBox="0 0 420 160">
  <g stroke="#e09a00" stroke-width="5" stroke-linejoin="round" fill="#ffd93b">
    <polygon points="70,50 82,80 114,82 89,102 97,134 70,116 43,134 51,102 26,82 58,80" transform='rotate(-12 70 92)'/>
    <polygon points="210,6 226,48 270,50 236,78 247,122 210,98 173,122 184,78 150,50 194,48"/>
    <polygon points="350,50 362,80 394,82 369,102 377,134 350,116 323,134 331,102 306,82 338,80" transform='rotate(12 350 92)'/>
  </g>
</svg>)");
}

std::shared_ptr<Sprite> Confetti() {
    return Cached("confetti",
                  R"(<svg xmlns="http://www.w3.org/2000/svg" width="24" height="24" viewBox="0 0 24 24">
  <rect x="4" y="7" width="16" height="10" rx="3" fill="#ffffff"/>
</svg>)");
}

std::shared_ptr<Sprite> PointingHand() {
    // The shapes twice: outlined, then filled over, so the outline runs round the whole hand.
    constexpr const char* kShapes =
        R"(<rect x="46" y="8" width="26" height="84" rx="13"/><rect x="30" y="60" width="78" height="72" rx="26"/>)"
        R"(<circle cx="84" cy="68" r="13"/><circle cx="99" cy="78" r="11"/>)"
        R"svg(<ellipse cx="30" cy="88" rx="12" ry="20" transform="rotate(-25 30 88)"/>)svg";
    std::string svg =
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="128" height="160" viewBox="0 0 128 160">
  <g fill="#3b2a6b" stroke="#3b2a6b" stroke-width="10" stroke-linejoin="round">)" +
        std::string(kShapes) + R"(</g>
  <g fill="#ffffff">)" +
        kShapes + R"(</g>
  <path d="M60 16 V40" stroke="#ffd9c4" stroke-width="6" stroke-linecap="round"/>
  <rect x="38" y="134" width="62" height="20" rx="6" fill="#5b8def" stroke="#3b2a6b" stroke-width="5"/>
</svg>)";
    return Cached("pointing_hand", svg);
}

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
    return nullptr;
}

}  // namespace emblemix::gameart
