/*
 * Lays out the picture riddle screen as one constant table, with parents listed before their
 * children. The header and picture hang from the top edge, the answer row and keyboard stand on
 * the bottom one, so a change of canvas height alters only the gap between them. The frame ends
 * 880 below the top and the answer plate reaches 760 + 135 = 895 above the bottom, so a canvas
 * 1920 high leaves 145 free. The solve button and the end screen start hidden, and the logo has no
 * art until code sets it.
 */
#include "game/scenes/PictureLayouts.h"

#include "game/ui/LayoutRows.h"

namespace emblemix::picturelayout {

namespace {

using namespace layout::rows;

// clang-format off

constexpr Row kScreen[] = {
//   kind    name           parent             anchor  at            size          art                                  colour       key            text            font  flags   outline
    {Node,   "TopBar",      "",                Top,    {0, -100},    {1080, 160}},
    {Button, "HomeBtn",     "TopBar",          Center, {-440, 0},    {120, 120},   Round(Icon::Home, Face::Home)},
    {Label,  "PictureTitle", "TopBar",         Center, {0, 0},       {600, 110},   {},                                  OnColour,    {},            "",             68,   0,      {HeaderShade, 4}},

    {Node,   "PicsTrans",   "",                Top,    {0, -600},    {560, 560}},
    {Image,  "Frame",       "PicsTrans",       Center, {0, 0},       {560, 560},   Drawn(Picture::PictureFrame)},
    {Image,  "logo",        "PicsTrans/Frame", Center, {0, 0},       {480, 480},   {},                                  None,        {},            {},             0,    KeepAspect},

    {Node,   "vPanleTrans", "",                Bottom, {0, 760},     {1040, 280}},
    {Image,  "AnswerPlate", "vPanleTrans",     Center, {0, 0},       {1040, 270},  File("UI/panel"),                    AnswerGlass, {},            {},             0,    Sliced},
    {Node,   "valueTrans",  "",                Bottom, {0, 760},     {1000, 260}},

    {Node,   "KeysTrans",   "",                Bottom, {0, 330},     {1000, 480}},
    {Image,  "KeyPlate",    "KeysTrans",       Center, {0, 0},       {1010, 500},  File("UI/panel"),                    KeysGlass,   {},            {},             0,    Sliced},

    // Test builds only: solve the riddle on screen.
    {Node,   "fuzhu",       "",                Top,    {-400, -330}, {240, 120},   {},                                  None,        {},            {},             0,    Hidden},
    {Button, "Cheat",       "fuzhu",           Center, {0, 0},       {220, 90},    PillFace(Pill::Tool)},
    {Label,  "Label",       "fuzhu/Cheat",     Center, {0, 6},       {220, 90},    {},                                  OnColour,    {},            "Solve",        58,   0,      {ButtonShade, 3}},

    // Once every riddle is solved.
    {Node,   "EndScreen",   "",                Bottom, {0, 560},     {900, 400},   {},                                  None,        {},            {},             0,    Hidden},
    {Label,  "EndText",     "EndScreen",       Center, {0, 110},     {880, 140},   {},                                  OnColour,    "PictureDone", "Every picture solved!", 56, Plain, {HeaderShade, 3}},
    {Button, "EndMenu",     "EndScreen",       Center, {0, -80},     {420, 140},   PillFace(Pill::Go)},
    {Label,  "Label",       "EndScreen/EndMenu", Center, {0, 6},     {420, 140},   {},                                  OnColour,    "PictureHome", "Home",         58,   0,      {ButtonShade, 3}},
};

// clang-format on

}  // namespace

// The end screen spans 360 to 760 above the bottom edge, across both the key plate (80 to 580) and
// the answer plate (625 to 895), so it cannot be shown over them without overlap. The valueTrans
// node shares its centre with the answer plate but is a separate root, so moving one means moving
// the other.
layout::Table Screen() {
    return kScreen;
}

// Pairs the table with a name, in the same form as the level select's list; a second table would
// need its own entry.
std::vector<std::pair<const char*, layout::Table>> All() {
    return {{"Screen", Screen()}};
}

}  // namespace emblemix::picturelayout
