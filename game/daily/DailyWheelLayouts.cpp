/*
 * Describes the daily wheel as constant rows and hands the tables out; nothing is built here. A
 * row finds its parent by path, and in these tables a parent stands above its children. The path
 * matters because names repeat: "card" and "item" exist under both "getting" and "flip", and
 * "Label" under both buttons. The six item nodes lie on a circle of radius 250 around the disc's
 * centre, so item1 is at 250 sin 60 = 216 and 250 cos 60 = 125. The prize, the flip and the hint
 * start hidden.
 */
#include "game/daily/DailyWheelLayouts.h"

#include "game/ui/LayoutRows.h"

namespace emblemix::dailywheellayout {

namespace {

using namespace layout::rows;

// clang-format off

constexpr Row kPanel[] = {
//   kind    name          parent          anchor   at            size         art                              colour    key                  text                   font  flags   outline
    {Image,  "title",      "",             Center,  {0, 640},     {680, 190},  Drawn(Picture::TitleRibbon, 1)},
    {Label,  "title_text", "title",        Center,  {0, 14},      {560, 110},  {},                              OnColour, "DailyWheelTitle",   "Daily wheel",         62,   0,      {CoolShade, 4}},
    {Button, "Close",      "",             Center,  {400, 620},   {110, 110},  Round(Icon::Close, Face::Danger)},
    {Image,  "lights",     "",             Center,  {0, 60},      {860, 860},  File("UI/wheel_lights_0")},
    {Image,  "disc",       "",             Center,  {0, 60},      {780, 780},  File("UI/wheel_disc")},
    // Segment i lies 60 i degrees clockwise of the pointer.
    {Node,   "item0",      "disc",         Center,  {0, 250},     {170, 190}},
    {Node,   "item1",      "disc",         Center,  {216, 125},   {170, 190}},
    {Node,   "item2",      "disc",         Center,  {216, -125},  {170, 190}},
    {Node,   "item3",      "disc",         Center,  {0, -250},    {170, 190}},
    {Node,   "item4",      "disc",         Center,  {-216, -125}, {170, 190}},
    {Node,   "item5",      "disc",         Center,  {-216, 125},  {170, 190}},
    {Image,  "pointer",    "",             Center,  {0, 480},     {96, 120},   File("UI/wheel_pointer")},
    {Button, "spin",       "",             Center,  {0, -500},    {440, 140},  PillFace(Pill::Reward)},
    {Label,  "Label",      "spin",         Center,  {0, 6},       {420, 130},  {},                              OnColour, "WheelSpin",         "Spin",                60,   0,      {ButtonShade, 3}},

    // The prize won, until it is collected.
    {Node,   "getting",    "",             Stretch, {},           {},          {},                              None,     {},                  {},                    0,    Hidden},
    {Image,  "dim",        "getting",      Stretch, {},           {},          {},                              Dim,      {},                  {},                    0,    Raycast},
    {Image,  "card",       "getting",      Center,  {0, 40},      {560, 620},  File("UI/gift_card")},
    {Image,  "item",       "getting/card", Center,  {0, 100},     {260, 260},  File("UI/coin_0"),               None,     {},                  {},                    0,    KeepAspect},
    {Label,  "reward",     "getting/card", Center,  {0, -80},     {400, 110},  {},                              Gold,     {},                  "x0",                  84},
    {Button, "collect",    "getting/card", Center,  {0, -220},    {400, 130},  PillFace(Pill::Go)},
    {Label,  "Label",      "getting/card/collect", Center, {0, 6}, {380, 120}, {},                              OnColour, "DailyWheelCollect", "Collect",             54,   0,      {ButtonShade, 3}},

    // The flip of the won segment from its low to its high prize, or back.
    {Node,   "flip",       "",             Stretch, {},           {},          {},                              None,     {},                  {},                    0,    Hidden},
    {Image,  "animMask",   "flip",         Stretch, {},           {},          {},                              Dim,      {},                  {},                    0,    Raycast},
    {Image,  "blingbling", "flip",         Center,  {0, 60},      {640, 640},  File("UI/coin_flash")},
    {Image,  "card",       "flip",         Center,  {0, 60},      {300, 340},  File("UI/gift_card")},
    {Image,  "item",       "flip/card",    Center,  {0, 40},      {180, 180},  File("UI/coin_0"),               None,     {},                  {},                    0,    KeepAspect},
    {Label,  "txt",        "flip/card",    Center,  {0, -110},    {260, 80},   {},                              Gold,     {},                  "x0",                  64},

    // The hint about the flip, shown once, over a dark mask.
    {Image,  "TipmaskHole", "",            Stretch, {},           {},          {},                              Dim,      {},                  {},                    0,    Raycast | Hidden},
    {Node,   "tip",        "",             Center,  {0, -380},    {760, 200},  {},                              None,     {},                  {},                    0,    Hidden},
    {Image,  "bubble",     "tip",          Stretch, {},           {},          File("UI/gift_card")},
    {Label,  "text",       "tip",          Center,  {0, 0},       {700, 170},  {},                              Ink,      {},                  "When this part is obtained again, you will get more rewards!", 40, Plain | Filled},
};

// One segment's prize: its card (white for the low prize, coloured for the high one), the
// prize's picture and its count.
constexpr Row kSegment[] = {
    {Image,  "bg",         "",             Stretch, {},           {},          File("UI/gift_card")},
    {Image,  "img",        "",             Center,  {0, 24},      {110, 110},  File("UI/coin_0"),               None,     {},                  {},                    0,    KeepAspect},
    {Label,  "txt",        "",             Center,  {0, -60},     {160, 60},   {},                              Gold,     {},                  "x0",                  48},
};

// clang-format on

}  // namespace

// The panel object is made on the first call and the same one is returned from then on, so a
// caller may keep the reference. Its rows come from kPanel, a constant with static storage, which
// lives as long as the program does. A renamed row has to be renamed in each child's parent path
// too: "getting/card" is written out in the rows for the picture, the count and the collect
// button, and again inside the path of that button's label.
const layout::Panel& Panel() {
    static const layout::Panel panel{"DailyLunpanTest", {940, 1500}, {}, kPanel};
    return panel;
}

// These rows have an empty parent, so they hang directly under the object they are built on. Built
// once for each of item0 to item5, they give six objects named "bg", six named "img" and six named
// "txt"; a search for one of them has to begin at its own segment.
layout::Table Segment() {
    return kSegment;
}

// Makes a new list on each call. The names are string literals, so their pointers stay valid after
// the list is gone. A table added to this source has to be entered here by hand, or whoever walks
// the list will not see it.
std::vector<std::pair<const char*, layout::Table>> All() {
    return {{"Panel", Panel().rows}, {"Segment", Segment()}};
}

}  // namespace emblemix::dailywheellayout
