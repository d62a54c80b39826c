/*
 * Lays out the weekly sign-in as constant data: one table for the whole panel and a smaller one
 * for a single day. The panel's table holds only empty nodes for the seven days;
 * DailyPanel::Create adds the day table under each of them and then finds the parts by path, such
 * as "days/day3/coin". A row's name and parent are therefore lookup keys as well as layout, and
 * renaming one here means changing the matching path there.
 */
#include "game/daily/DailyLayouts.h"

#include "game/ui/LayoutRows.h"

namespace emblemix::dailylayout {

namespace {

using namespace layout::rows;

// clang-format off

// One day of the week: the card, its name (or "Today"), the coin and its count, the check mark.
constexpr Row kDayItem[] = {
//   kind    name           parent  anchor   at          size         art                 colour   key          text     font  flags
    {Image,  "bg",          "",     Stretch, {},         {},          File("UI/day_card")},
    {Label,  "dayText",     "",     Top,     {0, -38},   {180, 56},   {},                 SoftInk, {},          "Day 1", 36,   Filled},
    {Label,  "todayText",   "",     Top,     {0, -38},   {180, 56},   {},                 Ink,     "SignToday", "Today", 38,   Hidden},
    {Image,  "coin",        "",     Center,  {0, 0},     {96, 96},    File("UI/coin_0"),  None,    {},          {},      0,    KeepAspect},
    {Label,  "rewardCount", "",     Bottom,  {0, 40},    {180, 60},   {},                 Gold,    {},          "x25",   44},
    {Image,  "gou",         "",     Center,  {0, -10},   {110, 110},  File("UI/check"),   None,    {},          {},      0,    Hidden | KeepAspect},
};

// The day nodes stand 220 apart and are 200 wide, which leaves gaps of 20. The second row has
// three days instead of four: day7, centred at 220 and 420 wide, spans 10 to 430, exactly the two
// right-hand columns. Its card widens from the same day table because "bg" stretches to its
// parent. The green button starts hidden because it overlaps the other two buttons;
// DailyPanel::Show switches between the pair and the single button.
constexpr Row kDailyPanel[] = {
//   kind    name            parent          anchor  at            size         art                             colour    key               text              font  flags   outline
    {Image,  "title",        "",             Center, {0, 560},     {680, 190},  Drawn(Picture::TitleRibbon, 0)},
    {Label,  "title_text",   "title",        Center, {0, 14},      {560, 110},  {},                             OnColour, "DailyRewardTitle", "Daily Reward", 62,  0,      {WarmShade, 4}},
    {Label,  "subtitle",     "",             Center, {0, 400},     {820, 80},   {},                             SoftInk,  "SignSubtitle",   "Come back every day for more coins!", 34, Plain},
    {Node,   "days",         "",             Center, {0, 70},      {880, 560}},
    {Node,   "day1",         "days",         Center, {-330, 140},  {200, 250}},
    {Node,   "day2",         "days",         Center, {-110, 140},  {200, 250}},
    {Node,   "day3",         "days",         Center, {110, 140},   {200, 250}},
    {Node,   "day4",         "days",         Center, {330, 140},   {200, 250}},
    {Node,   "day5",         "days",         Center, {-330, -140}, {200, 250}},
    {Node,   "day6",         "days",         Center, {-110, -140}, {200, 250}},
    {Node,   "day7",         "days",         Center, {220, -140},  {420, 250}},
    // With a video: collect doubled (the video) beside the plain collect; without: one collect.
    {Button, "doublebtn",    "",             Center, {-200, -360}, {380, 130},  PillFace(Pill::Reward)},
    {Image,  "icon",         "doublebtn",    Center, {-120, 0},    {84, 84},    Round(Icon::Video, Face::Video)},
    {Label,  "Label",        "doublebtn",    Center, {40, 6},      {220, 110},  {},                             OnColour, {},               "× 2",            52,   0,      {ButtonShade, 3}},
    {Button, "signbtn_red",  "",             Center, {200, -360},  {380, 130},  PillFace(Pill::Stop)},
    {Label,  "Label",        "signbtn_red",  Center, {0, 6},       {340, 110},  {},                             OnColour, "SignCollect",    "Collect",        48,   0,      {ButtonShade, 3}},
    {Button, "signbtn_green", "",            Center, {0, -360},    {440, 130},  PillFace(Pill::Go),             None,     {},               {},               0,    Hidden},
    {Label,  "Label",        "signbtn_green", Center, {0, 6},      {400, 110},  {},                             OnColour, "SignCollect",    "Collect",        48,   0,      {ButtonShade, 3}},
    {Label,  "hint",         "",             Center, {0, -490},    {880, 70},   {},                             SoftInk,  "SignHint",       "Missed a day? Your week goes on where you left it.", 28, Plain},
};

// clang-format on

}  // namespace

// The tables are built on the first call, and each later call returns the same object, so callers
// may keep the reference.
const Tables& Daily() {
    static const Tables tables{
        .dailyPanel = {"DailyPanel", {940, 1240}, {}, kDailyPanel},
        .dayItem = kDayItem,
    };
    return tables;
}

// The list is written by hand: a table added to Tables is missed by the sweep until it gets an
// entry here. The panel contributes only its rows, since its entry also carries a name and a size.
std::vector<std::pair<const char*, layout::Table>> All() {
    return {{"DailyPanel", Daily().dailyPanel.rows}, {"DayItem", Daily().dayItem}};
}

}  // namespace emblemix::dailylayout
