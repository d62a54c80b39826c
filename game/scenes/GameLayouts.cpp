#include "game/scenes/GameLayouts.h"

namespace emblemix::gamelayout {

namespace {

using namespace layout;
using enum Kind;
using enum Anchor;
using enum palette::Role;
using gameart::Icon;
using gameart::Picture;
using palette::Face;
using palette::Pill;

// clang-format off

// A boost's price tag; the item boosts add a badge with the count the player owns.
constexpr Row kBoostTag[] = {
//   kind   name     parent  anchor  at         size       art                        colour    key  text  font  flags
    {Image, "coin",  "",     Center, {0, -86},  {120, 48}, Drawn(Picture::PriceTag)},
    {Label, "price", "coin", Center, {12, 2},   {80, 44},  {},                        OnColour, {},  "",   30},
};
constexpr Row kItemBoostTag[] = {
    {Image, "coin",  "",     Center, {0, -86},  {120, 48}, Drawn(Picture::PriceTag)},
    {Label, "price", "coin", Center, {12, 2},   {80, 44},  {},                        OnColour, {},  "",   30},
    {Image, "corn",  "",     Center, {52, 52},  {60, 60},  File("UI/slot_red"),       None,     {},  {},   0,    Hidden},
    {Label, "nums",  "corn", Center, {0, 2},    {60, 56},  {},                        OnColour, {},  "0",  34},
};

constexpr Row kCanvas[] = {
    {Image, "Background", "", Stretch, {}, {}, Drawn(Picture::Background)},
    {Node,  "GameUI",     "", Stretch},
};

constexpr Row kLevelScreen[] = {
//   kind    name           parent             anchor  at            size          art                                  colour       key  text          font  flags           outline             part
    {Node,   "TopBar",      "",                Top,    {0, -100},    {1080, 160}},
    {Button, "PauseBtn",    "TopBar",          Center, {-440, 0},    {120, 120},   Round(Icon::Pause, Face::Pause)},
    {Label,  "LevelTitle",  "TopBar",          Center, {-40, 0},     {460, 110},   {},                                  OnColour,    {},  "Level 1",    68,   0,              {HeaderShade, 4}},
    {Node,   "CoinSlot",    "TopBar",          Center, {340, 0},     {300, 96}},

    {Node,   "PicsTrans",   "",                Top,    {0, -560},    {480, 480}},
    {Image,  "Frame",       "PicsTrans",       Center, {0, 0},       {480, 480},   Drawn(Picture::PictureFrame)},
    {Image,  "logo",        "PicsTrans/Frame", Center, {0, 0},       {420, 420},   {},                                  None,        {},  {},           0,    KeepAspect},
    // The free-coins video button beside the picture.
    {Node,   "AdBtnParent", "",                Top,    {430, -430},  {140, 140}},

    // The answer: a soft plate, then the slots; the question line and the tip over them.
    {Node,   "vPanleTrans", "",                Bottom, {0, 860},     {1040, 280}},
    {Image,  "AnswerPlate", "vPanleTrans",     Center, {0, 0},       {1040, 270},  File("UI/panel"),                    AnswerGlass, {},  {},           0,    Sliced},
    {Node,   "valueTrans",  "",                Bottom, {0, 860},     {1000, 260}},
    {Node,   "PanelTrans",  "",                Bottom, {0, 860},     {1000, 260}},
    {Label,  "Qtext",       "PanelTrans",      Center, {0, 0},       {1000, 200},  {},                                  OnColour,    {},  "",           60},
    {Label,  "Qttext",      "PanelTrans",      Center, {0, 170},     {1000, 80},   {},                                  OnColour,    {},  "",           44,   Plain | Hidden},

    // The boosts' row: round faces that press like buttons, each with its price tag.
    {Node,   "BtnsTrans",   "",                Bottom, {0, 640},     {1000, 200}},
    {Image,  "tipbtn",      "BtnsTrans",       Center, {-300, 0},    {150, 150},   Round(Icon::Tip, Face::Tip),         None,        {},  {},           0,    Raycast,        {},                 kBoostTag},
    {Image,  "searchbtn",   "BtnsTrans",       Center, {-100, 0},    {150, 150},   Round(Icon::Reveal, Face::Reveal),   None,        {},  {},           0,    Raycast,        {},                 kItemBoostTag},
    {Image,  "deletebtn",   "BtnsTrans",       Center, {100, 0},     {150, 150},   Round(Icon::Remove, Face::Danger),   None,        {},  {},           0,    Raycast,        {},                 kItemBoostTag},
    {Image,  "passbtn",     "BtnsTrans",       Center, {300, 0},     {150, 150},   Round(Icon::Skip, Face::Skip),       None,        {},  {},           0,    Raycast,        {},                 kBoostTag},

    // The keyboard on its plate.
    {Node,   "KeysTrans",   "",                Bottom, {0, 330},     {1000, 480}},
    {Image,  "KeyPlate",    "KeysTrans",       Center, {0, 0},       {1010, 500},  File("UI/panel"),                    KeysGlass,   {},  {},           0,    Sliced},

    // Past the last level: what the player achieved and the way back. It sits under the
    // question line, which says "More levels coming soon!".
    {Node,   "EndScreen",   "",                Bottom, {0, 560},     {900, 400},   {},                                  None,        {},  {},           0,    Hidden},
    {Label,  "EndText",     "EndScreen",       Center, {0, 110},     {880, 140},   {},                                  OnColour,    {},  "",           56,   Plain,          {HeaderShade, 3}},
    {Button, "EndMenu",     "EndScreen",       Center, {0, -80},     {420, 140},   PillFace(Pill::Go)},
    {Label,  "Label",       "EndScreen/EndMenu", Center, {0, 6},     {420, 140},   {},                                  OnColour,    {},  "Menu",       58,   0,              {ButtonShade, 3}},

    // The time banner hangs over the picture; the win burst comes from its centre.
    {Node,   "BravoHome",   "",                Top,    {0, -560},    {10, 10}},
    {Node,   "bravo",       "BravoHome",       Center, {0, 0},       {760, 400},   {},                                  None,        {},  {},           0,    Hidden},
    {Image,  "glow",        "BravoHome/bravo", Center, {0, 0},       {620, 620},   Drawn(Picture::BannerPart, 0)},
    {Image,  "ribbon",      "BravoHome/bravo", Center, {0, 0},       {760, 200},   Drawn(Picture::BannerPart, 1)},
    {Image,  "stars",       "BravoHome/bravo", Center, {0, 130},     {420, 160},   Drawn(Picture::BannerPart, 2)},
    {Label,  "text",        "BravoHome/bravo/ribbon", Center, {0, 10}, {600, 120}, {},                                  OnColour,    {},  "WELL DONE!", 72,   0,              {BannerShade, 4}},
    {Node,   "salute",      "BravoHome",       Center, {0, 0},       {10, 10}},

    // Test-build tools.
    {Node,   "fuzhu",       "",                Top,    {-400, -330}, {240, 300}},
    {Button, "AddCoin100",  "fuzhu",           Center, {0, 90},      {220, 90},    PillFace(Pill::Reward)},
    {Label,  "Label",       "fuzhu/AddCoin100", Center, {0, 6},      {220, 90},    {},                                  OnColour,    {},  "+100",       58,   0,              {ButtonShade, 3}},
    {Button, "Cheat",       "fuzhu",           Center, {0, -10},     {220, 90},    PillFace(Pill::Tool)},
    {Label,  "Label",       "fuzhu/Cheat",     Center, {0, 6},       {220, 90},    {},                                  OnColour,    {},  "Solve",      58,   0,              {ButtonShade, 3}},
    {Label,  "input",       "fuzhu",           Center, {0, -100},    {220, 60},    {},                                  OnColour,    {},  "",           36},
};

constexpr Row kOverPanels[] = {
    {Node, "HighSorting", "", Stretch},
};

// clang-format on

}  // namespace

Table Canvas() {
    return kCanvas;
}
Table LevelScreen() {
    return kLevelScreen;
}
Table OverPanels() {
    return kOverPanels;
}

std::vector<std::pair<const char*, Table>> All() {
    return {{"Canvas", Canvas()}, {"LevelScreen", LevelScreen()}, {"OverPanels", OverPanels()}};
}

}  // namespace emblemix::gamelayout
