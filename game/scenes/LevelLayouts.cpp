/*
 * Lays out the level select as constant rows that the scene turns into objects, one table for the
 * fixed screen and two for list entries built many times. A row names its parent by path and its
 * parent's row comes before it. The scene finds the objects by the same paths to attach
 * behaviours, so a renamed row must be renamed there too. Positions are centres: the header spans
 * 20 to 180 below the top edge, and the views, 1660 high and centred at 1010, begin at exactly
 * 180. The page view at x 1180 starts at 680, past the views' half width of 540, so it is out of
 * sight until it slides in.
 */
#include "game/scenes/LevelLayouts.h"

#include "game/ui/LayoutRows.h"

namespace emblemix::levellayout {

namespace {

using namespace layout::rows;

// clang-format off

constexpr Row kScreen[] = {
//   kind    name             parent          anchor   at            size          art                               colour    key                    text        font  flags   outline
    {Image,  "Background",    "",             Stretch, {},           {},           Drawn(Picture::Background)},
    {Node,   "TopBar",        "",             Top,     {0, -100},    {1080, 160}},
    {Button, "BackBtn",       "TopBar",       Center,  {-440, 0},    {120, 120},   Round(Icon::Home, Face::Home)},
    {Label,  "title_Package", "TopBar",       Center,  {0, 0},       {600, 110},   {},                               OnColour, "LevelSelectPackages", "Packages", 68,   0,      {HeaderShade, 4}},
    {Label,  "title_Level",   "TopBar",       Center,  {0, 0},       {600, 110},   {},                               OnColour, "LevelSelectLevels",   "Levels",   68,   Hidden, {HeaderShade, 4}},
    // The views fill the screen under the header; each list is a viewport with its content.
    {Node,   "Views",         "",             Top,     {0, -1010},   {1080, 1660}},
    {Image,  "PackageView",   "Views",        Center,  {0, 0},       {1000, 1660}, {},                               Clear,    {},                    {},         0,    Raycast},
    {Node,   "content",       "Views/PackageView", Top,     {0, 0},       {1000, 1660}},
    {Node,   "PageView",      "Views",        Center,  {1180, 0},    {1000, 1660}},
    {Button, "Left",          "Views/PageView", Top,     {-400, -65},  {150, 110},   PillFace(Pill::Tool)},
    {Label,  "Label",         "Views/PageView/Left", Center, {0, 4},       {150, 110},   {},                               OnColour, {},                    "<",        64,   0,      {ButtonShade, 3}},
    {Button, "Right",         "Views/PageView", Top,     {400, -65},   {150, 110},   PillFace(Pill::Tool)},
    {Label,  "Label",         "Views/PageView/Right", Center, {0, 4},      {150, 110},   {},                               OnColour, {},                    ">",        64,   0,      {ButtonShade, 3}},
    {Image,  "List",          "Views/PageView", Top,     {0, -895},    {1000, 1530}, {},                               Clear,    {},                    {},         0,    Raycast},
    {Node,   "content",       "Views/PageView/List", Top,    {0, 0},       {1000, 1530}},
};

// Built on a node that MakeRow has already placed in the list, so positions here are relative to
// that row's centre. The 588 by 38 fill sits centred in the 600 by 48 track, leaving a rim of 6 at
// each end and 5 above and below; resize the two together. The lock covers x 280 to 400 and the
// progress text 220 to 420, so they share the right side of the card. The mark is a child of the
// tag and stays hidden with it.
constexpr Row kPackageRow[] = {
    {Button, "card",      "",               Center, {0, 0},      {940, 220}, File("UI/panel"),                  None,     {}, {},  0,  Sliced},
    {Label,  "pageTitle", "card",           Center, {-150, 50},  {600, 80},  {},                                Ink,      {}, "",  56},
    {Image,  "jinduBar",  "card",           Center, {-110, -45}, {600, 48},  File("UI/bar_track"),              None,     {}, {},  0,  Sliced},
    {Image,  "fill",      "card/jinduBar",  Center, {0, 0},      {588, 38},  File("UI/bar_fill"),               None,     {}, {},  0,  FillLeft},
    {Label,  "jindu",     "card",           Center, {320, -45},  {200, 60},  {},                                SoftInk,  {}, "",  44},
    {Image,  "lockimg",   "card",           Center, {340, 0},    {120, 120}, Round(Icon::Lock, Face::Spent),    None,     {}, {},  0,  Hidden},
    {Image,  "updateTag", "card",           Center, {430, 80},   {70, 70},   File("UI/slot_red"),               None,     {}, {},  0,  Hidden},
    {Label,  "mark",      "card/updateTag", Center, {0, 2},      {70, 60},   {},                                OnColour, {}, "!", 44},
};

// The same card size as a package row, so both lists fit the one row pitch MakeRow uses. The scene
// builds these rows once and reuses them for every package, so the "1" and the empty riddle are
// only starting texts. The lock art on the state image is a start too: LevelButton is also given
// thumb sprites for it.
constexpr Row kLevelRow[] = {
    {Button, "card",      "",               Center, {0, 0},      {940, 220}, File("UI/panel"),                  None,     {}, {},  0,  Sliced},
    {Label,  "leveltxt",  "card",           Center, {-370, 0},   {160, 120}, {},                                Ink,      {}, "1", 72},
    {Label,  "riddletxt", "card",           Center, {30, 0},     {600, 180}, {},                                SoftInk,  {}, "",  44,  Plain},
    {Image,  "state",     "card",           Center, {370, 0},    {110, 110}, Round(Icon::Lock, Face::Spent),    None,     {}, {},  0,  Hidden},
    {Image,  "updateTag", "card",           Center, {430, 80},   {70, 70},   File("UI/slot_red"),               None,     {}, {},  0,  Hidden},
    {Label,  "mark",      "card/updateTag", Center, {0, 2},      {70, 60},   {},                                OnColour, {}, "!", 44},
};

// clang-format on

}  // namespace

// The tables are put together on the first call, and later calls return the same object, so
// callers may keep the reference.
const Tables& Level() {
    // Designated initialisers must follow the order of the members in Tables.
    static const Tables tables{.screen = kScreen, .packageRow = kPackageRow, .levelRow = kLevelRow};
    return tables;
}

// Makes a new vector on each call. A table added to Tables needs its own entry here, or the sweep
// will not see it.
std::vector<std::pair<const char*, layout::Table>> All() {
    const Tables& t = Level();
    return {{"Screen", t.screen}, {"PackageRow", t.packageRow}, {"LevelRow", t.levelRow}};
}

}  // namespace emblemix::levellayout
