#pragma once
// The colours the scenes and their panels share, named by what they are for. Layout tables
// name a role, never a colour, so a new look is a change here and nowhere else.
#include <cmath>
#include <cstdint>
#include <string_view>
#include <utility>

#include "engine/core/Math.h"

namespace emblemix::palette {

// Colours of texts, tints and outlines.
enum class Role : std::uint8_t {
    None,          // leave the widget's own colour (white: the sprite as drawn)
    OnColour,      // text and marks on coloured faces and on the background
    Ink,           // titles and body text on light cards
    SoftInk,       // secondary text on light cards
    Gold,          // coin amounts on light cards
    TipInk,        // a bought tip's line on a light card
    Clear,         // invisible hit areas and covers
    Dim,           // the dark cover behind a pop-up of its own
    ButtonShade,   // the outline under a button's label
    WarmShade,     // under the title on a gold ribbon
    CoolShade,     // under the title on a blue ribbon
    HeaderShade,   // under the level header
    BarShade,      // under the coin-box bar's count
    BannerShade,   // under the time banner's words
    AnswerGlass,   // the plate behind the answer slots
    KeysGlass,     // the plate behind the keyboard
    Confetti,      // the win burst, as it starts
    ConfettiFade,  // the win burst, as it ends
    Night,         // the background of the menu and loading screens
    Highlight,     // a word that stands out on Night
    Muted,         // secondary text on Night
    GuideMask,     // the tutorial's darkening over what a step does not point at
    // The night look's title: two neon inks, the haze around each, the dark rim under it.
    NeonCyan,
    NeonPink,
    CyanHaze,
    PinkHaze,
    NeonRim,
    LogInk,        // the analytics log of test builds, drawn over anything
    Console,       // the backdrop of the test builds' log panel and readouts
};

// clang-format off
constexpr engine::Color Of(Role role) {
    using engine::Color;
    switch (role) {
        case Role::None:
        case Role::OnColour: return Color::white();
        case Role::Ink: return Color::FromBytes(0x3b, 0x2a, 0x6b);
        // Every ink of a light card reads at 4.5:1 or more on the lightest and the darkest
        // card of both looks (the Contrast tests of tests/game/ui/LayoutTableTest.cpp measure them).
        case Role::SoftInk: return Color::FromBytes(0x6a, 0x5a, 0x98);
        case Role::Gold: return Color::FromBytes(0x9c, 0x5a, 0x00);
        case Role::TipInk: return Color::FromBytes(0x2b, 0x6e, 0x10);
        case Role::Clear: return Color::clear();
        case Role::Dim: return {0, 0, 0, 0.55f};
        case Role::ButtonShade: return {0, 0, 0, 0.5f};
        case Role::WarmShade: return {0.35f, 0.15f, 0, 0.55f};
        case Role::CoolShade: return {0.05f, 0.15f, 0.4f, 0.55f};
        case Role::HeaderShade: return {0.16f, 0.1f, 0.4f, 0.45f};
        case Role::BarShade: return {0.1f, 0.05f, 0.2f, 0.8f};
        case Role::BannerShade: return Color::FromBytes(0xa3, 0x12, 0x3f);
        case Role::AnswerGlass: return {1, 1, 1, 0.16f};
        case Role::KeysGlass: return {1, 1, 1, 0.14f};
        case Role::Confetti: return Color::FromBytes(0xff, 0xd9, 0x3b);
        case Role::ConfettiFade: return Color::FromBytes(0xff, 0x6b, 0x9b, 0);
        case Role::Night: return Color::FromBytes(0x1e, 0x2a, 0x44);
        case Role::Highlight: return Color::FromBytes(0xff, 0xd9, 0x3b);
        case Role::Muted: return Color::FromBytes(0xa9, 0xb8, 0xdc);
        case Role::GuideMask: return {0.06f, 0.03f, 0.16f, 0.66f};
        case Role::NeonCyan: return Color::FromBytes(0x9b, 0xf8, 0xff);
        case Role::NeonPink: return Color::FromBytes(0xff, 0xa6, 0xe8);
        case Role::CyanHaze: return {0.37f, 0.95f, 1, 0.9f};
        case Role::PinkHaze: return {1, 0.48f, 0.85f, 0.9f};
        case Role::NeonRim: return Color::FromBytes(0x2a, 0x0f, 0x5c);
        case Role::LogInk: return {1, 0, 0, 1};
        case Role::Console: return {0, 0, 0, 0.72f};
    }
    return Color::white();
}
// clang-format on

// The main colour of a round button face ("#rrggbb", for the drawn art), by what it does.
enum class Face : std::uint8_t {
    Pause,    // pause
    Tip,      // the light bulb
    Spent,    // a boost used up or unavailable
    Reveal,   // reveal a letter; also the sound switches
    Danger,   // remove decoys, close
    Skip,     // skip; also the level select
    Home,     // back to the menu
    Restart,  // start the level again
    Video,    // watch a video
};

// clang-format off
constexpr std::string_view Hex(Face face) {
    switch (face) {
        case Face::Pause: return "#ff7eb3";
        case Face::Tip: return "#ffb020";
        case Face::Spent: return "#a9a2bf";
        case Face::Reveal: return "#3cc4b4";
        case Face::Danger: return "#ff6b6b";
        case Face::Skip: return "#a066e0";
        case Face::Home: return "#5b8def";
        case Face::Restart: return "#ff9f1c";
        case Face::Video: return "#e84a5f";
    }
    return "#a9a2bf";
}
// clang-format on

// A wide button face: its gradient's top and bottom and its lower edge ("#rrggbb").
enum class Pill : std::uint8_t {
    Go,       // go on, confirm, claim
    Stop,     // cancel; the next button while a video is offered
    Caution,  // an action that loses something (restart)
    Reward,   // coins and videos
    Tool,     // test-build tools
    Spent,    // a video already watched
    Neon,     // the night look's main button
    Sky,      // the night look's second button
};

struct PillColours {
    std::string_view top, bottom, edge;
};

// clang-format off
constexpr PillColours Colours(Pill pill) {
    switch (pill) {
        case Pill::Go: return {"#7be37b", "#2fb14d", "#1f7a35"};
        case Pill::Stop: return {"#ff8a80", "#e53950", "#9e1b32"};
        case Pill::Caution: return {"#ffb74d", "#ff9f1c", "#c56a00"};
        case Pill::Reward: return {"#ffd54a", "#ff9f1c", "#c56a00"};
        case Pill::Tool: return {"#6fd6ff", "#2f8cff", "#1d5fb8"};
        case Pill::Spent: return {"#d9d4e8", "#a9a2bf", "#7d7693"};
        case Pill::Neon: return {"#ff7ad9", "#c026d3", "#6d1280"};
        case Pill::Sky: return {"#5ef2ff", "#14a8d6", "#0b5f86"};
    }
    return {"#d9d4e8", "#a9a2bf", "#7d7693"};
}
// clang-format on

// Relative luminance of a colour (its alpha ignored), as the web's accessibility guidelines
// define it: sRGB channels made linear, weighted 0.2126, 0.7152, 0.0722.
inline double RelativeLuminance(engine::Color c) {
    auto linear = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
}

// The contrast ratio of two colours, 1 (the same) to 21 (black on white); body text wants
// 4.5 or more.
inline double ContrastRatio(engine::Color a, engine::Color b) {
    double la = RelativeLuminance(a), lb = RelativeLuminance(b);
    if (la < lb) std::swap(la, lb);
    return (la + 0.05) / (lb + 0.05);
}

// For code that colours a widget itself.
inline constexpr engine::Color Ink = Of(Role::Ink);
inline constexpr engine::Color SoftInk = Of(Role::SoftInk);
inline constexpr engine::Color Gold = Of(Role::Gold);

}  // namespace emblemix::palette
