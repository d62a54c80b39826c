/*
 * Describes the quiz's screen and end panel as constant tables of rows, one row per node, with its
 * place, size, art, colour and text. A row names its parent by path and stands after it, so the
 * nodes can be created from top to bottom. Trivia() groups the tables for the scene code, which
 * builds them and then finds nodes by path to attach behaviours. Node names are therefore shared
 * with that code and must change in both places. Rows flagged Hidden are nodes that start out of
 * sight, such as the answer marks and the video buttons, which the behaviours switch on when
 * needed.
 */
#include "game/trivia/TriviaLayouts.h"

#include "game/ui/LayoutRows.h"

namespace emblemix::trivialayout {

namespace {

using namespace layout::rows;

// clang-format off

constexpr Row kScreen[] = {
//   kind    name            parent        anchor   at            size          art                               colour    key             text                  font  flags   outline
    {Image,  "Background",   "",           Stretch, {},           {},           {},                               Night},
    {Button, "HomeBtn",      "",           Top,     {-420, -110}, {130, 130},   Round(Icon::Home, Face::Home)},
    {Node,   "CoinSlot",     "",           Top,     {0, -100},    {400, 120}},
    {Node,   "clockTime",    "",           Top,     {400, -110},  {200, 130}},
    {Label,  "text",         "clockTime",  Center,  {0, 0},       {200, 130},   {},                               OnColour, {},             "60",                 84},
    {Label,  "questionJindu", "",          Top,     {0, -250},    {400, 90},    {},                               Highlight, {},            "1 / 3",              60},
    {Image,  "QuestionCard", "",           Center,  {0, 380},     {940, 560},   File("UI/gift_card")},
    {Label,  "QuestionText", "QuestionCard", Center, {0, 0},      {860, 480},   {},                               Ink,      {},             "",                   54,   Plain},
    {Image,  "Picture",      "QuestionCard", Center, {0, 0},      {400, 400},   File("UI/star"),                  None,     {},             {},                   0,    Hidden | KeepAspect},
    {Button, "Option0",      "",           Center,  {0, -40},     {860, 160},   PillFace(Pill::Tool)},
    {Label,  "Label",        "Option0",    Center,  {0, 6},       {800, 140},   {},                               OnColour, {},             "",                   50,   0,      {ButtonShade, 3}},
    {Image,  "hintMark",     "Option0",    Center,  {380, 0},     {70, 70},     File("UI/check"),                 None,     {},             {},                   0,    Hidden | KeepAspect},
    {Image,  "rightMark",    "Option0",    Center,  {-370, 0},    {80, 80},     File("UI/mark_right"),            None,     {},             {},                   0,    Hidden | KeepAspect},
    {Image,  "wrongMark",    "Option0",    Center,  {-370, 0},    {80, 80},     File("UI/mark_wrong"),            None,     {},             {},                   0,    Hidden | KeepAspect},
    {Button, "Option1",      "",           Center,  {0, -250},    {860, 160},   PillFace(Pill::Tool)},
    {Label,  "Label",        "Option1",    Center,  {0, 6},       {800, 140},   {},                               OnColour, {},             "",                   50,   0,      {ButtonShade, 3}},
    {Image,  "hintMark",     "Option1",    Center,  {380, 0},     {70, 70},     File("UI/check"),                 None,     {},             {},                   0,    Hidden | KeepAspect},
    {Image,  "rightMark",    "Option1",    Center,  {-370, 0},    {80, 80},     File("UI/mark_right"),            None,     {},             {},                   0,    Hidden | KeepAspect},
    {Image,  "wrongMark",    "Option1",    Center,  {-370, 0},    {80, 80},     File("UI/mark_wrong"),            None,     {},             {},                   0,    Hidden | KeepAspect},
    {Button, "Option2",      "",           Center,  {0, -460},    {860, 160},   PillFace(Pill::Tool)},
    {Label,  "Label",        "Option2",    Center,  {0, 6},       {800, 140},   {},                               OnColour, {},             "",                   50,   0,      {ButtonShade, 3}},
    {Image,  "hintMark",     "Option2",    Center,  {380, 0},     {70, 70},     File("UI/check"),                 None,     {},             {},                   0,    Hidden | KeepAspect},
    {Image,  "rightMark",    "Option2",    Center,  {-370, 0},    {80, 80},     File("UI/mark_right"),            None,     {},             {},                   0,    Hidden | KeepAspect},
    {Image,  "wrongMark",    "Option2",    Center,  {-370, 0},    {80, 80},     File("UI/mark_wrong"),            None,     {},             {},                   0,    Hidden | KeepAspect},
    {Node,   "failText",     "",           Center,  {0, 325},     {760, 200}},
    {Image,  "textImg",      "failText",   Center,  {0, 0},       {760, 200},   Drawn(Picture::TitleRibbon, 2)},
    {Label,  "Label",        "failText",   Center,  {0, 14},      {620, 110},   {},                               OnColour, "TriviaTimeUp", "Time's up!",         70,   0,      {WarmShade, 4}},
};

// A table of its own because the scene adds it after the panel manager, while the rest of the
// screen comes before. Its single node has no art and stretches over its parent; the coin panel is
// given it when it is created. Moving the row into the screen table would create it ahead of the
// panels and change that order.
constexpr Row kOverPanels[] = {
    {Node, "HighSorting", "", Stretch},
};

// There are two nodes named collect: "collect" on the panel itself and "adGroup/collect" beside
// the video button, and only the path tells them apart. The single button and adGroup share the
// position {0, -320}, so just one of them may show at a time; adGroup starts hidden and
// EndPanel::OnEnable chooses. Inside the group the buttons are 380 wide at -200 and 200, so they
// cover -390 to -10 and 10 to 390, with a gap of 20 and within the group's 800. The praise and the
// "0" coins are placeholders that SetPoint replaces.
constexpr Row kEndPanel[] = {
//   kind    name            parent        anchor  at            size         art                              colour    key              text                 font  flags   outline
    {Image,  "ribbon",       "",           Center, {0, 470},     {680, 190},  Drawn(Picture::TitleRibbon, 0)},
    {Label,  "title_text",   "ribbon",     Center, {0, 14},      {560, 110},  {},                              OnColour, "TriviaTitle",   "Daily Challenge",   58,   0,      {WarmShade, 4}},
    {Image,  "star0",        "",           Center, {-230, 200},  {190, 190},  File("UI/star")},
    {Image,  "star1",        "",           Center, {0, 250},     {210, 210},  File("UI/star")},
    {Image,  "star2",        "",           Center, {230, 200},   {190, 190},  File("UI/star")},
    {Label,  "centerSqur",   "",           Center, {0, 20},      {760, 90},   {},                              Ink,      "TriviaWellDone", "Well done!",      54},
    {Node,   "rewardLine",   "",           Center, {0, -110},    {400, 110}},
    {Image,  "coin",         "rewardLine", Center, {-80, 0},     {96, 96},    File("UI/coin_0")},
    {Label,  "rewardText",   "rewardLine", Center, {50, 0},      {180, 110},  {},                              Gold,     {},              "0",                 80},
    {Button, "collect",      "",           Center, {0, -320},    {440, 130},  PillFace(Pill::Go)},
    {Label,  "Label",        "collect",    Center, {0, 6},       {400, 110},  {},                              OnColour, "SignCollect",   "Collect",           48,   0,      {ButtonShade, 3}},
    {Node,   "adGroup",      "",           Center, {0, -320},    {800, 130},  {},                              None,     {},              {},                  0,    Hidden},
    {Button, "adbtn",        "adGroup",    Center, {-200, 0},    {380, 130},  PillFace(Pill::Reward)},
    {Image,  "icon",         "adGroup/adbtn", Center, {-120, 0}, {84, 84},    Round(Icon::Video, Face::Video)},
    {Label,  "Label",        "adGroup/adbtn", Center, {40, 6},   {220, 110},  {},                              OnColour, {},              "+15",               48,   0,      {ButtonShade, 3}},
    {Button, "collect",      "adGroup",    Center, {200, 0},     {380, 130},  PillFace(Pill::Go)},
    {Label,  "Label",        "adGroup/collect", Center, {0, 6},  {340, 110},  {},                              OnColour, "SignCollect",   "Collect",           48,   0,      {ButtonShade, 3}},
};

// clang-format on

}  // namespace

// The way in for the scene code: `screen` is built first, `endPanel` goes to the panel builder and
// `overPanels` follows. The three option blocks in the screen table repeat the same child names,
// so code can reach them as "Option" plus a number and a child path. They stand 210 apart and are
// 160 high, which leaves 50 between them; a taller button needs new positions for the others.
const Tables& Trivia() {
    // A local static is built on the first call and kept until the program ends, so callers may
    // hold on to the reference. The named fields must stay in the order in which Tables declares
    // them, as C++ requires for this form. Only the end panel carries a name and a size, 880 by
    // 1120, as it is built as a panel of its own; the other two are plain rows added to the
    // canvas.
    static const Tables tables{
        .screen = kScreen,
        .overPanels = kOverPanels,
        .endPanel = {"EndPanel", {880, 1120}, {}, kEndPanel},
    };
    return tables;
}

// Lists every table of the quiz with a label, for code that goes through them all without knowing
// their names. The end panel gives only its rows here, without its name and size, so that the
// three entries have the same type. A table added to Trivia() does not appear by itself and needs
// an entry here as well. The vector is made anew at each call, and the labels are string literals,
// so they stay valid after it is gone.
std::vector<std::pair<const char*, layout::Table>> All() {
    return {{"Screen", Trivia().screen}, {"OverPanels", Trivia().overPanels}, {"EndPanel", Trivia().endPanel.rows}};
}

}  // namespace emblemix::trivialayout
