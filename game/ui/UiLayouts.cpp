/*
 * Keeps the positions, sizes, art and texts of three pieces of interface as constant rows, and
 * hands them out through Ui() by field and All() by name. A row names its parent by path, such as
 * "LogPanel/Viewport/Content", with an empty path for the top level, and stands after the row of
 * that parent. Renaming a row therefore means changing the path in the rows below it as well.
 * Offsets run from the anchor to the centre of the element, with y upwards: the frame-rate line is
 * 44 high and sits at -22, so its upper edge touches the top.
 */
#include "game/ui/UiLayouts.h"

#include "game/ui/LayoutRows.h"

namespace emblemix::uilayout {

namespace {

using namespace layout::rows;

// clang-format off
constexpr Row kDiagnostics[] = {
//   kind    name          parent              anchor       at             size          art                 colour    key  text                      font  flags
    // The frame-rate readout, a fiftieth of the screen high, across the top.
    {Label,  "FPS",        "",                 Top,         {0, -22},      {1080, 44},   {},                 OnColour, {},  "",                       38,   Plain},
    // The analytics log: red, in the top-left 200 x 200, and its Clear button lower down.
    {Label,  "ErrorLog",   "",                 TopLeft,     {100, -100},   {200, 200},   {},                 LogInk,   {},  "",                       30,   Plain},
    {Button, "ErrorClear", "",                 TopLeft,     {115, -1165},  {130, 70},    File("UI/button"),  Console},
    {Label,  "Label",      "ErrorClear",       Center,      {0, 0},        {130, 70},    {},                 OnColour, {},  "<size=30>Clear</size>",  30},
    // The log panel: a dark view over the lower screen whose content grows with the lines.
    {Image,  "LogPanel",   "",                 Bottom,      {0, 430},      {1000, 420},  File("UI/panel"),   Console,  {},  {},                       0,    Sliced | Hidden},
    {Node,   "Viewport",   "LogPanel",         Center,      {0, 0},        {956, 390}},
    {Node,   "Content",    "LogPanel/Viewport", Top,        {0, -195},     {956, 390}},
    {Label,  "Message",    "LogPanel/Viewport/Content", Stretch, {},       {},           {},                 OnColour, {},  "",                       34,   Plain},
    {Button, "LogToggle",  "",                 BottomRight, {-90, 200},    {150, 76},    File("UI/button"),  Console},
    {Label,  "Label",      "LogToggle",        Center,      {0, 0},        {150, 76},    {},                 OnColour, {},  "展开",                    36},
    {Button, "LogClear",   "LogPanel",         Center,      {420, 250},    {130, 60},    File("UI/button"),  Console},
    {Label,  "Label",      "LogPanel/LogClear", Center,     {0, 0},        {130, 60},    {},                 OnColour, {},  "Clear",                  30},
};

// The rows must fit the 760 by 560 given in Ui(), which reaches from 280 down to -280 around the
// centre. The title covers 225 to 115, the text 110 to -90 and the button -115 to -245, so a
// taller text area would soon run into its neighbours. Labels with a key also carry their English
// text.
constexpr Row kNoConnect[] = {
//   kind    name          parent         anchor  at           size        art                   colour    key                text                                        font  flags  outline
    {Label,  "Title",      "",            Center, {0, 170},    {700, 110}, {},                   Ink,      "NoConnectTitle",  "No connection",                            76},
    {Label,  "txt",        "",            Center, {0, 10},     {660, 200}, {},                   SoftInk,  "NoConnectText",   "Check your network and try again.",        50,   Plain},
    {Button, "OK",         "",            Center, {0, -180},   {300, 130}, PillFace(Pill::Go)},
    {Label,  "Label",      "OK",          Center, {0, 6},      {300, 130}, {},                   OnColour, "NoConnectOK",     "OK",                                       58,   0,     {ButtonShade, 3}},
};

// Copy covers x from -350 to -30 and OK from 30 to 350, which leaves 60 units between the two
// buttons. The Address label has no key and starts empty, so its text has to be set at run time.
// OK uses the same key as the button of the no-connection notice, so a changed translation shows
// in both.
constexpr Row kAddress[] = {
//   kind    name          parent         anchor  at           size        art                   colour    key                text                                        font  flags  outline
    {Label,  "Title",      "",            Center, {0, 250},    {840, 110}, {},                   Ink,      "NoBrowserTitle",  "No browser could be opened",               60},
    {Label,  "txt",        "",            Center, {0, 130},    {820, 110}, {},                   SoftInk,  "NoBrowserText",   "Copy the address and open it yourself:",   44,   Plain},
    {Image,  "Field",      "",            Center, {0, -10},    {840, 150}, File("UI/panel"),     AnswerGlass,    {},                {},                                         0,    Sliced},
    {Label,  "Address",    "Field",       Center, {0, 0},      {800, 140}, {},                   Ink,      {},                "",                                         38,   Plain},
    {Button, "Copy",       "",            Center, {-190, -210},{320, 130}, PillFace(Pill::Reward)},
    {Label,  "Label",      "Copy",        Center, {0, 6},      {320, 130}, {},                   OnColour, "NoBrowserCopy",   "Copy",                                     54,   0,     {ButtonShade, 3}},
    {Button, "OK",         "",            Center, {190, -210}, {320, 130}, PillFace(Pill::Go)},
    {Label,  "Label",      "OK",          Center, {0, 6},      {320, 130}, {},                   OnColour, "NoConnectOK",     "OK",                                       58,   0,     {ButtonShade, 3}},
};
// clang-format on

}  // namespace

const Tables& Ui() {
    // Built once, on the first call, and kept until the program ends, so callers may hold on to
    // the reference. The designated initializers have to follow the order in which Tables declares
    // its fields.
    static const Tables t{
        .diagnostics = kDiagnostics,
        .noConnect = {"NoConnect", {760, 560}, {0, 0}, kNoConnect},
        .address = {"AddressPanel", {920, 680}, {0, 0}, kAddress},
    };
    return t;
}

// Builds a new list on each call. The two notices contribute just their rows, without the panel
// values around them, since diagnostics is a bare table too. The names are typed here separately
// from those in Ui(), so a renamed panel needs both places changed, and a new table has to be
// added to this list by hand.
std::vector<std::pair<const char*, layout::Table>> All() {
    const Tables& t = Ui();
    return {{"Diagnostics", t.diagnostics}, {"NoConnect", t.noConnect.rows}, {"AddressPanel", t.address.rows}};
}

}  // namespace emblemix::uilayout
