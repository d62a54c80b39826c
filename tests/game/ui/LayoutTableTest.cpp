// Screens built from layout tables: every shipped table is sound, the checker catches the
// faults a table can have, and the builder makes what the rows say.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/res/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/daily/ChallengeLayouts.h"
#include "game/i18n/LanguageService.h"
#include "game/daily/DailyLayouts.h"
#include "game/dailygame/DailyGameLayouts.h"
#include "game/trivia/TriviaLayouts.h"
#include "game/ui/UiLayouts.h"
#include "game/profile/MPrefs.h"
#include "game/missions/MissionLayouts.h"
#include "game/rewards/RewardLayouts.h"
#include "game/scenes/GameLayouts.h"
#include "game/scenes/StartLayouts.h"
#include "game/scenes/LevelLayouts.h"
#include "game/scenes/PictureLayouts.h"
#include "game/daily/DailyWheelLayouts.h"
#include "game/ui/Layout.h"
#include "tests/game/panels/PanelsTestKit.h"

using namespace emblemix;
using namespace emblemix::layout;
using engine::Vector2;

namespace {

using LayoutWorld = panelstest::PanelsWorld;
using enum Kind;
using enum Anchor;

// Every table the game ships.
std::vector<std::pair<std::string, Table>> EveryTable() {
    // A set of tables left out here is not covered by the soundness test. The prefix tells apart
    // tables with the same name in two sets, and a failure shows it.
    std::vector<std::pair<std::string, Table>> all;
    for (auto& [name, table] : gamelayout::All()) all.emplace_back(std::string("Game/") + name, table);
    for (auto& [name, table] : rewardlayout::All()) all.emplace_back(std::string("Rewards/") + name, table);
    for (auto& [name, table] : startlayout::All()) all.emplace_back(std::string("Start/") + name, table);
    for (auto& [name, table] : missionlayout::All()) all.emplace_back(std::string("Missions/") + name, table);
    for (auto& [name, table] : dailylayout::All()) all.emplace_back(std::string("Daily/") + name, table);
    for (auto& [name, table] : challengelayout::All()) all.emplace_back(std::string("Challenge/") + name, table);
    for (auto& [name, table] : levellayout::All()) all.emplace_back(std::string("Level/") + name, table);
    for (auto& [name, table] : trivialayout::All()) all.emplace_back(std::string("Trivia/") + name, table);
    for (auto& [name, table] : dailygamelayout::All()) all.emplace_back(std::string("DailyGame/") + name, table);
    for (auto& [name, table] : uilayout::All()) all.emplace_back(std::string("Ui/") + name, table);
    for (auto& [name, table] : picturelayout::All()) all.emplace_back(std::string("Picture/") + name, table);
    for (auto& [name, table] : dailywheellayout::All()) all.emplace_back(std::string("DailyWheel/") + name, table);
    return all;
}

// Visits a row, then the rows of its part, then the next row. An empty part ends the descent.
void EachRow(Table rows, const std::function<void(const Row&)>& fn) {
    for (const Row& row : rows) {
        fn(row);
        EachRow(row.part, fn);
    }
}

TEST_F(LayoutWorld, EveryShippedTableIsSoundAndItsPicturesExist) {
    for (auto& [name, table] : EveryTable()) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(table.empty());
        EXPECT_EQ(Problems(table), std::vector<std::string>{});
        // A row without art has no picture to look for. Rows inside parts are visited as well, so
        // a picture missing there is found too.
        EachRow(table, [](const Row& row) {
            if (!row.art.empty()) {
                EXPECT_NE(SpriteOf(row.art), nullptr) << row.name;
            }
        });
    }
}

// A Spanish or Portuguese screen shows no English: every label of every table that shows
// words has a localization key, and each offered language's shipped files give it a text of
// their own (a word that is the same in the language, such as "OK", is listed here).
// Labels in a light card's inks read at 4.5:1 or more on every light card of both looks:
// the plain and the tinted card, the sunset and the starlight pop-up frames' insides.
TEST_F(LayoutWorld, EveryLabelInACardInkReadsOnEveryLightCard) {
    using palette::Role;
    const std::pair<const char*, engine::Color> cards[] = {
        {"white card", engine::Color::FromBytes(0xff, 0xff, 0xff)},
        {"picture card", engine::Color::FromBytes(0xf3, 0xf6, 0xff)},
        {"sunset pop-up", engine::Color::FromBytes(0xff, 0xf6, 0xe4)},
        {"starlight pop-up", engine::Color::FromBytes(0xee, 0xf2, 0xff)},
    };
    const std::set<Role> cardInks = {Role::Ink, Role::SoftInk, Role::Gold, Role::TipInk};
    int labels = 0;
    for (auto& [name, table] : EveryTable())
        EachRow(table, [&](const Row& row) {
            if (row.kind != Kind::Label || !cardInks.count(row.color)) return;
            labels++;
            for (auto& [card, colour] : cards)
                EXPECT_GE(palette::ContrastRatio(palette::Of(row.color), colour), 4.5)
                    << name << ": " << row.name << " on the " << card;
        });
    EXPECT_GT(labels, 0);
}

// Texts on dark faces and letters on the answer slots' bodies (the middle of each body's
// gradient, where the letter sits).
TEST(Contrast, TextsOnDarkFacesAndSlotBodiesRead) {
    using palette::Role;
    const auto hex = [](int v) { return engine::Color::FromBytes(v >> 16, (v >> 8) & 0xff, v & 0xff); };
    const auto mid = [&](int a, int b) {
        engine::Color x = hex(a), y = hex(b);
        return engine::Color{(x.r + y.r) / 2, (x.g + y.g) / 2, (x.b + y.b) / 2, 1};
    };
    const engine::Color letter = engine::Color::FromBytes(52, 58, 84);
    const struct {
        const char* what;
        engine::Color text, back;
    } cases[] = {
        {"muted text on the night background", palette::Of(Role::Muted), palette::Of(Role::Night)},
        {"highlight on the night background", palette::Of(Role::Highlight), palette::Of(Role::Night)},
        {"white on the night background", palette::Of(Role::OnColour), palette::Of(Role::Night)},
        {"a letter on an empty-coloured slot", letter, mid(0xffffff, 0xefe6d6)},
        {"a letter on a right slot", letter, mid(0xb8f27c, 0x5fc63a)},
        {"a letter on a wrong slot", letter, mid(0xffb0a3, 0xff7d6b)},
    };
    for (const auto& c : cases) EXPECT_GE(palette::ContrastRatio(c.text, c.back), 4.5) << c.what;
}

// A white label on a wide button sits on a dark edge (ButtonShade) drawn over the face: the
// text against that edge reads at 4.5:1 or more on the lightest and the darkest end of every
// face's gradient.
TEST_F(LayoutWorld, ButtonLabelsReadAgainstTheirEdgeOnEveryButtonFace) {
    using palette::Pill;
    using palette::Role;
    const auto parse = [](std::string_view hex) {
        const int v = std::stoi(std::string(hex.substr(1)), nullptr, 16);
        return engine::Color::FromBytes(v >> 16, (v >> 8) & 0xff, v & 0xff);
    };
    const engine::Color shade = palette::Of(Role::ButtonShade);
    const auto under = [&](engine::Color face) {
        return engine::Color{face.r * (1 - shade.a) + shade.r * shade.a, face.g * (1 - shade.a) + shade.g * shade.a,
                             face.b * (1 - shade.a) + shade.b * shade.a, 1};
    };
    for (Pill pill : {Pill::Go, Pill::Stop, Pill::Caution, Pill::Reward, Pill::Tool, Pill::Spent, Pill::Neon, Pill::Sky}) {
        for (std::string_view end : {palette::Colours(pill).top, palette::Colours(pill).bottom}) {
            EXPECT_GE(palette::ContrastRatio(palette::Of(Role::OnColour), under(parse(end))), 4.5) << end;
        }
    }
    // And the labels that have that edge are the white ones.
    for (auto& [name, table] : EveryTable())
        EachRow(table, [&](const Row& row) {
            if (row.kind == Kind::Label && row.outline.color == Role::ButtonShade) {
                EXPECT_EQ(row.color, Role::OnColour) << name << ": " << row.name;
            }
        });
}

// The ratio itself, on the pairs the guidelines give.
TEST(Contrast, RatioFollowsTheGuidelinesFormula) {
    const engine::Color black = engine::Color::FromBytes(0, 0, 0), white = engine::Color::white();
    EXPECT_NEAR(palette::ContrastRatio(black, white), 21.0, 1e-9);
    EXPECT_NEAR(palette::ContrastRatio(white, black), 21.0, 1e-9);
    EXPECT_NEAR(palette::ContrastRatio(white, white), 1.0, 1e-9);
    // #777777 on white is the well-known 4.48:1, just under the line.
    EXPECT_NEAR(palette::ContrastRatio(engine::Color::FromBytes(0x77, 0x77, 0x77), white), 4.48, 0.01);
}

TEST_F(LayoutWorld, EveryLabelOfEveryScreenHasItsTextInEachOfferedLanguage) {
    static const std::set<std::string> kSameEverywhere = {"OK", "No", "Emblemix", "Menu"};
    auto words = [](std::string_view text) {
        int run = 0;
        for (char c : text) {
            run = std::isalpha(static_cast<unsigned char>(c)) ? run + 1 : 0;
            if (run >= 2) return true;
        }
        return false;
    };
    std::vector<std::string> faults;
    for (const char* language : {"Spanish", "Portuguese"}) {
        Language::LanguageService::ReadJsonFiles(language);
        for (auto& [name, table] : EveryTable()) {
            if (name == "Ui/Diagnostics") continue;  // the test builds' overlays stay English
            EachRow(table, [&](const Row& row) {
                if (row.kind != Label || !row.text || !words(row.text) || (row.flags & Filled)) return;
                if (kSameEverywhere.count(row.text)) return;
                std::string where = std::string(language) + " " + name + "/" + row.name + " \"" + row.text + "\"";
                // A row without a key is keyed by its English text.
                std::string key = row.key && *row.key ? row.key : row.text;
                auto it = Language::LanguageService::Strings->find(key);
                if (it == Language::LanguageService::Strings.end())
                    faults.push_back(where + ": no text for \"" + key + "\"");
                else if (it->second == row.text)
                    faults.push_back(where + ": \"" + key + "\" is still English");
            });
        }
    }
    Language::LanguageService::ReadJsonFiles("English");
    std::sort(faults.begin(), faults.end());
    faults.erase(std::unique(faults.begin(), faults.end()), faults.end());
    EXPECT_EQ(faults, std::vector<std::string>{});
}

// clang-format off
constexpr Row kPart[] = {{Label, "x", "", Center, {}, {}, {}, palette::Role::Ink, {}, {}, 20, Given}};
// Up to kFaultInPart each of these tables has exactly one fault, and the test relies on that;
// kGivenInPart has none. This one names a parent that no row makes.
constexpr Row kUnknownParent[] = {{Node, "a"}, {Node, "b", "nowhere"}};
// Both rows are right by themselves, but a parent has to stand above its children.
constexpr Row kLaterParent[] = {{Node, "b", "a"}, {Node, "a"}};
// The same name may be used under different parents, but two rows must not share a whole path,
// since objects are looked up by path.
constexpr Row kRepeated[] = {{Node, "a"}, {Node, "b", "a"}, {Node, "b", "a"}};
// The text is there, but the row ends before the font size, which stays 0.
constexpr Row kNoFont[] = {{Label, "t", "", Center, {}, {}, {}, palette::Role::Ink, {}, "hi"}};
// Given means that the placing row supplies the content, and a row of a top-level table has no
// placing row.
constexpr Row kGivenOutside[] = {{Image, "i", "", Center, {}, {}, {}, palette::Role::None, {}, {}, 0, Given}};
constexpr Row kNoName[] = {{Node, ""}};
constexpr Row kSlashInName[] = {{Node, "a/b"}};
// An empty File is not the same as no picture at all: the row asks for a file but gives no path.
constexpr Row kFileWithoutPath[] = {{Image, "i", "", Center, {}, {}, File("")}};
// The owner is sound and the fault lies in its part, so the reported path has to run through both:
// "owner/t".
constexpr Row kFaultInPart[] = {{Node, "owner", "", Center, {}, {}, {}, palette::Role::None, {}, {}, 0, 0, {}, kNoFont}};
// The label in the part has no text of its own, which is right here: the owner supplies "w".
constexpr Row kGivenInPart[] = {{Node, "owner", "", Center, {}, {}, {}, palette::Role::None, {}, "w", 0, 0, {}, kPart}};
// clang-format on

TEST(LayoutProblems, EachFaultIsNamedWithTheRowsPath) {
    struct Case {
        const char* what;
        Table table;
        std::string expected;  // part of the one problem reported; empty: none
    };
    const Case cases[] = {
        {"unknown parent", kUnknownParent, "\"nowhere/b\": parent \"nowhere\" is not an earlier row"},
        {"parent after its child", kLaterParent, "\"a/b\": parent \"a\" is not an earlier row"},
        {"two rows, one path", kRepeated, "\"a/b\": a second row with this path"},
        {"label without a font size", kNoFont, "\"t\": a label without a font size"},
        {"Given outside a part", kGivenOutside, "\"i\": Given outside a part"},
        {"empty name", kNoName, "a name must be one word"},
        {"slash in a name", kSlashInName, "\"a/b\": a name must be one word"},
        {"picture file without a path", kFileWithoutPath, "\"i\": a picture file without a path"},
        {"a fault inside a part", kFaultInPart, "\"owner/t\": a label without a font size"},
        {"Given inside a part", kGivenInPart, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> problems = Problems(c.table);
        if (c.expected.empty()) {
            EXPECT_EQ(problems, std::vector<std::string>{});
            continue;
        }
        // Exactly one problem: a fault must not bring others with it, such as a complaint about a
        // child after one about its parent.
        ASSERT_EQ(problems.size(), 1u) << (problems.empty() ? "" : problems[0]);
        EXPECT_NE(problems[0].find(c.expected), std::string::npos) << problems[0];
    }
}

// clang-format off
constexpr Row kLine[] = {
    {Image, "icon", "", Center, {-50, 0}, {40, 40}, {},  palette::Role::None, {}, {}, 0, Given},
    {Label, "word", "", Center, {50, 0}, {100, 40}, {}, palette::Role::SoftInk, {}, {}, 24, Given | Plain},
};
// Each row tries something of its own. "Title" has a key with an entry and "Other" one without;
// "Box" is hidden but has children; "coins" places kLine and hands its picture and text to the
// Given rows there. The order counts twice, for parents and for drawing.
constexpr Row kSample[] = {
    {Node,   "Top",    "",         Top,     {0, -100}, {1080, 160}},
    {Button, "Go",     "Top",      Center,  {-440, 0}, {120, 120}, PillFace(palette::Pill::Go), palette::Role::None, {}, {}, 0, NoTint},
    {Label,  "Title",  "Top",      Center,  {0, 0},    {400, 100}, {}, palette::Role::Ink, "Excellent", "Well done", 60, 0, {palette::Role::ButtonShade, 3}},
    {Label,  "Other",  "Top",      Center,  {0, 0},    {400, 100}, {}, palette::Role::Ink, "NoSuchKey", "Kept", 60},
    {Node,   "Box",    "",         Bottom,  {0, 300},  {500, 200}, {}, palette::Role::None, {}, {}, 0, Hidden},
    {Image,  "Plate",  "Box",      Stretch, {}, {}, File("UI/panel"), palette::Role::AnswerGlass, {}, {}, 0, Sliced},
    {Node,   "coins",  "Box",      Center,  {0, 20},   {300, 60},  File("UI/coin_0"), palette::Role::None, {}, "coins", 0, 0, {}, kLine},
    {Image,  "Feet",   "",         Center,  {0, 0},    {10, 20},   {}, palette::Role::Clear, {}, {}, 0, Feet | Raycast},
};
// clang-format on

TEST_F(LayoutWorld, RowsBecomeObjectsAtTheirPaths) {
    // Expected misses: the misses it asks for on purpose.
    ExpectLogged("NoSuchKey");
    ExpectLogged("layout: no row \"Top/Nothing\"");
    ExpectLogged("layout: \"Top\" lacks the component");
    OpenScene("LayoutSample");
    MPrefs::SetLanguage("Spanish");
    Built ui(canvas);
    ui.Add(kSample);

    auto* top = static_cast<engine::RectTransform*>(ui.At("Top"));
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->parent(), canvas);
    EXPECT_EQ(top->anchorMin(), (Vector2{0.5f, 1}));
    EXPECT_EQ(top->anchoredPosition(), (Vector2{0, -100}));
    EXPECT_EQ(top->sizeDelta(), (Vector2{1080, 160}));

    auto* go = ui.Get<engine::Button>("Top/Go");
    ASSERT_NE(go, nullptr);
    EXPECT_EQ(go->targetGraphic(), ui.Get<engine::Image>("Top/Go"));
    EXPECT_EQ(go->transition(), engine::Selectable::Transition::None);
    EXPECT_TRUE(ui.Get<engine::Image>("Top/Go")->raycastTarget());
    EXPECT_EQ(ui.Get<engine::Image>("Top/Go")->type(), engine::Image::Type::Sliced);  // the pill has a border

    // A key shows its entry in the player's language; without one, the row's own text.
    engine::Text* title = ui.Get<engine::Text>("Top/Title");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text(), "¡Excelente!");
    EXPECT_EQ(title->fontSize(), 60);
    EXPECT_EQ(title->color(), palette::Ink);
    EXPECT_EQ(title->fontStyle(), engine::Text::FontStyle::Bold);
    EXPECT_FALSE(title->raycastTarget());
    auto* outline = title->GetComponent<engine::Outline>();
    ASSERT_NE(outline, nullptr);
    EXPECT_EQ(outline->effectDistance(), (Vector2{3, -3}));
    EXPECT_EQ(ui.Get<engine::Text>("Top/Other")->text(), "Kept");

    // A hidden row is built whole, then switched off.
    engine::GameObject* box = ui["Box"];
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(box->activeSelf());
    auto* plate = ui.Get<engine::Image>("Box/Plate");
    ASSERT_NE(plate, nullptr);
    EXPECT_TRUE(ui["Box/Plate"]->activeSelf());
    EXPECT_EQ(plate->color(), palette::Of(palette::Role::AnswerGlass));
    EXPECT_FALSE(plate->raycastTarget());

    // A part's Given rows take the placing row's picture and text; a text without a key is
    // keyed by its English words ("coins" is a shipped key).
    auto* icon = ui.Get<engine::Image>("Box/coins/icon");
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->sprite(), SpriteOf(File("UI/coin_0")));
    engine::Text* word = ui.Get<engine::Text>("Box/coins/word");
    ASSERT_NE(word, nullptr);
    EXPECT_EQ(word->text(), "monedas");
    EXPECT_EQ(word->fontStyle(), engine::Text::FontStyle::Normal);

    auto* feet = static_cast<engine::RectTransform*>(ui.At("Feet"));
    EXPECT_EQ(feet->pivot(), (Vector2{0.5f, 0}));
    EXPECT_TRUE(ui.Get<engine::Image>("Feet")->raycastTarget());

    // Draw order is table order.
    EXPECT_EQ(canvas->GetChild(canvas->childCount() - 2), box->transform());

    // A path no row made is a wiring mistake: null, and logged.
    EXPECT_EQ(ui["Top/Nothing"], nullptr);
    EXPECT_EQ(ui.Get<engine::Text>("Top"), nullptr);
}

constexpr Row kNote[] = {
    {Label, "Note", "", Center, {0, 40}, {200, 40}, {}, palette::Role::Ink, {}, "n", 20}};

TEST_F(LayoutWorld, ATableBuildsUnderARowOfAnEarlierOne) {
    // Expected misses: a row keyed by a key no file has.
    ExpectLogged("NoSuchKey");
    OpenScene("LayoutSample");
    Built ui(canvas);
    ui.Add(kSample);
    ui.Add(kNote, "Box/coins");
    ASSERT_NE(ui.At("Box/coins/Note"), nullptr);
    EXPECT_EQ(ui.At("Box/coins/Note")->parent(), ui.At("Box/coins"));
    EXPECT_EQ(ui.At("Box/coins")->GetChild(2), ui.At("Box/coins/Note"));
}

// A second table of places moves built objects and puts them back: every row of the level
// screen's wide places names a row of its table, and the sample moved and moved back is where
// it was built (a centred row moved to the top edge and back is centred again).
TEST_F(LayoutWorld, PlacesOfASecondShapeMoveBuiltRowsAndBack) {
    const gamelayout::Tables& game = gamelayout::Game();
    for (auto [built, wide] : {std::pair{game.levelScreen, game.levelScreenWide}, std::pair{game.tutorial, game.tutorialWide},
                               std::pair{game.special, game.specialWide}})
        EXPECT_EQ(RowsAt(built, wide).size(), wide.size()) << "a wide place names no row of its table";

    ExpectLogged("NoSuchKey");
    OpenScene("LayoutSample");
    Built ui(canvas);
    ui.Add(kSample);
    auto* box = static_cast<engine::RectTransform*>(ui.At("Box"));
    const engine::Vector2 at = box->anchoredPosition(), min = box->anchorMin(), size = box->sizeDelta();
    static constexpr Row kMoved[] = {{Kind::Node, "Box", "", Anchor::Top, {300, -40}, {200, 100}},
                                     {Kind::Button, "Go", "Top", Anchor::Top, {0, -10}, {50, 50}}};
    auto* go = static_cast<engine::RectTransform*>(ui.At("Top/Go"));
    Reposition(canvas, kMoved);
    EXPECT_EQ(box->anchorMin().y, 1.0f);
    EXPECT_EQ(box->anchoredPosition().x, 300.0f);
    Reposition(canvas, RowsAt(kSample, kMoved));
    EXPECT_EQ(box->anchoredPosition().x, at.x);
    EXPECT_EQ(box->anchoredPosition().y, at.y);
    EXPECT_EQ(box->anchorMin().y, min.y);
    EXPECT_EQ(box->sizeDelta().x, size.x);
    EXPECT_EQ(go->anchorMin().y, 0.5f);
    EXPECT_EQ(go->anchoredPosition().x, -440.0f);
}

}  // namespace
