/*
 * Describes the reward pop-ups as data: one constexpr table of rows per screen, which a builder
 * such as the one OneTimeBonus::Create calls turns into objects. A row names its object and gives
 * its parent as a slash-separated path, an empty parent being the root, and game code uses the
 * same paths to find labels and buttons. Renaming an object here therefore means changing the
 * lookups that spell its path. Texts such as the gift counts start empty and are filled in after
 * building. Rewards hands out the tables, with names and sizes for the panels, and All lists the
 * bare rows under labels.
 */
#include "game/rewards/RewardLayouts.h"

#include "game/ui/LayoutRows.h"

namespace emblemix::rewardlayout {

namespace {

using namespace layout::rows;

// clang-format off

constexpr Row kShopPanel[] = {
//   kind    name            parent              anchor  at            size         art                              colour    key  text                          font  flags  outline
    {Image,  "title",        "",                 Center, {0, 560},     {640, 180},  Drawn(Picture::TitleRibbon, 1)},
    {Label,  "title_text",   "title",            Center, {0, 14},      {520, 110},  {},                              OnColour, {},  "Coin Shop",                  70,   0,     {CoolShade, 4}},
    {Button, "Close",        "",                 Center, {390, 540},   {110, 110},  Round(Icon::Close, Face::Danger)},
    // The balance: the coin picture and the stored count.
    {Image,  "BalanceCard",  "",                 Center, {0, 300},     {700, 230},  File("UI/gift_card")},
    {Image,  "cointrans",    "BalanceCard",      Center, {-220, 0},    {170, 170},  File("UI/coin_stack")},
    {Label,  "BalanceLabel", "BalanceCard",      Center, {90, 50},     {420, 60},   {},                              SoftInk,  {},  "Your coins",                 40},
    {Label,  "coin1",        "BalanceCard",      Center, {90, -30},    {420, 120},  {},                              Ink,      {},  "0",                          96},
    // The video offer; "unavailable" takes the button's place while no video can load at all.
    {Image,  "VideoCard",    "",                 Center, {0, -20},     {700, 330},  File("UI/gift_card")},
    {Image,  "tv",           "VideoCard",        Center, {-230, 40},   {150, 150},  File("UI/tv_ready_0")},
    {Label,  "text",         "VideoCard",        Center, {80, 80},     {440, 64},   {},                              Ink,      {},  "Watch a video",              46},
    {Node,   "reward",       "VideoCard",        Center, {80, 14},     {300, 70}},
    {Image,  "coin",         "VideoCard/reward", Center, {-70, 0},     {64, 64},    File("UI/coin_0")},
    {Label,  "amount",       "VideoCard/reward", Center, {30, 0},      {160, 70},   {},                              Gold,     {},  "",                           58},
    {Button, "button",       "VideoCard",        Center, {0, -100},    {480, 120},  PillFace(Pill::Reward)},
    {Label,  "Label",        "VideoCard/button", Center, {0, 6},       {240, 110},  {},                              OnColour, {},  "Watch",                      46,   0,     {ButtonShade, 3}},
    {Image,  "icon",         "VideoCard/button", Center, {-160, 0},    {84, 84},    Round(Icon::Video, Face::Video)},
    {Image,  "loading",      "VideoCard/button", Center, {165, 4},     {60, 60},    File("UI/loading")},
    {Label,  "unavailable",  "VideoCard",        Center, {0, -100},    {620, 110},  {},                              SoftInk,  {},  "Videos are not available yet", 38, Plain | Hidden},
    // This game sells nothing: coins come from playing. The title keeps clear of the star,
    // also where the language's line is long (it shrinks instead).
    {Node,   "EarnLine",     "",                 Center, {0, -300},    {780, 200}},
    {Image,  "star",         "EarnLine",         Center, {-350, 40},   {60, 60},    File("UI/star")},
    {Label,  "EarnTitle",    "EarnLine",         Center, {40, 40},     {640, 64},   {},                              Ink,      {},  "Coins are earned by playing", 40},
    {Label,  "EarnText",     "EarnLine",         Center, {0, -35},     {760, 100},  {},                              SoftInk,  {},  "Solve levels to fill the coin box, and watch videos for more.", 32, Plain},
    {Button, "Ok",           "",                 Center, {0, -480},    {420, 130},  PillFace(Pill::Go)},
    {Label,  "Label",        "Ok",               Center, {0, 6},       {400, 120},  {},                              OnColour, {},  "Keep playing",               48,   0,     {ButtonShade, 3}},
};

// One line of a gift card: the placing row gives the icon and the word; the count is the
// gift's own.
constexpr Row kPrizeLine[] = {
    {Image, "icon",  "", Center, {-120, 0}, {76, 76},  {}, None,    {}, {}, 0,  Given},
    {Label, "count", "", Center, {-20, 4},  {110, 70}, {}, Gold,    {}, "", 50},
    {Label, "what",  "", Center, {100, 2},  {170, 60}, {}, SoftInk, {}, {}, 32, Given | Plain},
};

// noAd_mode and Ad_mode fill the same 900 by 640 area; OneTimeBonus::ChooseLayout shows one and
// hides the other. In Ad_mode the 400 wide cards sit at x -215 and 215, covering -415 to -15 and
// 15 to 415, so 30 units stay free between them. A prize row needs its path in
// OneTimeBonus::Create, or its count stays the empty text of kPrizeLine. `face` must remain the
// first child of adbtn, because Open and ChangeBtn scale GetChild(0); Label and icon hang under
// it, so they pulse along while the button itself keeps its size.
constexpr Row kGiftPanel[] = {
//   kind    name        parent                 anchor  at            size         art                                colour    key  text                 font  flags  outline       part
    {Image,  "title",    "",                    Center, {0, 610},     {680, 190},  Drawn(Picture::TitleRibbon, 0)},
    {Label,  "title_text", "title",             Center, {0, 14},      {560, 110},  {},                                OnColour, {},  "A gift for you!",   58,   0,     {WarmShade, 4}},
    {Button, "Close",    "",                    Center, {410, 590},   {110, 110},  Round(Icon::Close, Face::Danger)},
    {Image,  "gift",     "",                    Center, {0, 330},     {380, 380},  File("UI/gift_box")},
    {Label,  "subtitle", "",                    Center, {0, 110},     {860, 100},  {},                                SoftInk,  {},  "Short of coins? Take this one-time gift!", 34, Plain},

    // Without a video: the free gift alone, large.
    {Node,   "noAd_mode", "",                   Center, {0, -260},    {900, 640}},
    {Image,  "FreeCard", "noAd_mode",           Center, {0, 70},      {560, 340},  File("UI/gift_card")},
    {Label,  "heading",  "noAd_mode/FreeCard",  Center, {0, 114},     {520, 60},   {},                                Ink,      {},  "Free gift",         42},
    {Node,   "coins",    "noAd_mode/FreeCard",  Center, {0, 20},      {360, 80},   File("UI/coin_0"),                 None,     {},  "coins",             0,    0,     {},           kPrizeLine},
    {Node,   "reveals",  "noAd_mode/FreeCard",  Center, {0, -75},     {360, 80},   Round(Icon::Reveal, Face::Reveal), None,     {},  "reveal",            0,    0,     {},           kPrizeLine},
    // The claim buttons press their face, so the face can pulse on its own.
    {Button, "ChoseA",   "noAd_mode",           Center, {0, -240},    {440, 130},  {},                                Clear},
    {Image,  "face",     "noAd_mode/ChoseA",    Center, {0, 0},       {440, 130},  PillFace(Pill::Go)},
    {Label,  "Label",    "noAd_mode/ChoseA/face", Center, {0, 6},     {400, 130},  {},                                OnColour, {},  "Claim",             48,   0,     {ButtonShade, 3}},

    // With a video: the free gift and the bigger video gift side by side.
    {Node,   "Ad_mode",  "",                    Center, {0, -260},    {900, 640}},
    {Image,  "FreeCard", "Ad_mode",             Center, {-215, 60},   {400, 460},  File("UI/gift_card")},
    {Label,  "heading",  "Ad_mode/FreeCard",    Center, {0, 174},     {360, 60},   {},                                Ink,      {},  "Free",              42},
    {Node,   "coins",    "Ad_mode/FreeCard",    Center, {0, 60},      {360, 80},   File("UI/coin_0"),                 None,     {},  "coins",             0,    0,     {},           kPrizeLine},
    {Node,   "reveals",  "Ad_mode/FreeCard",    Center, {0, -40},     {360, 80},   Round(Icon::Reveal, Face::Reveal), None,     {},  "reveal",            0,    0,     {},           kPrizeLine},
    {Image,  "VideoCard", "Ad_mode",            Center, {215, 60},    {400, 460},  File("UI/gift_card")},
    {Label,  "heading",  "Ad_mode/VideoCard",   Center, {0, 174},     {360, 60},   {},                                Ink,      {},  "Watch a video",     42},
    {Node,   "coins",    "Ad_mode/VideoCard",   Center, {0, 80},      {360, 80},   File("UI/coin_0"),                 None,     {},  "coins",             0,    0,     {},           kPrizeLine},
    {Node,   "reveals",  "Ad_mode/VideoCard",   Center, {0, -10},     {360, 80},   Round(Icon::Reveal, Face::Reveal), None,     {},  "reveals",           0,    0,     {},           kPrizeLine},
    {Node,   "removals", "Ad_mode/VideoCard",   Center, {0, -100},    {360, 80},   Round(Icon::Remove, Face::Danger), None,     {},  "remove",            0,    0,     {},           kPrizeLine},
    {Button, "ChoseA",   "Ad_mode",             Center, {-215, -260}, {340, 120},  {},                                Clear},
    {Image,  "face",     "Ad_mode/ChoseA",      Center, {0, 0},       {340, 120},  PillFace(Pill::Go)},
    {Label,  "Label",    "Ad_mode/ChoseA/face", Center, {0, 6},       {300, 120},  {},                                OnColour, {},  "Claim",             48,   0,     {ButtonShade, 3}},
    {Button, "adbtn",    "Ad_mode",             Center, {215, -260},  {340, 120},  {},                                Clear},
    {Image,  "face",     "Ad_mode/adbtn",       Center, {0, 0},       {340, 120},  PillFace(Pill::Reward)},
    {Label,  "Label",    "Ad_mode/adbtn/face",  Center, {30, 6},      {300, 120},  {},                                OnColour, {},  "Watch",             48,   0,     {ButtonShade, 3}},
    {Image,  "icon",     "Ad_mode/adbtn/face",  Center, {-114, 0},    {80, 80},    Round(Icon::Video, Face::Video)},
};

// The parts are stacked without overlap: the subtitle reaches down to 350 - 40 = 310, boxParent
// runs from 300 to -180, the reward line from -200 to -300 and the claim button from -345 to -475.
// A taller box therefore needs its neighbours moved too. The 190 high title, centred at 500,
// reaches 595, which is 15 past the panel's top edge at 1160 / 2 = 580, so the ribbon overhangs
// it. There is no Close row, so claim is the only button this table offers. The coin and its
// amount are children of reward and move with it.
constexpr Row kCoinBox[] = {
//   kind    name         parent        anchor  at            size         art                              colour    key             text               font  flags  outline
    {Image,  "title",     "",           Center, {0, 500},     {680, 190},  Drawn(Picture::TitleRibbon, 0)},
    {Label,  "title_text", "title",     Center, {0, 14},      {560, 110},  {},                              OnColour, "WelcomeTitle", "Welcome!",        62,   0,     {WarmShade, 4}},
    {Label,  "subtitle",  "",           Center, {0, 350},     {760, 80},   {},                              SoftInk,  "WelcomeText",  "A gift to start you off", 40, Plain},
    // The box is built into this place; its coins fly from here.
    {Node,   "boxParent", "",           Center, {0, 60},      {480, 480}},
    {Node,   "reward",    "",           Center, {0, -250},    {360, 100}},
    {Image,  "coin",      "reward",     Center, {-90, 0},     {86, 86},    File("UI/coin_0")},
    {Label,  "rewardtxt", "reward",     Center, {40, 0},      {200, 100},  {},                              Gold,     {},             "x50",             76},
    {Button, "claim",     "",           Center, {0, -410},    {440, 130},  PillFace(Pill::Go)},
    {Label,  "Label",     "claim",      Center, {0, 6},       {400, 120},  {},                              OnColour, "WelcomeClaim", "Claim",           54,   0,     {ButtonShade, 3}},
};

// The picture-mode ticket. With a video ready the coin and video choices stand side by side
// (panel_AD); without one the coin choice stands alone (panel_NoAD).
constexpr Row kTicketPanel[] = {
//   kind    name         parent               anchor  at            size         art                              colour    key            text                  font  flags  outline
    {Image,  "title",     "",                  Center, {0, 420},     {680, 190},  Drawn(Picture::TitleRibbon, 1)},
    {Label,  "title_text", "title",            Center, {0, 14},      {560, 110},  {},                              OnColour, "TicketTitle", "Picture mode",      58,   0,     {CoolShade, 4}},
    {Button, "Close",     "",                  Center, {380, 400},   {110, 110},  Round(Icon::Close, Face::Danger)},
    {Image,  "ticket",    "",                  Center, {0, 220},     {300, 175},  File("UI/ticket")},
    {Node,   "panel_AD",  "",                  Center, {0, -130},    {800, 560}},
    {Label,  "expText",   "panel_AD",          Center, {0, 130},     {760, 150},  {},                              SoftInk,  "TicketText",  "You have no ticket yet. Solve {0} more levels to get one.", 40, Plain},
    {Button, "coinbtn",   "panel_AD",          Center, {-190, -30},  {340, 130},  PillFace(Pill::Reward)},
    {Image,  "coin",      "panel_AD/coinbtn",  Center, {-80, 0},     {76, 76},    File("UI/coin_0")},
    {Label,  "Label",     "panel_AD/coinbtn",  Center, {30, 6},      {180, 120},  {},                              OnColour, {},            "100",               58,   0,     {ButtonShade, 3}},
    {Button, "adbtn",     "panel_AD",          Center, {190, -30},   {340, 130},  PillFace(Pill::Go)},
    {Image,  "icon",      "panel_AD/adbtn",    Center, {-110, 0},    {84, 84},    Round(Icon::Video, Face::Video)},
    {Label,  "Label",     "panel_AD/adbtn",    Center, {40, 6},      {220, 120},  {},                              OnColour, "TicketVideo", "Watch",             50,   0,     {ButtonShade, 3}},
    {Button, "gobtn",     "panel_AD",          Center, {0, -200},    {480, 120},  PillFace(Pill::Tool)},
    {Label,  "Label",     "panel_AD/gobtn",    Center, {0, 6},       {460, 110},  {},                              OnColour, "TicketGo",    "Solve levels",      48,   0,     {ButtonShade, 3}},
    {Node,   "panel_NoAD", "",                 Center, {0, -130},    {800, 560}},
    {Label,  "expText2",  "panel_NoAD",        Center, {0, 130},     {760, 150},  {},                              SoftInk,  "TicketText",  "You have no ticket yet. Solve {0} more levels to get one.", 40, Plain},
    {Button, "coinbtn",   "panel_NoAD",        Center, {0, -30},     {380, 130},  PillFace(Pill::Reward)},
    {Image,  "coin",      "panel_NoAD/coinbtn", Center, {-80, 0},    {76, 76},    File("UI/coin_0")},
    {Label,  "Label",     "panel_NoAD/coinbtn", Center, {30, 6},     {180, 120},  {},                              OnColour, {},            "100",               58,   0,     {ButtonShade, 3}},
    {Button, "gobtn",     "panel_NoAD",        Center, {0, -200},    {480, 120},  PillFace(Pill::Tool)},
    {Label,  "Label",     "panel_NoAD/gobtn",  Center, {0, 6},       {460, 110},  {},                              OnColour, "TicketGo",    "Solve levels",      48,   0,     {ButtonShade, 3}},
};

// This table brings its own root: `lunpan` stretches over the parent, and the paths of the other
// rows begin with it. t0 to t5 lie 60 degrees apart, clockwise from the top, on a circle of radius
// 270, so t1 is at x = 270 * sin 60 = 234 and y = 270 * cos 60 = 135. They are children of disc
// and turn with it, while pointer and prize hang under main and stay still. Their order and
// amounts must match lunpan::kCoins (10, 15, 20, 10, 15, 30), because lunpan::EndAngle stops the
// disc by segment index.
constexpr Row kWheel[] = {
//   kind    name       parent          anchor   at            size         art                              colour    key           text           font  flags  outline
    {Node,   "lunpan",  "",             Stretch},
    {Button, "mask",    "lunpan",       Stretch, {},           {},          {},                              Dim,      {},           {},            0,    NoTint},
    {Node,   "main",    "lunpan",       Center,  {0, 0},       {900, 1300}},
    {Label,  "title",   "lunpan/main",  Center,  {0, 590},     {700, 110},  {},                              OnColour, "WheelTitle", "Lucky wheel", 70,   0,     {CoolShade, 4}},
    {Button, "Close",   "lunpan/main",  Center,  {400, 590},   {110, 110},  Round(Icon::Close, Face::Danger)},
    {Image,  "lights",  "lunpan/main",  Center,  {0, 60},      {880, 880},  File("UI/wheel_lights_0")},
    {Image,  "disc",    "lunpan/main",  Center,  {0, 60},      {800, 800},  File("UI/wheel_disc")},
    {Label,  "t0",      "lunpan/main/disc", Center, {0, 270},   {200, 80},   {},                              OnColour, {},           "x10",         54,   0,     {ButtonShade, 4}},
    {Label,  "t1",      "lunpan/main/disc", Center, {234, 135}, {200, 80},   {},                              OnColour, {},           "x15",         54,   0,     {ButtonShade, 4}},
    {Label,  "t2",      "lunpan/main/disc", Center, {234, -135}, {200, 80},  {},                              OnColour, {},           "x20",         54,   0,     {ButtonShade, 4}},
    {Label,  "t3",      "lunpan/main/disc", Center, {0, -270},  {200, 80},   {},                              OnColour, {},           "x10",         54,   0,     {ButtonShade, 4}},
    {Label,  "t4",      "lunpan/main/disc", Center, {-234, -135}, {200, 80}, {},                              OnColour, {},           "x15",         54,   0,     {ButtonShade, 4}},
    {Label,  "t5",      "lunpan/main/disc", Center, {-234, 135}, {200, 80},  {},                              OnColour, {},           "x30",         54,   0,     {ButtonShade, 4}},
    {Image,  "pointer", "lunpan/main",  Center,  {0, 500},     {96, 120},   File("UI/wheel_pointer")},
    // What the spin paid, over the wheel's centre, shown when it stops.
    {Label,  "prize",   "lunpan/main",  Center,  {0, 60},      {420, 160},  {},                              OnColour, {},           "",            120,  Hidden, {BannerShade, 8}},
    {Button, "spin",    "lunpan/main",  Center,  {0, -480},    {440, 140},  PillFace(Pill::Reward)},
    {Label,  "Label",   "lunpan/main/spin", Center, {0, 6},    {420, 130},  {},                              OnColour, "WheelSpin",  "Spin",        60,   0,     {ButtonShade, 3}},
};

// clang-format on

}  // namespace

// Joins the rows of each panel with a name and a size, for example "OneTimeBonus" and 920 by 1280
// for kGiftPanel. The wheel has neither, as its table holds its own stretched root. The size
// matters to the rows, whose positions count from the panel's centre: half of 920 is 460, so the
// gift's Close button at x 410 with a width of 110 reaches 465, 5 units past the right edge.
// Designated initialisers must keep the order in which Tables declares its members, so a new table
// has to go in at the matching place.
const Tables& Rewards() {
    static const Tables tables{
        .shopPanel = {"ShoppingPanel", {880, 1180}, {}, kShopPanel},
        .giftPanel = {"OneTimeBonus", {920, 1280}, {}, kGiftPanel},
        .coinBox = {"CoinBox", {860, 1160}, {}, kCoinBox},
        .ticketPanel = {"TicketPanel", {860, 1000}, {}, kTicketPanel},
        .wheel = kWheel,
    };
    // The static is built on the first call, once even if several threads arrive together, and
    // lives until the program ends, so a caller may keep the reference. The tables are const and
    // shared by all callers: values that differ per opening, such as the coins shown, belong in
    // the built objects and not here.
    return tables;
}

// Gives the rows alone, without panel names or sizes, for code that goes through the tables one
// after another. The labels are separate from the panel names: kGiftPanel is "GiftPanel" here but
// "OneTimeBonus" in Rewards, and kShopPanel is "ShopPanel" here but "ShoppingPanel" there, so one
// cannot be used to look up the other. The list is written by hand, so a table added to Rewards
// stays out of it until it gets an entry here too. kPrizeLine has no entry of its own, since it is
// reached through the gift rows that name it as their part. Each call builds a new vector.
std::vector<std::pair<const char*, Table>> All() {
    return {{"ShopPanel", Rewards().shopPanel.rows}, {"GiftPanel", Rewards().giftPanel.rows},
            {"CoinBox", Rewards().coinBox.rows},     {"TicketPanel", Rewards().ticketPanel.rows},
            {"Wheel", Rewards().wheel}};
}

}  // namespace emblemix::rewardlayout
