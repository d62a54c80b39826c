#include "game/dailygame/DailyGameLayouts.h"

#include "game/ui/LayoutRows.h"

namespace emblemix::dailygamelayout {

namespace {

using namespace layout::rows;

// clang-format off

// A boost's price tag.
constexpr Row kBoostTag[] = {
//   kind   name     parent  anchor  at         size       art                        colour    key  text  font
    {Image, "coin",  "",     Center, {0, -86},  {120, 48}, Drawn(Picture::PriceTag)},
    {Label, "price", "coin", Center, {12, 2},   {80, 44},  {},                        OnColour, {},  "",   30},
};

constexpr Row kScreen[] = {
//   kind    name            parent          anchor   at            size          art                                colour       key               text                 font  flags          outline          part
    {Image,  "Background",   "",             Stretch, {},           {},           Drawn(Picture::Background)},
    {Node,   "TopBar",       "",             Top,     {0, -100},    {1080, 160}},
    {Button, "HomeBtn",      "TopBar",       Center,  {-440, 0},    {120, 120},   Round(Icon::Home, Face::Home)},
    {Button, "PauseBtn",     "TopBar",       Center,  {-305, 0},    {120, 120},   Round(Icon::Pause, Face::Pause)},
    {Node,   "CoinSlot",     "TopBar",       Center,  {20, 0},      {300, 96}},
    {Node,   "clockTime",    "TopBar",       Center,  {390, 0},     {220, 130}},
    {Label,  "text",         "TopBar/clockTime", Center,  {0, 0},       {220, 130},   {},                                OnColour,    {},               "120",               84,   0,             {HeaderShade, 4}},

    // The day's puzzle: its number, then the clue on a card where the level screen has its picture.
    {Label,  "progress_text", "",            Top,     {0, -245},    {400, 90},    {},                                OnColour,    {},               "1 / 3",             60,   0,             {HeaderShade, 4}},
    {Image,  "QuestionCard", "",             Top,     {0, -560},    {940, 460},   Drawn(Picture::PictureFrame)},
    {Label,  "Title",        "QuestionCard", Top,     {0, -60},     {800, 70},    {},                                SoftInk,     "DailyGameTitle", "Daily word",        44},
    {Label,  "Qtext",        "QuestionCard", Center,  {0, -20},     {840, 300},   {},                                Ink,         {},               "",                  56,   Plain},
    // The tip's line: a dark green that reads on the light card.
    {Label,  "Qttext",       "QuestionCard", Bottom,  {0, 50},      {840, 70},    {},                                TipInk,      {},               "",                  40,   Plain | Hidden},
    // The free-coins video button beside the card, shown while a video is loaded.
    {Node,   "AdBtnParent",  "",             Top,     {430, -850},  {140, 140}},

    // The answer: a soft plate, then the slots.
    {Node,   "vPanleTrans",  "",             Bottom,  {0, 860},     {1040, 280}},
    {Image,  "AnswerPlate",  "vPanleTrans",  Center,  {0, 0},       {1040, 270},  File("UI/panel"),                  AnswerGlass, {},               {},                  0,    Sliced},
    {Node,   "valueTrans",   "",             Bottom,  {0, 860},     {1000, 260}},

    // The boosts: the tip, reveal a letter, remove the decoys and skip, each with its price tag.
    {Node,   "BtnsTrans",    "",             Bottom,  {0, 640},     {1000, 200}},
    {Button, "tipbtn",       "BtnsTrans",    Center,  {-300, 0},    {150, 150},   Round(Icon::Tip, Face::Tip),       None,        {},               {},                  0,    0,             {},              kBoostTag},
    {Button, "searchbtn",    "BtnsTrans",    Center,  {-100, 0},    {150, 150},   Round(Icon::Reveal, Face::Reveal), None,        {},               {},                  0,    0,             {},              kBoostTag},
    {Button, "deletebtn",    "BtnsTrans",    Center,  {100, 0},     {150, 150},   Round(Icon::Remove, Face::Danger), None,        {},               {},                  0,    0,             {},              kBoostTag},
    {Button, "passbtn",      "BtnsTrans",    Center,  {300, 0},     {150, 150},   Round(Icon::Skip, Face::Skip),     None,        {},               {},                  0,    0,             {},              kBoostTag},
    // "Not enough coins" over the boosts, for a moment before the shop opens.
    {Node,   "NoCoins",      "BtnsTrans",    Center,  {0, 150},     {560, 96},    {},                                None,        {},               {},                  0,    Hidden},
    {Image,  "back",         "BtnsTrans/NoCoins", Stretch, {},      {},           File("UI/toast_card2"),            None,        {},               {},                  0,    Sliced},
    {Label,  "hintText",     "BtnsTrans/NoCoins", Center, {0, 2},   {530, 84},    {},                                OnColour,    "NotEnoughCoins", "Not enough coins",  40,   0,             {CoolShade, 3}},

    // The keyboard on its plate.
    {Node,   "KeysTrans",    "",             Bottom,  {0, 330},     {1000, 480}},
    {Image,  "KeyPlate",     "KeysTrans",    Center,  {0, 0},       {1010, 500},  File("UI/panel"),                  KeysGlass,   {},               {},                  0,    Sliced},

    // The solved banner over the card; the win burst comes from its centre.
    {Node,   "BravoHome",    "",             Top,     {0, -560},    {10, 10}},
    {Node,   "bravo",        "BravoHome",    Center,  {0, 0},       {760, 400},   {},                                None,        {},               {},                  0,    Hidden},
    {Image,  "glow",         "BravoHome/bravo", Center, {0, 0},     {620, 620},   Drawn(Picture::BannerPart, 0)},
    {Image,  "ribbon",       "BravoHome/bravo", Center, {0, 0},     {760, 200},   Drawn(Picture::BannerPart, 1)},
    {Image,  "stars",        "BravoHome/bravo", Center, {0, 130},   {420, 160},   Drawn(Picture::BannerPart, 2)},
    {Label,  "text",         "BravoHome/bravo/ribbon", Center, {0, 10}, {600, 120}, {},                              OnColour,    {},               "WELL DONE!",        72,   0,             {BannerShade, 4}},
    {Node,   "salute",       "BravoHome",    Center,  {0, 0},       {10, 10}},

    // The time-up banner.
    {Node,   "failText",     "",             Center,  {0, 325},     {760, 200}},
    {Image,  "textImg",      "failText",     Center,  {0, 0},       {760, 200},   Drawn(Picture::TitleRibbon, 2)},
    {Label,  "Label",        "failText",     Center,  {0, 14},      {620, 110},   {},                                OnColour,    "TriviaTimeUp",   "Time's up!",        70,   0,             {WarmShade, 4}},

    // Test-build tools.
    {Node,   "fuzhu",        "",             Top,     {-400, -330}, {240, 120},   {},                                None,        {},               {},                  0,    Hidden},
    {Button, "Cheat",        "fuzhu",        Center,  {0, 0},       {220, 90},    PillFace(Pill::Tool)},
    {Label,  "Label",        "fuzhu/Cheat",  Center,  {0, 6},       {220, 90},    {},                                OnColour,    {},               "Solve",             58,   0,             {ButtonShade, 3}},
};

constexpr Row kOverPanels[] = {
    {Node, "HighSorting", "", Stretch},
};

// clang-format on

}  // namespace

const Tables& DailyGame() {
    static const Tables tables{.screen = kScreen, .overPanels = kOverPanels};
    return tables;
}

std::vector<std::pair<const char*, layout::Table>> All() {
    return {{"Screen", DailyGame().screen}, {"OverPanels", DailyGame().overPanels}};
}

}  // namespace emblemix::dailygamelayout
