#include "game/scenes/GameLayouts.h"

#include "game/ui/LayoutRows.h"

namespace emblemix::gamelayout {

namespace {

using namespace layout::rows;

// clang-format off

// A boost's price tag; the item boosts add a badge with the count the player owns.
constexpr Row kBoostTag[] = {
//   kind   name     parent  anchor  at         size       art                        colour    key  text  font  flags
    {Image, "coin",  "",     Center, {0, -86},  {120, 48}, Drawn(Picture::PriceTag)},
    {Label, "price", "coin", Center, {12, 2},   {80, 44},  {},                        OnColour, {},  "",   30},
};
// Starts with the same two rows as the plain tag, then adds the badge. AddBoost looks up "corn"
// and "corn/nums" for a boost class derived from itembtn, so such a boost's row must name this
// table; with kBoostTag those paths would not exist. The badge hides as a whole, since the number
// is its child. It is 60 wide and centred 52 from the face's middle, so it spans 22 to 82 and
// sticks out 7 past the edge of a 150 face, at 75. The price is blank here because HintShower is
// given the label and ShowPrices is called right after.
constexpr Row kItemBoostTag[] = {
    {Image, "coin",  "",     Center, {0, -86},  {120, 48}, Drawn(Picture::PriceTag)},
    {Label, "price", "coin", Center, {12, 2},   {80, 44},  {},                        OnColour, {},  "",   30},
    {Image, "corn",  "",     Center, {52, 52},  {60, 60},  File("UI/slot_red"),       None,     {},  {},   0,    Hidden},
    {Label, "nums",  "corn", Center, {0, 2},    {60, 56},  {},                        OnColour, {},  "0",  34},
};

// The background comes first so that it stays behind the level screen. Both rows stretch and
// therefore give no place or size, but RegisterGameScene then puts an AspectRatioFitter on
// "Background", so its final shape follows the art instead of the window. "GameUI" becomes the
// root of a second layout::Built: the level screen, special intro and tutorial tables are added
// under it, and GameControl and Tutorial are components on it.
constexpr Row kCanvas[] = {
    {Image, "Background", "", Stretch, {}, {}, Drawn(Picture::Background)},
    {Node,  "GameUI",     "", Stretch},
};

constexpr Row kLevelScreen[] = {
//   kind    name           parent             anchor  at            size          art                                  colour       key  text          font  flags           outline             part
    {Node,   "TopBar",      "",                Top,    {0, -100},    {1080, 160}},
    {Button, "PauseBtn",    "TopBar",          Center, {-440, 0},    {120, 120},   Round(Icon::Pause, Face::Pause)},
    {Label,  "LevelTitle",  "TopBar",          Center, {-40, 0},     {460, 110},   {},                                  OnColour,    {},  "Level 1",    68,   Filled,         {HeaderShade, 4}},
    {Node,   "CoinSlot",    "TopBar",          Center, {340, 0},     {300, 96}},

    {Node,   "PicsTrans",   "",                Top,    {0, -560},    {480, 480}},
    {Image,  "Frame",       "PicsTrans",       Center, {0, 0},       {480, 480},   Drawn(Picture::PictureFrame)},
    {Image,  "logo",        "PicsTrans/Frame", Center, {0, 0},       {420, 420},   {},                                  None,        {},  {},           0,    KeepAspect},
    // The level number in digit pictures on the picture's corner (Title shows the ones it needs).
    {Node,   "LevelBadge",  "PicsTrans",       Center, {-196, 214},  {176, 106}},
    {Image,  "plate",       "PicsTrans/LevelBadge", Stretch, {},     {},           File("UI/level_badge")},
    {Image,  "lv0",         "PicsTrans/LevelBadge", Center, {-51, 2}, {38, 63},    File("UI/digit_1")},
    {Image,  "lv1",         "PicsTrans/LevelBadge", Center, {-17, 2}, {38, 63},    File("UI/digit_1")},
    {Image,  "lv2",         "PicsTrans/LevelBadge", Center, {17, 2},  {38, 63},    File("UI/digit_1")},
    {Image,  "lv3",         "PicsTrans/LevelBadge", Center, {51, 2},  {38, 63},    File("UI/digit_1")},
    // The free-coins video button beside the picture.
    {Node,   "AdBtnParent", "",                Top,    {430, -430},  {140, 140}},
    // The missions button on the other side.
    {Node,   "ActivityBtnParent", "",          Top,    {-430, -430}, {140, 140}},

    // The answer: a soft plate, then the slots; the question line and the tip over them.
    {Node,   "vPanleTrans", "",                Bottom, {0, 860},     {1040, 280}},
    {Image,  "AnswerPlate", "vPanleTrans",     Center, {0, 0},       {1040, 270},  File("UI/panel"),                    AnswerGlass, {},  {},           0,    Sliced},
    // Takes back every letter placed (the Delete key does too); not on a special level.
    {Button, "ResetBtn",    "vPanleTrans",     Center, {470, 108},   {76, 76},     Round(Icon::Close, Face::Danger)},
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
    // "Not enough coins" over the boosts, for a moment before the shop opens.
    {Node,   "NoCoins",     "BtnsTrans",       Center, {0, 150},     {560, 96},    {},                                  None,        {},  {},           0,    Hidden},
    {Image,  "back",        "BtnsTrans/NoCoins", Stretch, {},        {},           File("UI/toast_card2"),              None,        {},  {},           0,    Sliced},
    {Label,  "hintText",    "BtnsTrans/NoCoins", Center, {0, 2},     {530, 84},    {},                                  OnColour,    "NotEnoughCoins", "Not enough coins", 40, 0, {CoolShade, 3}},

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
    // The level to jump to: digits typed in a test build land here; Go plays it, Auto
    // solves level after level by itself until tapped again.
    {Image,  "field",       "fuzhu",           Center, {0, -250},    {220, 70},    File("UI/panel"),                    Console,     {},  {},           0,    Sliced},
    {Label,  "input",       "fuzhu",           Center, {0, -250},    {200, 60},    {},                                  OnColour,    {},  "",           40},
    {Button, "SkipToLevel", "fuzhu",           Center, {0, -340},    {220, 90},    PillFace(Pill::Tool)},
    {Label,  "Label",       "fuzhu/SkipToLevel", Center, {0, 6},     {220, 90},    {},                                  OnColour,    {},  "Go",         58,   0,              {ButtonShade, 3}},
    {Button, "Test",        "fuzhu",           Center, {0, -440},    {220, 90},    PillFace(Pill::Tool)},
    {Label,  "Label",       "fuzhu/Test",      Center, {0, 6},       {220, 90},    {},                                  OnColour,    {},  "Auto",       58,   0,              {ButtonShade, 3}},
};

// The picture's enlarged view (PicSize sizes and places its parts for the screen's shape).
constexpr Row kPictureView[] = {
//   kind    name           parent             anchor  at            size          art                                  colour       key  text          font  flags           outline
    {Image,  "whiteback",   "",                Center, {0, 0},       {954, 908},   Drawn(Picture::PictureFrame)},
    {Image,  "pics",        "whiteback",       Center, {0, 40},      {800, 800},   {},                                  None,        {},  {},           0,    KeepAspect},
    {Label,  "lefttext",    "",                Center, {-178, -410}, {420, 70},    {},                                  SoftInk,     {},  "",           44},
    {Label,  "righttext",   "",                Center, {169, -410},  {420, 70},    {},                                  SoftInk,     "PictureViewClose", "Tap to close", 44},
};

// The tutorial's layer over the level screen: three darkening masks (over the keyboard step,
// the answer step and the button steps), the tip bubble that slides in (head from the left,
// card from the right; the steps move it up and down), and the pointing hand each step copies.
// The masks catch taps, so only what a step brings in front of them can be touched.
constexpr Row kTutorial[] = {
//   kind    name        parent           anchor   at           size         art                            colour     key           text                                      font  flags
    {Image,  "mask0",    "",              Stretch, {},          {},          {},                            GuideMask, {},           {},                                       0,    Raycast | Hidden},
    {Image,  "mask1",    "",              Stretch, {},          {},          {},                            GuideMask, {},           {},                                       0,    Raycast | Hidden},
    {Image,  "mask2",    "",              Stretch, {},          {},          {},                            GuideMask, {},           {},                                       0,    Raycast | Hidden},
    {Node,   "tips",     "",              Bottom,  {0, 650},    {1040, 230}, {},                            None,      {},           {},                                       0,    Hidden},
    {Node,   "headBox",  "tips",          Center,  {-420, 0},   {170, 221}},
    {Image,  "head",     "tips/headBox",  Center,  {-240, 0},   {170, 221},  Drawn(Picture::Mascot, 0)},
    {Node,   "frameBox", "tips",          Center,  {90, 0},     {820, 200}},
    {Image,  "frame",    "tips/frameBox", Center,  {240, 0},    {820, 200},  File("UI/panel"),              None,      {},           {},                                       0,    Sliced},
    {Label,  "tipsText", "tips/frameBox/frame", Center, {0, 0}, {760, 170},  {},                            Ink,       "GuideText1", "Tap a letter to put it in the answer.",  48,   Plain},
    {Image,  "hand",     "",              Center,  {},          {96, 120},   Drawn(Picture::PointingHand),  None,      {},           {},                                       0,    Hidden},
};

// A special level's intro over the board: the dark cover, the banner that grows and
// shrinks, the strip that lights the answer row and the cursor tip under it (the first time).
constexpr Row kSpecial[] = {
//   kind    name        parent                 anchor   at           size         art                               colour       key            text             font  flags                outline
    {Node,   "Special",  "",                    Stretch},
    {Image,  "Mask",     "Special",             Stretch, {},          {},          {},                               GuideMask,   {},            {},              0,    Raycast | Hidden},
    {Image,  "showmask", "Special",             Bottom,  {0, 860},    {1080, 300}, File("UI/panel"),                 AnswerGlass, {},            {},              0,    Sliced | Hidden},
    {Image,  "panel",    "Special",             Center,  {0, 220},    {900, 560},  File("UI/panel"),                 None,        {},            {},              0,    Sliced | Hidden},
    {Image,  "ribbon",   "Special/panel",       Top,     {0, 10},     {700, 190},  Drawn(Picture::TitleRibbon, 0)},
    {Label,  "title",    "Special/panel/ribbon", Center, {0, 14},     {560, 110},  {},                               OnColour,    "SpecialTitle", "Special level", 60,   0,                   {WarmShade, 4}},
    {Label,  "text",     "Special/panel",       Center,  {0, -60},    {820, 320},  {},                               Ink,         {},            "",              50,   Plain},
    {Node,   "Tips",     "Special",             Bottom,  {0, 1150},   {940, 220},  {},                               None,        {},            {},              0,    Hidden},
    {Image,  "frame",    "Special/Tips",        Center,  {0, 0},      {940, 220},  File("UI/panel"),                 None,        {},            {},              0,    Sliced},
    {Label,  "tipsText", "Special/Tips/frame",  Center,  {0, 0},      {880, 190},  {},                               Ink,         {},            "",              46,   Plain},
};

// The level screen on a window wider than 4:3, in a box 1200 design units high (shown larger,
// so its texts are no smaller than on a phone held upright): the header, the picture and the
// round buttons on the left, the answer, the boosts and the keyboard on the right. Each row
// moves a row of kLevelScreen (or of kTutorial, kSpecial); everything else stays as built.
constexpr Row kLevelScreenWide[] = {
//   kind    name                 parent    anchor  at            size
    {Node,   "TopBar",            "",       Top,    {-540, -90},  {820, 160}},
    {Button, "PauseBtn",          "TopBar", Center, {-340, 0},    {120, 120}},
    {Label,  "LevelTitle",        "TopBar", Center, {-50, 0},     {400, 110}},
    {Node,   "CoinSlot",          "TopBar", Center, {300, 0},     {300, 96}},
    {Node,   "PicsTrans",         "",       Top,    {-540, -440}, {480, 480}},
    {Node,   "AdBtnParent",       "",       Top,    {-370, -810}, {140, 140}},
    {Node,   "ActivityBtnParent", "",       Top,    {-710, -810}, {140, 140}},
    {Node,   "vPanleTrans",       "",       Bottom, {420, 880},   {1040, 280}},
    {Node,   "valueTrans",        "",       Bottom, {420, 880},   {1000, 260}},
    {Node,   "PanelTrans",        "",       Bottom, {420, 880},   {1000, 260}},
    {Node,   "BtnsTrans",         "",       Bottom, {420, 650},   {1000, 200}},
    {Node,   "KeysTrans",         "",       Bottom, {420, 320},   {1000, 480}},
    {Node,   "EndScreen",         "",       Bottom, {420, 560},   {900, 400}},
    {Node,   "BravoHome",         "",       Top,    {-540, -440}, {10, 10}},
    {Node,   "fuzhu",             "",       Top,    {-860, -560}, {240, 300}},
};
constexpr Row kTutorialWide[] = {
    {Node,   "tips",              "",       Bottom, {420, 650},   {1040, 230}},
};
constexpr Row kSpecialWide[] = {
    {Image,  "showmask",          "Special", Bottom, {420, 880},  {1040, 300}},
    {Image,  "panel",             "Special", Center, {0, 40},     {900, 560}},
    {Node,   "Tips",              "Special", Bottom, {420, 640},  {940, 220}},
};

// A table of its own and not a third row of kCanvas, because stacking follows the order of
// creation: built together with the canvas, this layer would end up behind the panels.
// RegisterGameScene adds it once PanelManager and its panels exist, and before CoinPanel::Create,
// which is handed "HighSorting" and needs it to be there.
constexpr Row kOverPanels[] = {
    {Node, "HighSorting", "", Stretch},
};

constexpr Row kPausePanel[] = {
//   kind    name        parent          anchor  at           size         art                              colour       key  text        font  flags  outline
    {Label,  "Title",    "",             Center, {0, 380},    {700, 130},  {},                              Ink,         {},  "Paused",   96},
    {Node,   "btns",     "",             Center, {0, 0},      {800, 800}},
    {Button, "Continue", "btns",         Center, {0, 190},    {560, 140},  PillFace(Pill::Go)},
    {Label,  "Label",    "btns/Continue", Center, {0, 6},     {560, 140},  {},                              OnColour,    {},  "Continue", 58,   0,     {ButtonShade, 3}},
};
// A round button's caption, the word its row gives.
constexpr Row kCaption[] = {
    {Label,  "Label",    "",             Center, {0, -118},   {220, 60},   {},                              SoftInk,     {},  {},         40,   Given},
};
constexpr Row kPauseRounds[] = {
    {Button, "Home",     "",             Center, {-120, -20}, {170, 170},  Round(Icon::Home, Face::Home),       None, {}, "Menu",    0, 0, {}, kCaption},
    {Button, "Restart",  "",             Center, {120, -20},  {170, 170},  Round(Icon::Restart, Face::Restart), None, {}, "Restart", 0, 0, {}, kCaption},
};
constexpr Row kPauseRoundsWithLevels[] = {
    {Button, "Home",     "",             Center, {-220, -20}, {170, 170},  Round(Icon::Home, Face::Home),       None, {}, "Menu",    0, 0, {}, kCaption},
    {Button, "Restart",  "",             Center, {0, -20},    {170, 170},  Round(Icon::Restart, Face::Restart), None, {}, "Restart", 0, 0, {}, kCaption},
    {Button, "Levels",   "",             Center, {220, -20},  {170, 170},  Round(Icon::Levels, Face::Skip),     None, {}, "Levels",  0, 0, {}, kCaption},
};
constexpr Row kPauseHomeOnly[] = {
    {Button, "Home",     "",             Center, {0, -20},    {170, 170},  Round(Icon::Home, Face::Home),       None, {}, "Menu",    0, 0, {}, kCaption},
};
constexpr Row kPauseSwitches[] = {
    {Button, "Sound",      "",           Center, {-150, -280}, {120, 120}, Round(Icon::Sound, Face::Reveal)},
    {Button, "Music",      "",           Center, {150, -280},  {120, 120}, Round(Icon::Music, Face::Reveal)},
    // The player's statistics, between the switches.
    {Button, "statsbtn",   "",           Center, {0, -280},    {120, 120}, Round(Icon::Stats, Face::Skip)},
    {Label,  "SoundState", "",           Center, {-150, -375}, {260, 50},  {},                              SoftInk,     {},  "Sound: On", 34},
    {Label,  "MusicState", "",           Center, {150, -375},  {260, 50},  {},                              SoftInk,     {},  "Music: On", 34},
};
// Added at the panel's root, beside "btns" and not inside it, so the question can show while the
// buttons are hidden. Both boxes are 800 by 800 on the same centre, which means they would overlap
// if shown together; that is why this one starts hidden. Only the outer node has the Hidden flag,
// so showing it brings up the question, the warning and both answers at once. The answers are 300
// wide at 170 either side of the middle, spanning 20 to 320 on each side with 40 between them.
constexpr Row kRestartCheck[] = {
    {Node,   "RestartCheck", "",         Center, {0, 0},      {800, 800},  {},                              None,        {},  {},         0,    Hidden},
    {Label,  "Question",   "RestartCheck", Center, {0, 190},  {760, 100},  {},                              Ink,         {},  "Restart this level?", 64},
    {Label,  "Warning",    "RestartCheck", Center, {0, 50},   {720, 150},  {},                              SoftInk,     {},  "The letters you placed or revealed will be lost.", 44, Plain},
    {Button, "RestartYes", "RestartCheck", Center, {170, -170}, {300, 130}, PillFace(Pill::Caution)},
    {Label,  "Label",      "RestartCheck/RestartYes", Center, {0, 6}, {300, 130}, {},                       OnColour,    {},  "Restart",  58,   0,     {ButtonShade, 3}},
    {Button, "RestartNo",  "RestartCheck", Center, {-170, -170}, {300, 130}, PillFace(Pill::Go)},
    {Label,  "Label",      "RestartCheck/RestartNo", Center, {0, 6}, {300, 130}, {},                        OnColour,    {},  "Cancel",   58,   0,     {ButtonShade, 3}},
};

constexpr Row kSuccessPanel[] = {
//   kind    name            parent                  anchor  at            size          art                            colour     key  text          font  flags       outline
    {Image,  "lighting",     "",                     Center, {0, 380},     {720, 720},   Drawn(Picture::LightRays)},
    {Image,  "PictureFrame", "",                     Center, {0, 380},     {470, 470},   Drawn(Picture::PictureFrame)},
    {Image,  "logo",         "PictureFrame",         Center, {0, 0},       {420, 420},   {},                            None,      {},  {},           0,    KeepAspect},
    {Image,  "title",        "",                     Center, {0, 690},     {640, 180},   Drawn(Picture::TitleRibbon, 0)},
    {Label,  "title_text",   "title",                Center, {0, 14},      {520, 110},   {},                            OnColour,  "Excellent", "Excellent!", 74, 0,     {WarmShade, 4}},
    {Label,  "realWord",     "",                     Center, {0, 100},     {880, 80},    {},                            Ink,       {},  "",           56},
    // The spelled word's tiles fit this rect, between the written answer and the bar.
    {Node,   "wordPos",      "",                     Center, {0, -36},     {860, 176}},
    // The bar towards the next coin box; the box rests at its left end.
    {Image,  "BarTrack",     "",                     Center, {50, -160},   {560, 60},    File("UI/bar_track"),          None,      {},  {},           0,    Sliced},
    {Image,  "slider",       "BarTrack",             Center, {0, 0},       {548, 48},    File("UI/bar_fill"),           None,      {},  {},           0,    FillLeft},
    {Label,  "text",         "BarTrack",             Center, {0, 2},       {520, 56},    {},                            OnColour,  {},  "",           40,   0,          {BarShade, 3}},
    // The rating.
    {Node,   "levelratetest", "",                    Center, {0, -330},    {800, 240}},
    {Label,  "text",         "levelratetest",        Center, {0, 70},      {800, 60},    {},                            SoftInk,   "LevelRateText", "Did you like this level?", 42},
    {Button, "like",         "levelratetest",        Center, {-100, -40},  {124, 124},   Drawn(Picture::Thumb, 2)},
    {Button, "dislike",      "levelratetest",        Center, {100, -40},   {124, 124},   Drawn(Picture::Thumb, 3)},
    // Next (green, or red beside the video offer) and the video offer.
    {Button, "nextbtn",      "",                     Center, {0, -600},    {370, 140},   {},                            Clear,     {},  {},           0,    NoTint},
    {Image,  "BtnNext_Green", "nextbtn",             Center, {0, 0},       {370, 140},   PillFace(Pill::Go)},
    {Label,  "Label",        "nextbtn/BtnNext_Green", Center, {0, 6},      {340, 130},   {},                            OnColour,  {},  "Next",       64,   0,          {ButtonShade, 3}},
    {Image,  "BtnNext_Red",  "nextbtn",              Center, {0, 0},       {370, 140},   PillFace(Pill::Stop),          None,      {},  {},           0,    Hidden},
    {Label,  "Label",        "nextbtn/BtnNext_Red",  Center, {0, 6},       {340, 130},   {},                            OnColour,  {},  "Next",       64,   0,          {ButtonShade, 3}},
    {Button, "adbtn",        "",                     Center, {205, -600},  {300, 140},   PillFace(Pill::Reward),        None,      {},  {},           0,    Hidden},
    {Image,  "icon",         "adbtn",                Center, {-90, 0},     {96, 96},     Round(Icon::Video, Face::Video)},
    {Label,  "Label",        "adbtn",                Center, {40, 6},      {160, 120},   {},                            OnColour,  {},  "+15",        56},
    // The mascots stand on the panel's lower edge, squashing from their feet, outside the
    // buttons (Next beside the video offer spans -380 to -10, the offer 55 to 355).
    {Image,  "lama1",        "",                     Center, {-455, -740}, {140, 182},   Drawn(Picture::Mascot, 0),     None,      {},  {},           0,    Feet},
    {Image,  "lama2",        "",                     Center, {455, -740},  {140, 182},   Drawn(Picture::Mascot, 1),     None,      {},  {},           0,    Feet},
};

// "zheim" matches the 860 by 660 panel size given in Game(), so resize the two together or the
// fade will no longer fit the panel. It starts clear, and its place in the order matters: it lies
// over the title and text, while the two buttons after it stay in front. "txt" is empty here
// because the builder hands the label to CheckPanel. The answers use the same places as in the
// restart question, agreeing on the right and cancelling on the left.
constexpr Row kCheckPanel[] = {
//   kind    name          parent        anchor  at           size        art                   colour    key  text          font  flags  outline
    {Label,  "Title",      "",           Center, {0, 220},    {760, 110}, {},                   Ink,      {},  "Skip level", 80},
    {Label,  "txt",        "",           Center, {0, 40},     {740, 220}, {},                   SoftInk,  {},  "",           52,   Plain},
    // Fades the panel out while it closes.
    {Image,  "zheim",      "",           Center, {0, 0},      {860, 660}, {},                   Clear},
    {Button, "CheckTrue",  "",           Center, {170, -200}, {300, 130}, PillFace(Pill::Go)},
    {Label,  "Label",      "CheckTrue",  Center, {0, 6},      {300, 130}, {},                   OnColour, {},  "Skip",       58,   0,     {ButtonShade, 3}},
    {Button, "CheckClose", "",           Center, {-170, -200}, {300, 130}, PillFace(Pill::Stop)},
    {Label,  "Label",      "CheckClose", Center, {0, 6},      {300, 130}, {},                   OnColour, {},  "Cancel",     58,   0,     {ButtonShade, 3}},
};

// The loading scene.
constexpr Row kLoading[] = {
//   kind   name            parent      anchor   at           size         art                 colour    key  text                  font  flags
    {Image, "Background",   "",         Stretch, {},          {},          {},                 Night},
    {Label, "Title",        "",         Center,  {0, 260},    {1000, 220}, {},                 OnColour, {},  "Emblemix",           150},
    {Label, "Tagline",      "",         Center,  {0, 110},    {1000, 90},  {},                 Muted,    {},  "Pictures and words", 54,   Plain},
    {Image, "BarTrack",     "",         Center,  {0, -520},   {800, 64},   File("UI/bar_track"), None,   {},  {},                   0,    Sliced},
    {Image, "fillbar",      "BarTrack", Center,  {0, 0},      {788, 52},   File("UI/bar_fill"), None,    {},  {},                   0,    FillLeft},
    {Label, "loadProgress", "",         Center,  {0, -610},   {600, 90},   {},                 OnColour, {},  "0%",                 56,   Plain},
    {Label, "Hint",         "",         Center,  {0, -440},   {800, 70},   {},                 Muted,    {},  "Loading…",           44,   Plain},
    {Image, "Spinner",      "",         Center,  {0, -760},   {96, 96},    File("UI/loading"), None},
};

// clang-format on

}  // namespace

const Tables& Game() {
    static const Tables tables{
        .canvas = kCanvas,
        .levelScreen = kLevelScreen,
        .overPanels = kOverPanels,
        .tutorial = kTutorial,
        .special = kSpecial,
        .levelScreenWide = kLevelScreenWide,
        .tutorialWide = kTutorialWide,
        .specialWide = kSpecialWide,
        .pausePanel = {"PausePanel", {820, 1000}, {}, kPausePanel},
        .pauseRounds = kPauseRounds,
        .pauseRoundsWithLevels = kPauseRoundsWithLevels,
        .pauseHomeOnly = kPauseHomeOnly,
        .pauseSwitches = kPauseSwitches,
        .restartCheck = kRestartCheck,
        .successPanel = {"SuccessPanel", {960, 1480}, {0, -40}, kSuccessPanel},
        .checkPanel = {"CheckPanel", {860, 660}, {}, kCheckPanel},
        .pictureView = {"PictureView", {992, 948}, {0, 110}, kPictureView},
        .loading = kLoading,
    };
    return tables;
}

std::vector<std::pair<const char*, Table>> All() {
    const Tables& t = Game();
    return {{"Canvas", t.canvas},
            {"LevelScreen", t.levelScreen},
            {"OverPanels", t.overPanels},
            {"Tutorial", t.tutorial},
            {"Special", t.special},
            {"PausePanel", t.pausePanel.rows},
            {"PauseRounds", t.pauseRounds},
            {"PauseRoundsWithLevels", t.pauseRoundsWithLevels},
            {"PauseHomeOnly", t.pauseHomeOnly},
            {"PauseSwitches", t.pauseSwitches},
            {"RestartCheck", t.restartCheck},
            {"SuccessPanel", t.successPanel.rows},
            {"CheckPanel", t.checkPanel.rows},
            {"PictureView", t.pictureView.rows},
            {"Loading", t.loading}};
}

}  // namespace emblemix::gamelayout
