/*
 * Holds the constant row tables from which the mission panel, a mission row, two toasts and the
 * opening button are built, and hands them out through one shared struct. A row with an empty
 * parent hangs from whatever root the table is built under, so the single mission-row table can be
 * mounted at six item nodes and keep the same short names. Other rows name an earlier row as
 * parent and are placed relative to it. The panel code finds the built objects by paths such as
 * "track/slider" and "Boxes/box_1", so a renamed or re-parented entry must be changed there too.
 */
#include "game/missions/MissionLayouts.h"

#include "game/ui/LayoutRows.h"

namespace emblemix::missionlayout {

namespace {

using namespace layout::rows;

// clang-format off

constexpr Row kMissionItem[] = {
//   kind    name           parent      anchor  at            size         art                         colour    key          text          font  flags
    {Image,  "card",        "",         Center, {0, 0},       {840, 150},  File("UI/gift_card")},
    {Image,  "icon",        "",         Center, {-350, 0},    {96, 96},    File("UI/mission_tier_1")},
    {Label,  "mission_name", "",        Center, {-80, 34},    {440, 56},   {},                         Ink,      {},          "",           36},
    {Image,  "track",       "",         Center, {-110, -26},  {340, 30},   File("UI/bar_track"),       None,     {},          {},           0,    Sliced},
    {Image,  "slider",      "track",    Center, {0, 0},       {332, 22},   File("UI/bar_fill"),        None,     {},          {},           0,    FillLeft},
    {Label,  "progress",    "",         Center, {140, -26},   {150, 40},   {},                         Ink,      {},          "0 / 1",      26},
    {Label,  "reward",      "",         Center, {195, 34},    {110, 50},   {},                         Gold,     {},          "+0",         34},
    {Button, "button",      "",         Center, {315, 0},     {170, 100},  PillFace(Pill::Caution)},
    {Label,  "go",          "button",   Center, {0, 4},       {160, 90},   {},                         OnColour, "MissionGo", "Go",         38,   0,      {ButtonShade, 3}},
    {Image,  "gou",         "button",   Center, {0, 0},       {70, 70},    File("UI/mission_check"),   None,     {},          {},           0,    Hidden},
    {Image,  "gou_grey",    "button",   Center, {0, 0},       {70, 70},    File("UI/mission_check"),   SoftInk,  {},          {},           0,    Hidden},
};

// The box positions follow from the bar: it is 780 wide and centred, so it starts at x = -390, and
// a box for p points stands at -390 + 7.8 * p. That gives -156 for 30, 156 for 70 and 390 for 100;
// new thresholds need new positions and new label texts. A bonus box shares the place of its
// activity box and starts hidden, so that one can stand in for the other. Mission rows are 150
// high at a pitch of 166, which leaves gaps of 16 and makes six rows fit the 1000-high list.
constexpr Row kMissionPanel[] = {
//   kind    name           parent      anchor  at            size         art                              colour    key               text               font  flags  outline
    {Image,  "title",       "",         Center, {0, 700},     {640, 180},  Drawn(Picture::TitleRibbon, 1)},
    {Label,  "title_text",  "title",    Center, {0, 14},      {520, 110},  {},                              OnColour, "MissionsTitle",  "Daily missions",  60,   0,     {CoolShade, 4}},
    {Button, "Close",       "",         Center, {400, 680},   {110, 110},  Round(Icon::Close, Face::Danger)},
    // The activity bar: points collected today, with the three boxes at 30, 70 and 100.
    {Label,  "ActivityLabel", "",       Center, {-240, 560},  {360, 50},   {},                              SoftInk,  "MissionActivity", "Activity",       34},
    {Label,  "ActivityCount", "",       Center, {240, 560},   {360, 50},   {},                              Gold,     {},               "0 / 100",         34},
    {Image,  "bar",         "",         Center, {0, 490},     {780, 44},   File("UI/bar_track"),            None,     {},               {},                0,    Sliced},
    {Image,  "Activity_slider", "bar",  Center, {0, 0},       {770, 34},   File("UI/bar_fill"),             None,     {},               {},                0,    FillLeft},
    {Node,   "Boxes",       "",         Center, {0, 390},     {780, 140}},
    {Button, "box_1",       "Boxes",    Center, {-156, 0},    {120, 120},  File("UI/box_1"),                None,     {},               {},                0,    NoTint},
    {Label,  "label_1",     "Boxes",    Center, {-156, -72},  {140, 40},   {},                              SoftInk,  {},               "30",              30},
    {Button, "adbox_1",     "Boxes",    Center, {-156, 0},    {120, 120},  File("UI/tv_ready_0"),           None,     {},               {},                0,    Hidden | NoTint},
    {Button, "box_2",       "Boxes",    Center, {156, 0},     {120, 120},  File("UI/box_2"),                None,     {},               {},                0,    NoTint},
    {Label,  "label_2",     "Boxes",    Center, {156, -72},   {140, 40},   {},                              SoftInk,  {},               "70",              30},
    {Button, "adbox_2",     "Boxes",    Center, {156, 0},     {120, 120},  File("UI/tv_ready_0"),           None,     {},               {},                0,    Hidden | NoTint},
    {Button, "box_3",       "Boxes",    Center, {390, 0},     {120, 120},  File("UI/box_3"),                None,     {},               {},                0,    NoTint},
    {Label,  "label_3",     "Boxes",    Center, {390, -72},   {140, 40},   {},                              SoftInk,  {},               "100",             30},
    {Button, "adbox_3",     "Boxes",    Center, {390, 0},     {120, 120},  File("UI/tv_ready_0"),           None,     {},               {},                0,    Hidden | NoTint},
    // The rows of today's missions.
    {Node,   "MissionItems", "",        Center, {0, -200},    {840, 1000}},
    {Node,   "item_0",      "MissionItems", Center, {0, 415},  {840, 150}},
    {Node,   "item_1",      "MissionItems", Center, {0, 249},  {840, 150}},
    {Node,   "item_2",      "MissionItems", Center, {0, 83},   {840, 150}},
    {Node,   "item_3",      "MissionItems", Center, {0, -83},  {840, 150}},
    {Node,   "item_4",      "MissionItems", Center, {0, -249}, {840, 150}},
    {Node,   "item_5",      "MissionItems", Center, {0, -415}, {840, 150}},
};

// The toast hangs from its root (placed at the top edge of the canvas).
constexpr Row kToast[] = {
    {Node,   "bg",          "",         Center, {0, -110},    {900, 140}},
    {Image,  "card",        "bg",       Center, {0, 0},       {900, 140},  File("UI/toast_card"),           None,     {},               {},                0,    Sliced},
    {Image,  "badge",       "bg",       Center, {-370, 0},    {100, 100},  File("UI/mission_tier_1")},
    {Label,  "text",        "bg",       Center, {50, 0},      {700, 110},  {},                              Ink,      {},               "",                38},
};

// Keeps the row names, places and sizes of kToast, so code that fills one toast by name can fill
// the other. The differences are the card art and the text, which is light with an outline here.
// With the root at the top edge, the card's upper side lies 110 - 70 = 40 below it.
constexpr Row kToast2[] = {
    {Node,   "bg",          "",         Center, {0, -110},    {900, 140}},
    {Image,  "card",        "bg",       Center, {0, 0},       {900, 140},  File("UI/toast_card2"),          None,     {},               {},                0,    Sliced},
    {Image,  "badge",       "bg",       Center, {-370, 0},    {100, 100},  File("UI/mission_tier_1")},
    {Label,  "text",        "bg",       Center, {50, 0},      {700, 110},  {},                              OnColour, {},               "",                38,   0,     {CoolShade, 3}},
};

// The label and the bubble are children of the button, so switching the button off takes them
// along and scaling it scales them. The bubble starts hidden and is turned on by ActivityBtn when
// something can be collected. Its centre at 48 with a half size of 20 reaches 68, just past the
// button's edge at 65.
constexpr Row kActivityBtn[] = {
    {Button, "ActivityBtn", "",            Center, {0, 0},       {130, 130},  File("UI/star")},
    {Label,  "Label",       "ActivityBtn", Center, {0, -70},     {200, 44},   {},                              OnColour, "MissionsButton", "Missions",      30,   0,     {HeaderShade, 3}},
    // Something waits to be collected.
    {Image,  "bubble",      "ActivityBtn", Center, {48, 48},     {40, 40},    File("Start/dot"),               None,     {},               {},              0,    Hidden},
};

// clang-format on

}  // namespace

// Built on the first call and shared from then on; callers get a constant reference and cannot
// alter a table for one another.
const Tables& Missions() {
    // Designated initialisers must follow the order in which Tables declares its members, so a new
    // table goes in the same place in both. The panel entry also carries its name and its size of
    // 920 by 1560, which the plain tables do not have.
    static const Tables tables{
        .missionPanel = {"MissionPanel", {920, 1560}, {}, kMissionPanel},
        .missionItem = kMissionItem,
        .toast = kToast,
        .toast2 = kToast2,
        .activityBtn = kActivityBtn,
    };
    // The static outlives the call, so callers may keep this reference.
    return tables;
}

// The list is written out by hand: a table added to Tables is not covered by the sweep until it
// gets an entry here. The panel contributes just its rows, without its size.
std::vector<std::pair<const char*, Table>> All() {
    return {{"MissionPanel", Missions().missionPanel.rows},
            {"MissionItem", Missions().missionItem},
            {"Toast", Missions().toast},
            {"Toast2", Missions().toast2},
            {"ActivityBtn", Missions().activityBtn}};
}

}  // namespace emblemix::missionlayout
