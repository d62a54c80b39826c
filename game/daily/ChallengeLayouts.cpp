/*
 * Describes the daily challenge's screens as constant row tables: the panel, one calendar cell,
 * the start button's dot and the locked button's hint. A row names its parent by the path from the
 * table's root, because short names such as "Label" and "a" repeat, and each parent is listed
 * before its children. Challenge() gathers the tables for building the screens, and All() lists
 * the same ones under names. Rows sharing one spot, such as startBtn and retryBtn or box0 and
 * adbox0, are alternatives: one starts Hidden, and code that shows it has to hide the other or
 * they overlap.
 */
#include "game/daily/ChallengeLayouts.h"

#include "game/ui/LayoutRows.h"

namespace emblemix::challengelayout {

namespace {

using namespace layout::rows;

// clang-format off

// One calendar cell: its background, the day's number and the four star marks (0 to 3 stars,
// exactly one shown for a day with a record).
constexpr Row kDayItem[] = {
//   kind    name          parent        anchor   at           size        art                   colour   key  text  font  flags
    {Button, "typeImage",  "",           Stretch, {},          {},         File("UI/day_card"),  None,    {},  {},   0,    NoTint},
    {Label,  "dateNum",    "",           Center,  {0, 16},     {110, 56},  {},                   SoftInk, {},  "1",  40},
    {Node,   "star_parent", "",          Center,  {0, -28},    {110, 32}},
    {Image,  "star0",      "star_parent", Center, {0, 0},      {28, 28},   File("UI/star_grey"), None,    {},  {},   0,    Hidden},
    {Node,   "star1",      "star_parent", Center, {0, 0},      {110, 32},  {},                   None,    {},  {},   0,    Hidden},
    {Image,  "a",          "star_parent/star1", Center, {0, 0},   {28, 28}, File("UI/star")},
    {Node,   "star2",      "star_parent", Center, {0, 0},      {110, 32},  {},                   None,    {},  {},   0,    Hidden},
    {Image,  "a",          "star_parent/star2", Center, {-15, 0}, {28, 28}, File("UI/star")},
    {Image,  "b",          "star_parent/star2", Center, {15, 0},  {28, 28}, File("UI/star")},
    {Node,   "star3",      "star_parent", Center, {0, 0},      {110, 32},  {},                   None,    {},  {},   0,    Hidden},
    {Image,  "a",          "star_parent/star3", Center, {-30, 0}, {28, 28}, File("UI/star")},
    {Image,  "b",          "star_parent/star3", Center, {0, 0},   {28, 28}, File("UI/star")},
    {Image,  "c",          "star_parent/star3", Center, {30, 0},  {28, 28}, File("UI/star")},
};

// The weekday initials over the grid, Sunday first.
constexpr Row kWeekdays[] = {
    {Label,  "d0", "", Center, {-372, 0}, {110, 50}, {}, SoftInk, "WeekdaySun", "S", 34},
    {Label,  "d1", "", Center, {-248, 0}, {110, 50}, {}, SoftInk, "WeekdayMon", "M", 34},
    {Label,  "d2", "", Center, {-124, 0}, {110, 50}, {}, SoftInk, "WeekdayTue", "T", 34},
    {Label,  "d3", "", Center, {0, 0},    {110, 50}, {}, SoftInk, "WeekdayWed", "W", 34},
    {Label,  "d4", "", Center, {124, 0},  {110, 50}, {}, SoftInk, "WeekdayThu", "T", 34},
    {Label,  "d5", "", Center, {248, 0},  {110, 50}, {}, SoftInk, "WeekdayFri", "F", 34},
    {Label,  "d6", "", Center, {372, 0},  {110, 50}, {}, SoftInk, "WeekdaySat", "S", 34},
};

// Positions are offsets from the anchor point of the parent. The bar and the boxes node share x 70
// and width 700, so each box stands where its count falls on the bar: 20 of 80 gives -350 + 700 *
// 20 / 80 = -175, and 80 gives 350, the right end. A changed count therefore means moving the box
// and its adbox as well as editing the label. The calendar's bg has y -367, half its height of
// 734, which keeps its top edge on the calendar's; making it 100 taller needs y -417, or it would
// also grow upwards.
constexpr Row kPanel[] = {
//   kind    name            parent            anchor  at            size         art                             colour    key                 text                 font  flags   outline
    {Image,  "title",        "",               Center, {0, 770},     {680, 180},  Drawn(Picture::TitleRibbon, 0)},
    {Label,  "title_text",   "title",          Center, {0, 14},      {560, 110},  {},                             OnColour, "TriviaTitle",      "Daily Challenge",   58,   0,      {WarmShade, 4}},
    {Button, "Close",        "",               Center, {420, 760},   {110, 110},  Round(Icon::Close, Face::Danger)},
    // The month shown, and the arrows to the months before it and back.
    {Button, "prevMonth",    "",               Center, {-340, 640},  {120, 96},   PillFace(Pill::Tool)},
    {Label,  "Label",        "prevMonth",      Center, {0, 4},       {120, 96},   {},                             OnColour, {},                 "<",                 56,   0,      {ButtonShade, 3}},
    {Label,  "monthText",    "",               Center, {0, 640},     {520, 90},   {},                             Ink,      {},                 "MARCH",             60},
    {Button, "nextMonth",    "",               Center, {340, 640},   {120, 96},   PillFace(Pill::Tool)},
    {Label,  "Label",        "nextMonth",      Center, {0, 4},       {120, 96},   {},                             OnColour, {},                 ">",                 56,   0,      {ButtonShade, 3}},
    // The calendar hangs from its top edge; its background grows to six rows when needed.
    {Node,   "calendar",     "",               Center, {0, 220},     {900, 734}},
    {Image,  "bg",           "calendar",       Top,    {0, -367},    {900, 734},  File("UI/panel"),               AnswerGlass, {},              {},                  0,    Sliced},
    {Node,   "weekdays",     "calendar",       Top,    {0, -60},     {880, 60},   {},                             None,     {},                 {},                  0,    0,      {},  kWeekdays},
    {Node,   "trans_parent", "calendar",       Top,    {0, 0},       {900, 10}},
    // The month's stars: the count, the bar to 80 and the four month boxes along it.
    {Image,  "totalStar",    "",               Center, {-400, -230}, {72, 72},    File("UI/star")},
    {Label,  "monthlyTotal", "",               Center, {-326, -230}, {90, 64},    {},                             Gold,     {},                 "0",                 46},
    {Image,  "bar",          "",               Center, {70, -230},   {700, 40},   File("UI/bar_track"),           None,     {},                 {},                  0,    Sliced},
    {Image,  "progressImg",  "bar",            Center, {0, 0},       {690, 30},   File("UI/bar_fill"),            None,     {},                 {},                  0,    FillLeft},
    {Node,   "boxes",        "",               Center, {70, -340},   {700, 160}},
    {Button, "box0",         "boxes",          Center, {-175, 0},    {120, 120},  File("UI/box_1"),               None,     {},                 {},                  0,    NoTint},
    {Label,  "condition",    "boxes/box0",     Center, {0, -80},     {140, 44},   {},                             SoftInk,  {},                 "20",                32},
    {Button, "adbox0",       "boxes",          Center, {-175, 0},    {120, 120},  File("UI/tv_ready_0"),          None,     {},                 {},                  0,    Hidden | NoTint},
    {Label,  "Label",        "boxes/adbox0",   Center, {0, -80},     {160, 44},   {},                             Gold,     {},                 "+20",               32},
    {Button, "box1",         "boxes",          Center, {0, 0},       {120, 120},  File("UI/box_1"),               None,     {},                 {},                  0,    NoTint},
    {Label,  "condition",    "boxes/box1",     Center, {0, -80},     {140, 44},   {},                             SoftInk,  {},                 "40",                32},
    {Button, "adbox1",       "boxes",          Center, {0, 0},       {120, 120},  File("UI/tv_ready_0"),          None,     {},                 {},                  0,    Hidden | NoTint},
    {Label,  "Label",        "boxes/adbox1",   Center, {0, -80},     {160, 44},   {},                             Gold,     {},                 "+40",               32},
    {Button, "box2",         "boxes",          Center, {175, 0},     {120, 120},  File("UI/box_2"),               None,     {},                 {},                  0,    NoTint},
    {Label,  "condition",    "boxes/box2",     Center, {0, -80},     {140, 44},   {},                             SoftInk,  {},                 "60",                32},
    {Button, "adbox2",       "boxes",          Center, {175, 0},     {120, 120},  File("UI/tv_ready_0"),          None,     {},                 {},                  0,    Hidden | NoTint},
    {Label,  "Label",        "boxes/adbox2",   Center, {0, -80},     {160, 44},   {},                             Gold,     {},                 "+60",               32},
    {Button, "box3",         "boxes",          Center, {350, 0},     {120, 120},  File("UI/box_3"),               None,     {},                 {},                  0,    NoTint},
    {Label,  "condition",    "boxes/box3",     Center, {0, -80},     {140, 44},   {},                             SoftInk,  {},                 "80",                32},
    {Button, "adbox3",       "boxes",          Center, {350, 0},     {120, 120},  File("UI/tv_ready_0"),          None,     {},                 {},                  0,    Hidden | NoTint},
    {Label,  "Label",        "boxes/adbox3",   Center, {0, -80},     {160, 44},   {},                             Gold,     {},                 "+80",               32},
    // The quiz (free for today's first play, else a paid replay) and the word game beside it.
    {Node,   "quiz",         "",               Center, {-225, -560}, {420, 200}},
    {Label,  "Label",        "quiz",           Center, {0, 90},      {420, 50},   {},                             SoftInk,  "ChallengeQuiz",    "Quiz",              36},
    {Button, "startBtn",     "quiz",           Center, {0, 0},       {400, 130},  PillFace(Pill::Go)},
    {Label,  "Label",        "quiz/startBtn",  Center, {0, 6},       {380, 110},  {},                             OnColour, "ChallengeFree",    "Play free",         48,   0,      {ButtonShade, 3}},
    {Button, "retryBtn",     "quiz",           Center, {0, 0},       {400, 130},  PillFace(Pill::Reward),         None,     {},                 {},                  0,    Hidden},
    {Label,  "Label",        "quiz/retryBtn",  Center, {-40, 6},     {260, 110},  {},                             OnColour, "ChallengeReplay",  "Replay",            46,   0,      {ButtonShade, 3}},
    {Image,  "coin",         "quiz/retryBtn",  Center, {110, 0},     {60, 60},    File("UI/coin_0"),              None,     {},                 {},                  0,    KeepAspect},
    {Label,  "price",        "quiz/retryBtn",  Center, {160, 4},     {70, 60},    {},                             OnColour, {},                 "20",                40,   0,      {ButtonShade, 3}},
    {Node,   "game",         "",               Center, {225, -560},  {420, 200}},
    {Label,  "Label",        "game",           Center, {0, 90},      {420, 50},   {},                             SoftInk,  "ChallengeWordGame", "Word game",        36},
    {Button, "gameStartBtn", "game",           Center, {0, 0},       {400, 130},  PillFace(Pill::Go)},
    {Label,  "Label",        "game/gameStartBtn", Center, {0, 6},    {380, 110},  {},                             OnColour, "ChallengeFree",    "Play free",         48,   0,      {ButtonShade, 3}},
    {Button, "gameRetryBtn", "game",           Center, {0, 0},       {400, 130},  PillFace(Pill::Reward),         None,     {},                 {},                  0,    Hidden},
    {Label,  "Label",        "game/gameRetryBtn", Center, {-40, 6},  {260, 110},  {},                             OnColour, "ChallengeReplay",  "Replay",            46,   0,      {ButtonShade, 3}},
    {Image,  "coin",         "game/gameRetryBtn", Center, {110, 0},  {60, 60},    File("UI/coin_0"),              None,     {},                 {},                  0,    KeepAspect},
    {Label,  "price",        "game/gameRetryBtn", Center, {160, 4},  {70, 60},    {},                             OnColour, {},                 "20",                40,   0,      {ButtonShade, 3}},
    {Label,  "rule",         "",               Center, {0, -700},    {900, 60},   {},                             SoftInk,  "ChallengeRule",    "Today's first play is free. Other days cost 20 coins.", 30, Plain},
    // Test builds only: one more star for the month.
    {Button, "test",         "",               Center, {0, -790},    {300, 80},   PillFace(Pill::Tool),           None,     {},                 {},                  0,    Hidden},
    {Label,  "Label",        "test",           Center, {0, 4},       {280, 70},   {},                             OnColour, {},                 "+1 star",           34,   0,      {ButtonShade, 3}},
};

// Holds only the dot; the button's own face is not part of this table. The dot starts Hidden
// because whether it is due is not known when the scene is built: ChallengeBtn::Start waits 0.05 s
// before SetHotPoint decides, and that also asks for the player's level to have reached
// limitLevel. Until then nothing flashes up on a locked button. Measured from the button's centre,
// the dot covers 38 to 82 on both axes (60 plus or minus half of 44), so it sits towards the upper
// right corner; a button of another size needs another offset.
constexpr Row kButton[] = {
    {Image,  "hotPoint",     "",               Center, {60, 60},     {44, 44},    File("Start/dot"),              None,     {},                 {},                  0,    Hidden},
};

// The pop-up of a locked button: a dark rounded note over the menu.
constexpr Row kHint[] = {
    {Node,   "hintObj",      "",               Center, {-200, -80},  {520, 96},  {},                             None,     {},                 {},                  0,    Hidden},
    {Image,  "back",         "hintObj",        Stretch, {},          {},          File("UI/toast_card2"),         None,     {},                 {},                  0,    Sliced},
    {Label,  "hintText",     "hintObj",        Center, {0, 2},       {490, 84},   {},                             OnColour, "UnlockAfterLevel15", "Unlocks after level 15", 36, 0,   {CoolShade, 3}},
};

// clang-format on

}  // namespace

// Builds the set on the first call and hands out the same object afterwards, so callers may keep
// the reference for the rest of the run. The row arrays are constants at namespace scope and live
// just as long. The initialisers have to follow the order in which Tables declares its fields,
// since C++ rejects designated ones out of order. The panel measures 1000 by 1740, so its rows
// have to stay within 500 sideways and 870 up or down of its centre: the title's top edge is at
// 770 + 90 = 860, and the test button's bottom edge at -790 - 40 = -830.
const Tables& Challenge() {
    static const Tables tables{
        .panel = {"DailyChallenge", {1000, 1740}, {}, kPanel},
        .dayItem = kDayItem,
        .button = kButton,
        .hint = kHint,
    };
    // The hint's key and English text also stand in ChallengeBtn::OnClick, which sets them again
    // before it shows the note, so the two places have to change together. The 15 is part of that
    // text and does not follow kUnlockLevel.
    return tables;
}

// Pairs each table with a name, for code that walks over all the layouts instead of building one.
// The list is written by hand, so a table added to Tables shows up here only once it gets its own
// line. For the panel just the rows are passed on, without its size of 1000 by 1740. The weekday
// initials have no entry of their own, because they hang from the panel's "weekdays" row, and a
// walk has to go down into that row to reach them. Each call makes a new vector, while the names
// are literals that outlive it.
std::vector<std::pair<const char*, layout::Table>> All() {
    return {{"DailyChallenge", Challenge().panel.rows},
            {"CalendarDay", Challenge().dayItem},
            {"ChallengeBtn", Challenge().button},
            {"ChallengeHint", Challenge().hint}};
}

}  // namespace emblemix::challengelayout
