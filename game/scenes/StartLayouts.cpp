/*
 * Describes the start screen and its pop-up panels as constant tables of rows, and hands those
 * tables to the code that builds the objects. A row names its parent by a path inside its own
 * table, with an empty path for the table's root, and gives place, size, art, colour, text and
 * starting flags. Two looks exist: some functions pick a whole table by theme number, while the
 * shared buttons keep one table and receive replacement art by path. Nothing here changes at run
 * time, so calls may come in any order. The row names act as an interface: renaming one affects
 * whatever finds the object by path.
 */
#include "game/scenes/StartLayouts.h"

namespace emblemix::startlayout {

namespace {

using namespace layout;
using enum Kind;
using enum Anchor;
using enum palette::Role;
using palette::Pill;
using palette::Face;
using gameart::Icon;

// clang-format off

// A title tile with its two letters.
constexpr Row kTile[] = {
    {Label, "L", "", Center, {0, 10}, {190, 150}, {}, Ink, {}, {}, 92, Given},
};

// The sunset look: a warm sky, the title as four letter tiles over a glow, a book above.
constexpr Row kLook0[] = {
//   kind    name           parent         anchor   at            size          art                       colour    key           text                  font  flags
    {Image,  "Background",  "",            Stretch, {},           {},           File("Start/bg_0")},
    // The title hangs from the top edge: a glow, the book, the four letter tiles on their ribbon.
    {Node,   "TitleTrans",  "",            Top,     {0, -520},    {1000, 700}},
    {Image,  "backdrop",    "TitleTrans",  Center,  {0, 20},      {820, 820},   File("Start/backdrop")},
    {Image,  "book",        "TitleTrans",  Center,  {0, 250},     {200, 140},   File("Start/book")},
    {Image,  "ribbon",      "TitleTrans",  Center,  {0, -150},    {960, 194},   File("Start/ribbon"),     None,     {},           {},                   0,    FillLeft},
    {Label,  "Note",        "TitleTrans",  Center,  {0, -142},    {760, 90},    {},                       OnColour, "Tagline",    "Spell what you see", 50,   0,    {WarmShade, 3}},
    {Image,  "alp0",        "TitleTrans",  Center,  {-336, 40},   {210, 230},   File("Start/tile"),       None,     {},           "EM",                 0,    0,    {},  kTile},
    {Image,  "alp1",        "TitleTrans",  Center,  {-112, 40},   {210, 230},   File("Start/tile"),       None,     {},           "BL",                 0,    0,    {},  kTile},
    {Image,  "alp2",        "TitleTrans",  Center,  {112, 40},    {210, 230},   File("Start/tile"),       None,     {},           "EM",                 0,    0,    {},  kTile},
    {Image,  "alp3",        "TitleTrans",  Center,  {336, 40},    {210, 230},   File("Start/tile"),       None,     {},           "IX",                 0,    0,    {},  kTile},
    {Node,   "fx0",         "TitleTrans",  Center,  {},           {10, 10}},
    {Node,   "fx1",         "TitleTrans",  Center,  {},           {10, 10}},
    {Node,   "fx2",         "TitleTrans",  Center,  {},           {10, 10}},
    {Node,   "fx3",         "TitleTrans",  Center,  {},           {10, 10}},
};

// A title letter pair of the night look in neon: a soft haze behind, the ink on top.
constexpr Row kGlyphCyan[] = {
    {Image, "haze", "", Center, {0, 0}, {320, 250}, File("Start/haze_1"), CyanHaze},
    {Label, "L",    "", Center, {0, 0}, {260, 220}, {}, NeonCyan, {}, {}, 168, Given, {NeonRim, 5}},
};
// Same geometry as the cyan pair, so only the two colours differ and any change of size belongs in
// both. The title alternates them: "Em" cyan, "bl" pink, "em" cyan, "ix" pink. Neighbouring pairs
// stand 216 apart while a haze is 320 wide, so adjacent hazes overlap by 104 and the glow runs on
// between the letters.
constexpr Row kGlyphPink[] = {
    {Image, "haze", "", Center, {0, 0}, {320, 250}, File("Start/haze_1"), PinkHaze},
    {Label, "L",    "", Center, {0, 0}, {260, 220}, {}, NeonPink, {}, {}, 168, Given, {NeonRim, 5}},
};

// The starlight look: a night sky with two star strips drifting left, three sparkles that
// come and go, the title in neon letters over a star line, the tagline on a glass plate.
constexpr Row kLook1[] = {
//   kind    name           parent         anchor   at            size          art                       colour    key           text                  font  flags
    {Image,  "Background",  "",            Stretch, {},           {},           File("Start/bg_1")},
    {Node,   "Sky",         "",            Top,     {0, -620},    {1080, 1200}},
    {Node,   "bgstar1",     "Sky",         Center,  {0, 0},       {2177, 1200}},
    {Node,   "bgstar2",     "Sky",         Center,  {2177, 0},    {2177, 1200}},
    {Image,  "star0",       "",            Top,     {-380, -250}, {150, 150},   File("Start/sparkle_1")},
    {Image,  "star1",       "",            Top,     {410, -860},  {120, 120},   File("Start/sparkle_1")},
    {Image,  "star2",       "",            Top,     {-410, -960}, {100, 100},   File("Start/sparkle_1")},
    {Node,   "TitleTrans",  "",            Top,     {0, -520},    {1000, 700}},
    {Image,  "line",        "TitleTrans",  Center,  {0, -80},     {860, 24},    File("Start/line_1"),     None,     {},           {},                   0,    FillLeft},
    {Image,  "lineStar",    "TitleTrans",  Center,  {432, -80},   {100, 100},   File("Start/linestar_0")},
    {Image,  "ribbon",      "TitleTrans",  Center,  {0, -190},    {760, 120},   File("Start/plate_1"),    None,     {},           {},                   0,    FillLeft},
    {Label,  "Note",        "TitleTrans",  Center,  {0, -188},    {700, 90},    {},                       Highlight, "Tagline",   "Spell what you see", 46,   0,    {NeonRim, 3}},
    {Node,   "alp0",        "TitleTrans",  Center,  {-324, 60},   {230, 230},   {},                       None,     {},           "Em",                 0,    0,    {},  kGlyphCyan},
    {Node,   "alp1",        "TitleTrans",  Center,  {-108, 60},   {230, 230},   {},                       None,     {},           "bl",                 0,    0,    {},  kGlyphPink},
    {Node,   "alp2",        "TitleTrans",  Center,  {108, 60},    {230, 230},   {},                       None,     {},           "em",                 0,    0,    {},  kGlyphCyan},
    {Node,   "alp3",        "TitleTrans",  Center,  {324, 60},    {230, 230},   {},                       None,     {},           "ix",                 0,    0,    {},  kGlyphPink},
};

// What both looks share: the buttons, drawn by each look's skin below.
constexpr Row kScreen[] = {
//   kind    name           parent         anchor   at            size          art                       colour    key           text                  font  flags
    // The lucky wheel waits top left; its panel comes with its own screen.
    {Button, "choujiangbtn", "",           Top,     {-400, -110}, {150, 150},   File("Start/btn_wheel"),  None,     {},           {},                   0,    Hidden},
    // Its countdown to the next free spin, while it waits.
    {Image,  "badge",       "choujiangbtn", Center, {0, -92},     {190, 56},    File("UI/bar_track"),     None,     {},           {},                   0,    Sliced | Hidden},
    {Label,  "jishi",       "choujiangbtn/badge", Center, {0, 0}, {180, 50},    {},                       OnColour, {},           "",                   34},
    // Picture mode's ticket, beside the wheel (shown once the tutorial is over).
    {Button, "PictureBtn",  "",            Top,     {-230, -110}, {150, 150},   File("Start/btn_picture"), None,    {},           {},                   0,    Hidden},
    {Label,  "Label",       "PictureBtn",  Center,  {0, -92},     {240, 44},    {},                       OnColour, "PictureButton", "Pictures",         32,   0,    {HeaderShade, 3}},
    {Node,   "CoinSlot",    "",            Top,     {330, -110},  {300, 96}},

    // The menu stands on the bottom edge, so taller windows open room above it.
    {Node,   "Menu",        "",            Bottom,  {0, 560},     {1000, 820}},
    {Button, "Play",        "Menu",        Center,  {0, 240},     {620, 210},   PillFace(Pill::Go)},
    {Image,  "flash",       "Menu/Play",   Center,  {0, 0},       {660, 250},   File("Start/playglow")},
    {Label,  "Label",       "Menu/Play",   Center,  {0, 8},       {600, 190},   {},                       OnColour, "MenuPlay",   "Play",               100,  0,    {ButtonShade, 4}},
    {Button, "LevelBtn",    "Menu",        Center,  {0, 40},      {460, 130},   PillFace(Pill::Tool)},
    {Label,  "Label",       "Menu/LevelBtn", Center, {0, 6},      {440, 120},   {},                       OnColour, "MenuLevels", "Levels",             60,   0,    {ButtonShade, 3}},
    // The player's statistics, under the row of round buttons (last in the focus order).
    {Button, "statsbtn",    "Menu",        Center,  {0, -350},    {130, 130},   File("Start/btn_stats")},
    {Button, "DailyBtn",    "Menu",        Center,  {-300, -170}, {170, 170},   File("Start/btn_daily"),  None,     {},           {},                   0,    Hidden},
    {Button, "ShopBtn",     "Menu",        Center,  {-100, -170}, {170, 170},   File("Start/btn_shop")},
    {Button, "SettingBtn",  "Menu",        Center,  {100, -170},  {170, 170},   File("Start/btn_settings")},
    {Image,  "hotpoint",    "Menu/SettingBtn", Center, {56, 56},  {44, 44},     File("Start/dot"),        None,     {},           {},                   0,    Hidden},
    // The daily missions' button (shown while the day's missions are loaded).
    {Node,   "ActivityBtnParent", "Menu",  Center,  {300, -170},  {170, 170}},
};

// The starlight look's own button faces.
constexpr Skin kSkin1[] = {
    {"Menu/Play",        PillFace(Pill::Neon)},
    {"Menu/Play/flash",  File("Start/playglow_1")},
    {"Menu/LevelBtn",    PillFace(Pill::Sky)},
    {"Menu/DailyBtn",    File("Start/btn_daily_1")},
    {"Menu/ShopBtn",     File("Start/btn_shop_1")},
    {"Menu/SettingBtn",  File("Start/btn_settings_1")},
    {"Menu/statsbtn",    File("Start/btn_stats_1")},
    {"choujiangbtn",     File("Start/btn_wheel_1")},
};

// One plain node stretched over its parent, with no art or text. Being a table of its own, it can
// be built at a different point from the screen's rows.
constexpr Row kOverPanels[] = {
    {Node, "HighSorting", "", Stretch},
};

// Offsets are measured from the panel's centre with y growing upwards, so the title at 190 is
// above the buttons at -170. The two buttons are 300 wide and centred at -170 and 170, covering
// -320 to -20 and 20 to 320, which leaves 40 between them. Both captions are called "Label" and
// are told apart only by their parent: "yesbtn/Label" and "nobtn/Label". The table holds only the
// panel's contents, with no backing card among its rows.
constexpr Row kQuitPanel[] = {
    {Label,  "Title",  "",       Center, {0, 190},    {700, 110},  {},                  Ink,      "QuitTitle", "Quit",                        80},
    {Label,  "txt",    "",       Center, {0, 40},     {700, 160},  {},                  SoftInk,  "QuitText",  "Do you really want to quit?", 54,  Plain},
    {Button, "yesbtn", "",       Center, {-170, -170}, {300, 130}, PillFace(Pill::Stop)},
    {Label,  "Label",  "yesbtn", Center, {0, 6},      {290, 120},  {},                  OnColour, "Yes",       "Yes",                         58,  0,  {ButtonShade, 3}},
    {Button, "nobtn",  "",       Center, {170, -170}, {300, 130},  PillFace(Pill::Go)},
    {Label,  "Label",  "nobtn",  Center, {0, 6},      {290, 120},  {},                  OnColour, "No",        "No",                          58,  0,  {ButtonShade, 3}},
};


// The sound and music buttons each carry a "gou" image stretched over the whole face, showing the
// switched-off icon and hidden at first. Showing or hiding that child changes how the button looks
// without touching the button's own art, so the table's starting state reads as switched on. The
// two images share a name, so they must be reached through "soundbtn/gou" and "musicbtn/gou". The
// dot on the theme button also starts hidden.
constexpr Row kSettingPanel[] = {
//   kind    name        parent      anchor  at            size         art                                   colour    key             text              font  flags
    {Label,  "Title",    "",         Center, {0, 400},     {700, 110},  {},                                   Ink,      "SettingsTitle", "Settings",       84},
    {Button, "Close",    "",         Center, {350, 430},   {120, 120},  Round(Icon::Close, Face::Danger)},
    {Button, "soundbtn", "",         Center, {-150, 210},  {190, 190},  Round(Icon::Sound, Face::Reveal)},
    {Image,  "gou",      "soundbtn", Stretch, {},          {},          Round(Icon::SoundOff, Face::Spent),   None,     {},             {},               0,    Hidden},
    {Label,  "Label",    "soundbtn", Center, {0, -130},    {260, 60},   {},                                   SoftInk,  "Sound",        "Sound",          44},
    {Button, "musicbtn", "",         Center, {150, 210},   {190, 190},  Round(Icon::Music, Face::Reveal)},
    {Image,  "gou",      "musicbtn", Stretch, {},          {},          Round(Icon::MusicOff, Face::Spent),   None,     {},             {},               0,    Hidden},
    {Label,  "Label",    "musicbtn", Center, {0, -130},    {260, 60},   {},                                   SoftInk,  "Music",        "Music",          44},
    {Button, "langbtn",  "",         Center, {0, -50},     {560, 120},  PillFace(Pill::Tool)},
    {Label,  "Label",    "langbtn",  Center, {0, 6},       {540, 110},  {},                                   OnColour, "LanguageBtn",  "Language",       54,   0,    {ButtonShade, 3}},
    {Button, "themebtn", "",         Center, {0, -200},    {560, 120},  PillFace(Pill::Reward)},
    {Label,  "Label",    "themebtn", Center, {0, 6},       {540, 110},  {},                                   OnColour, "ThemeBtn",     "Theme",          54,   0,    {ButtonShade, 3}},
    {Image,  "hotpoint", "themebtn", Center, {260, 46},    {44, 44},    File("Start/dot"),                    None,     {},             {},               0,    Hidden},
    {Button, "cntcbtn",  "",         Center, {-170, -360}, {320, 120},  PillFace(Pill::Go)},
    {Label,  "Label",    "cntcbtn",  Center, {0, 6},       {300, 110},  {},                                   OnColour, "Contact",      "Contact us",     42,   0,    {ButtonShade, 3}},
    {Button, "privacy",  "",         Center, {170, -360},  {320, 120},  PillFace(Pill::Spent)},
    {Label,  "Label",    "privacy",  Center, {0, 6},       {300, 110},  {},                                   OnColour, "Privacy",      "Privacy Policy", 36,   0,    {ButtonShade, 3}},
    {Button, "creditsbtn", "",       Center, {0, -490},    {360, 100},  PillFace(Pill::Sky)},
    {Label,  "Label",    "creditsbtn", Center, {0, 5},     {340, 90},   {},                                   OnColour, "CreditsBtn",   "Credits",        42,   0,    {ButtonShade, 3}},
};

// The statistics: the title, then the rows StatsPanel fills under "content".
constexpr Row kStatsPanel[] = {
    {Label,  "Title",    "",         Center, {0, 510},     {660, 110},  {},                                   Ink,      "StatsTitle",   "Statistics",     76},
    {Button, "Close",    "",         Center, {380, 530},   {110, 110},  Round(Icon::Close, Face::Danger)},
    {Node,   "content",  "",         Center, {0, -40},     {780, 960}},
};
// One figure: what it is, and its value.
constexpr Row kStatsRow[] = {
    {Image,  "back",     "",         Stretch, {},          {},          File("UI/panel"),                     AnswerGlass, {},          {},               0,    Sliced},
    {Label,  "Label",    "",         Center, {-110, 2},    {520, 70},   {},                                   SoftInk,  {},             "",               38,   Plain},
    {Label,  "Value",    "",         Center, {270, 2},     {200, 70},   {},                                   Ink,      {},             "0",              46,   Filled},
};

// The credits: the shipped credits text on a page that scrolls under "Views".
constexpr Row kCreditsPanel[] = {
    {Label,  "Title",    "",         Center, {0, 590},     {700, 110},  {},                                   Ink,      "CreditsTitle", "Credits",        80},
    {Button, "Close",    "",         Center, {380, 610},   {110, 110},  Round(Icon::Close, Face::Danger)},
    {Node,   "Views",    "",         Center, {0, -50},     {780, 1120}},
    // Catches the drags that scroll the page (the text itself takes no taps).
    {Image,  "hit",      "Views",    Stretch, {},          {},          File("UI/panel"),                     Clear,    {},             {},               0,    Sliced | Raycast},
    {Node,   "content",  "Views",    Top,    {0, 0},       {780, 1120}},
    {Label,  "body",     "Views/content", Top, {0, 0},     {720, 1120}, {},                                   Ink,      {},             "",               32,   Plain | Filled},
};

// One row of the language list; the toggle's highlight shows while it is on.
constexpr Row kLanguagePanel[] = {
    {Label,  "Title",    "",         Center, {0, 330},     {700, 110},  {},                                   Ink,      "LanguageBtn",  "Language",       80},
    {Button, "Close",    "",         Center, {330, 360},   {110, 110},  Round(Icon::Close, Face::Danger)},
    {Node,   "content",  "",         Center, {0, 40},      {640, 420}},
    {Label,  "Note",     "",         Center, {0, -205},    {700, 80},   {},                                   SoftInk,  "LanguageProgress", "Each language keeps its own levels and progress.", 34, Plain},
    {Button, "yesbtn",   "",         Center, {0, -320},    {360, 130},  PillFace(Pill::Go)},
    {Label,  "Label",    "yesbtn",   Center, {0, 6},       {340, 120},  {},                                   OnColour, "OK",           "OK",             58,   0,    {ButtonShade, 3}},
};
// Order matters here: "on" comes after "back" and covers it when shown, and the two labels come
// last so that they stay readable over either. Only "back" is flagged to take taps, so it must
// stay active even while the highlight hides it. The highlight has no hidden flag, so a new row
// looks selected until its toggle state is applied. Both labels have neither key nor text;
// whatever makes the row has to fill them in.
constexpr Row kLanguageRow[] = {
    {Image,  "back",     "",         Stretch, {},          {},          File("UI/panel"),                     AnswerGlass, {},          {},               0,    Sliced | Raycast},
    {Image,  "on",       "",         Stretch, {},          {},          PillFace(Pill::Tool)},
    {Label,  "Label",    "",         Center, {-80, 4},     {400, 100},  {},                                   Ink,      {},             "",               54},
    {Label,  "Progress", "",         Center, {195, 4},     {190, 100},  {},                                   SoftInk,  {},             "",               36,   Plain},
};

// The starlight look's row: a dark plate, the label coloured by ToggleChange_theme2.
constexpr Row kLanguageRow1[] = {
    {Image,  "back",     "",         Stretch, {},          {},          File("UI/panel"),                     Night,    {},             {},               0,    Sliced | Raycast},
    {Label,  "Label",    "",         Center, {-80, 4},     {400, 100},  {},                                   OnColour, {},             "",               54},
    {Label,  "Progress", "",         Center, {195, 4},     {190, 100},  {},                                   OnColour, {},             "",               36,   Plain},
};

// Each star is a button with the empty star as its face and a full star, "lit", stretched over it,
// so a rating is displayed by showing some of the "lit" images and hiding the others. None of them
// is flagged hidden, so the table on its own gives five full stars. The names count from 1, unlike
// the letters and the looks, which count from 0: the third star's image is "stars/star3/lit".
// Centres are 130 apart and faces 120 wide, which leaves 10 between stars.
constexpr Row kRatePanel[] = {
    {Label,  "Title",    "",         Center, {0, 250},     {700, 110},  {},                                   Ink,      "RateTitle",    "Rate us",        80},
    {Label,  "txt",      "",         Center, {0, 130},     {720, 100},  {},                                   SoftInk,  "RateText",     "What do you think of the game?", 46, Plain},
    {Button, "Close",    "",         Center, {350, 290},   {110, 110},  Round(Icon::Close, Face::Danger)},
    {Node,   "stars",    "",         Center, {0, -20},     {700, 140}},
    {Button, "star1",    "stars",    Center, {-260, 0},    {120, 120},  File("Start/star_empty"),             None,     {},             {},               0,    NoTint},
    {Image,  "lit",      "stars/star1", Stretch, {},       {},          File("Start/star_full")},
    {Button, "star2",    "stars",    Center, {-130, 0},    {120, 120},  File("Start/star_empty"),             None,     {},             {},               0,    NoTint},
    {Image,  "lit",      "stars/star2", Stretch, {},       {},          File("Start/star_full")},
    {Button, "star3",    "stars",    Center, {0, 0},       {120, 120},  File("Start/star_empty"),             None,     {},             {},               0,    NoTint},
    {Image,  "lit",      "stars/star3", Stretch, {},       {},          File("Start/star_full")},
    {Button, "star4",    "stars",    Center, {130, 0},     {120, 120},  File("Start/star_empty"),             None,     {},             {},               0,    NoTint},
    {Image,  "lit",      "stars/star4", Stretch, {},       {},          File("Start/star_full")},
    {Button, "star5",    "stars",    Center, {260, 0},     {120, 120},  File("Start/star_empty"),             None,     {},             {},               0,    NoTint},
    {Image,  "lit",      "stars/star5", Stretch, {},       {},          File("Start/star_full")},
    {Button, "ratebtn",  "",         Center, {0, -220},    {360, 130},  PillFace(Pill::Go)},
    {Label,  "Label",    "ratebtn",  Center, {0, 6},       {340, 120},  {},                                   OnColour, "RateBtn",      "Rate",           58,   0,    {ButtonShade, 3}},
};

// The theme chooser: a preview of each look, the chosen one ticked.
constexpr Row kThemePanel[] = {
//   kind    name        parent      anchor  at            size         art                                   colour    key             text              font  flags
    {Label,  "Title",    "",         Center, {0, 420},     {700, 110},  {},                                   Ink,      "ThemeTitle",   "Choose a look",  72},
    {Button, "Close",    "",         Center, {380, 450},   {110, 110},  Round(Icon::Close, Face::Danger)},
    {Button, "theme0",   "",         Center, {-200, 40},   {300, 440},  File("Start/preview_0"),              None,     {},             {},               0,    NoTint},
    {Image,  "mark",     "theme0",   Center, {130, 200},   {100, 100},  File("UI/check"),                     None,     {},             {},               0,    Hidden},
    {Label,  "Label",    "theme0",   Center, {0, -275},    {360, 70},   {},                                   Ink,      "ThemeName0",   "Sunset",         46},
    {Button, "theme1",   "",         Center, {200, 40},    {300, 440},  File("Start/preview_1"),              None,     {},             {},               0,    NoTint},
    {Image,  "mark",     "theme1",   Center, {130, 200},   {100, 100},  File("UI/check"),                     None,     {},             {},               0,    Hidden},
    {Label,  "Label",    "theme1",   Center, {0, -275},    {360, 70},   {},                                   Ink,      "ThemeName1",   "Starlight",      46},
    {Button, "okbtn",    "",         Center, {0, -410},    {360, 130},  PillFace(Pill::Go)},
    {Label,  "Label",    "okbtn",    Center, {0, 6},       {340, 120},  {},                                   OnColour, "OK",           "OK",             58,   0,    {ButtonShade, 3}},
};

// The one-time announcement of the other look.
constexpr Row kThemeChange[] = {
    {Label,  "Title",    "",         Center, {0, 400},     {700, 110},  {},                                   Ink,      "ThemeNewTitle", "A new look!",   72},
    {Button, "Close",    "",         Center, {350, 430},   {110, 110},  Round(Icon::Close, Face::Danger)},
    {Image,  "preview",  "",         Center, {0, 70},      {300, 440},  File("Start/preview_1")},
    {Label,  "txt",      "",         Center, {0, -230},    {720, 100},  {},                                   SoftInk,  "ThemeOffer1",  "Try the starry Starlight look?", 44, Plain},
    {Button, "okbtn",    "",         Center, {0, -380},    {380, 130},  PillFace(Pill::Reward)},
    {Label,  "Label",    "okbtn",    Center, {0, 6},       {360, 120},  {},                                   OnColour, "ThemeTry",     "Try it",         58,   0,    {ButtonShade, 3}},
};

// clang-format on

}  // namespace

// Only 1 selects the starlight look; every other number, a negative or unknown one included, falls
// back to sunset, so Look(7) equals Look(0). Both tables contain "Background", "TitleTrans",
// "ribbon", "Note" and "alp0" to "alp3". Code that reaches for anything else must know the look:
// "book" and "fx0" belong to sunset, "Sky" and "lineStar" to starlight.
Table Look(int theme) {
    // Each array is turned into a Table before the choice is made. The arrays have 14 and 16 rows,
    // so they are different types, and choosing between them directly would reduce both to a bare
    // pointer and lose the row count.
    return theme == 1 ? Table(kLook1) : Table(kLook0);
}
// Takes no theme because both looks share these rows; Skins supplies what differs. The wheel, its
// countdown badge, the picture button, the daily button and the settings dot start hidden, and
// each needs code to show it when its feature applies. The round buttons have fixed places 200
// apart, with 30 between their 170-wide faces, so the row's spacing is worked out with the daily
// button's slot counted in.
Table Screen() {
    return kScreen;
}
// Gives the art that replaces the faces in Screen for one look. The sunset faces are the ones
// already written in that table, so theme 0 needs no entries. Parts without an entry, such as the
// picture button and the settings dot, keep the same art in both looks.
std::span<const Skin> Skins(int theme) {
    // Each entry is keyed by the full path in the screen table: "Menu/Play/flash" is the row
    // "flash" whose parent is "Menu/Play". Moving or renaming a button there means changing its
    // path here too. The span points at a constant array that lives as long as the program, so
    // callers may keep it.
    if (theme == 1) return kSkin1;
    // An empty span, so a loop over the result simply does nothing.
    return {};
}
Table OverPanels() {
    return kOverPanels;
}
// Gives only the confirmation's objects; what "yesbtn" and "nobtn" do is attached by the code that
// builds the panel.
Table QuitPanel() {
    return kQuitPanel;
}

// The panel is packed tightly from top to bottom, so moving one row usually means moving its
// neighbours. The language button covers -110 to 10 and the theme button -260 to -140, leaving 30
// between them. The contact and privacy pair ends at -420, and the credits button begins at -440,
// only 20 lower.
Table SettingPanel() {
    return kSettingPanel;
}
// The "content" node is empty here, and its 640 x 420 area is the room for the list, whose entries
// come from LanguageRow. The title shares the key "LanguageBtn" with the button in the settings,
// so one translation serves both and has to fit at size 80 here as well as at 54 there.
Table LanguagePanel() {
    return kLanguagePanel;
}
// The two versions are not interchangeable beyond "back", "Label" and "Progress", which have the
// same places and sizes in both. The starlight row has no "on" image and marks the chosen language
// through the label's colour instead, so code that looks up "on" must check the theme first. As in
// Look, any number but 1 gives the sunset row.
Table LanguageRow(int theme) {
    return theme == 1 ? Table(kLanguageRow1) : Table(kLanguageRow);
}
Table RatePanel() {
    return kRatePanel;
}
// The button names end in the theme numbers that Look accepts, so "theme1" stands for Look(1).
// Both ticks start hidden, and the one for the current choice has to be shown after building. A
// tick is centred at 130, 200 on a 300 x 440 preview, so it reaches 180 across and 250 up and
// sticks out 30 past the corner on both sides. A third look would need its own preview, since the
// two fill -350 to 350.
Table ThemePanel() {
    return kThemePanel;
}
// Takes no theme: the picture and the sentence in the table both present Starlight. Offering the
// other look from the same panel means replacing both "preview" and "txt" after it is built, or
// they will disagree.
Table ThemeChange() {
    return kThemeChange;
}
// The "content" node is 780 x 960 and centred at -40, so it covers -520 to 440, just under the
// title's lower edge at 455. The number of figures that fit depends on the height the caller gives
// each row.
Table StatsPanel() {
    return kStatsPanel;
}
// The plate stretches to whatever size the row's parent has, but the two labels have fixed places:
// the name covers -370 to 150 and the value 170 to 370. A row therefore needs to be at least 740
// wide, and the 780 of the panel's "content" leaves 20 spare at each side. The value reads "0"
// until it is filled in.
Table StatsRow() {
    return kStatsRow;
}
// The page and its text start at 1120, the same height as the view around them, so there is
// nothing to scroll until "content" is made taller to suit the filled-in text. The "hit" image
// comes before "content" and so lies beneath the text, and it must keep its tap flag even though
// its colour is clear, or drags would have nothing to land on.
Table CreditsPanel() {
    return kCreditsPanel;
}

// The list is kept by hand, so a new table has to be added here as well or the sweep will pass
// over it. Skins is left out because its entries are replacement art, not rows. The letter tables
// have no names of their own in the list and are reached through the rows of the two looks that
// use them.
std::vector<std::pair<const char*, Table>> All() {
    // The themed tables are asked for with fixed numbers, 0 and 1, so both looks are covered
    // whichever one the player has chosen.
    return {{"StartLook0", Look(0)},      {"StartLook1", Look(1)},
            {"StartScreen", Screen()},     {"StartOverPanels", OverPanels()}, {"QuitPanel", QuitPanel()},
            {"SettingPanel", SettingPanel()}, {"LanguagePanel", LanguagePanel()}, {"LanguageRow", LanguageRow(0)},
            {"LanguageRow1", LanguageRow(1)},
            {"RatePanel", RatePanel()},
            {"ThemePanel", ThemePanel()},  {"ThemeChange", ThemeChange()},
            {"StatsPanel", StatsPanel()},  {"StatsRow", StatsRow()},         {"CreditsPanel", CreditsPanel()}};
}

}  // namespace emblemix::startlayout
