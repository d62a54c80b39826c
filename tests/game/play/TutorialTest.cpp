// The first-run tutorial: its tap filter (taps and typed letters alike), the tile the hand
// points at, the bubble's place by screen shape, and both guided levels on a fresh profile.
#include <algorithm>
#include <array>

#include "engine/ui/RectTransform.h"
#include "game/play/Tutorial.h"

#include "engine/core/GameObject.h"
#include "game/play/KeyParent.h"
#include "game/play/Keybtn.h"
#include "tests/game/play/GameControlTestKit.h"

namespace gamecontroltest {
namespace {

using tutorial::Guide;

// --- the filter, alone ---

TEST(TutorialFilter, EachGuideLetsThroughOnlyWhatItPointsAt) {
    struct Case {
        Guide guide;
        bool activeTile, inactiveTile, slot;
    };
    const Case cases[] = {
        {Guide::Free, true, false, true},
        {Guide::Keyboard, true, false, false},
        {Guide::Answer, false, false, true},
        {Guide::Buttons, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.guide));
        EXPECT_EQ(tutorial::LetsTile(c.guide, true), c.activeTile);
        EXPECT_EQ(tutorial::LetsTile(c.guide, false), c.inactiveTile);
        EXPECT_EQ(tutorial::LetsSlot(c.guide), c.slot);
    }
}

TEST(TutorialFilter, TheHandGoesToTheFirstTileOfTheAnswersFirstLetter) {
    struct Case {
        std::vector<std::string> keys;
        std::string answer;
        int tile;
    };
    const Case cases[] = {
        {{"X", "C", "A", "C"}, "CAT", 1},      // two tiles carry it: the first
        {{"c", "a", "t"}, "CAT", 0},           // case does not matter
        {{"D", "O", "G"}, "  HOT DOG", -1},    // leading spaces skipped; no H at all
        {{"A", "Ñ", "O"}, "ÑU", 1},            // a letter of two bytes
        {{"A"}, "", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        EXPECT_EQ(tutorial::FirstLetterTile(c.keys, c.answer), c.tile);
    }
}

TEST(TutorialBubble, TheScreensShapePicksTheTableAndTheScale) {
    struct Case {
        float height, width;
        int table;
        float scale;
    };
    const Case cases[] = {
        {2160, 1080, 1, 1},     // 18:9
        {2340, 1080, 1, 1},     // taller still
        {1920, 1080, 2, 1},     // 16:9
        {1620, 1080, 3, 0.8f},  // 3:2
        {600, 960, 3, 0.8f},    // a landscape window
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.height) + "x" + std::to_string(c.width));
        Tips::Place p = Tips::PlaceFor(1, c.height, c.width);
        EXPECT_EQ(p.table, c.table);
        EXPECT_FLOAT_EQ(p.scale, c.scale);
    }
    EXPECT_FLOAT_EQ(Tips::PlaceFor(0, 2160, 1080).y, Tips::pos1[0]);
    EXPECT_FLOAT_EQ(Tips::PlaceFor(99, 1920, 1080).y, Tips::pos2[6]) << "a step past the table keeps the last place";
}

// --- the guided levels ---

class TutorialWorld : public GameWorld {
protected:
    // A new player: level 1, the tutorial not begun.
    void NewPlayer(int step = 1, int level = 1) {
        Profile(level, level);
        MPrefs::SetInt("Tutorial Step", step);
    }
    static Guide Now() { return tutorial::Current(); }
    static Keybtn* Tile(int i) { return KeyParent::single->Tile(i); }
    static int Step() { return MPrefs::GetInt("Tutorial Step"); }
};

TEST_F(TutorialWorld, LevelOneLetsOnlyTheFirstLetterInThenOnlyItsWayBack) {
    NewPlayer();
    OpenGame();
    Run(0.2f);
    ASSERT_EQ(gc()->state.level, 1);
    ASSERT_EQ(Now(), Guide::Keyboard);
    EXPECT_TRUE(gc()->state.others_isGuide);
    // The keyboard keeps the file's order while the tutorial runs: C is tile 0.
    ASSERT_EQ(KeyParent::single->keyList[0], "C");
    EXPECT_FALSE(gc()->widgets.BtnsTrans->gameObject()->activeSelf()) << "level 1 opens without the boosts";

    // Another tile, tapped or typed, does nothing (and typing it does not shake the keyboard).
    Tile(1)->OnPointerDown();
    gc()->TypeLetter('A');
    Frames(2);
    EXPECT_EQ(Answer(), "");
    EXPECT_EQ(gc()->state.nudges, 0);

    Type("C");
    Run(0.1f);
    EXPECT_EQ(Answer(), "C");
    ASSERT_EQ(Now(), Guide::Answer);
    // Now no tile reacts, typed or tapped; only the letter in the answer does.
    Type("A");
    Tile(1)->OnPointerDown();
    Frames(2);
    EXPECT_EQ(Answer(), "C");
    EXPECT_TRUE(gc()->TakeBackLast());
    Run(0.1f);
    EXPECT_EQ(Answer(), "");
    EXPECT_EQ(Now(), Guide::Free);
    EXPECT_FALSE(gc()->state.others_isGuide);
    EXPECT_EQ(Step(), 1) << "the step is stored only when the answer is done";

    Type("CAT");
    Run(0.2f);
    EXPECT_EQ(Step(), 3);
}

TEST_F(TutorialWorld, LevelTwoGuidesTheFreeRevealAndRemovalThenEndsOnTheWin) {
    NewPlayer(3, 2);
    OpenGame();
    Run(0.2f);
    ASSERT_EQ(gc()->state.level, 2);
    ASSERT_EQ(Now(), Guide::Buttons);
    EXPECT_TRUE(gc()->widgets.BtnsTrans->gameObject()->activeSelf());
    // Neither the keyboard nor typing acts while the buttons are shown.
    Type("D");
    Tile(0)->OnPointerDown();
    Frames(2);
    EXPECT_EQ(Answer(), "");

    const int coins = MPrefs::GetInt("Total Coin");
    gc()->OnMagnifyingGlassClick(0);
    Run(0.3f);
    int filled = 0;
    for (int i = 0; i < slots()->Length; i++) filled += slots()->book[static_cast<size_t>(i)];
    EXPECT_EQ(filled, 1);
    EXPECT_EQ(Now(), Guide::Buttons) << "the remove-decoys step follows";
    gc()->onTrashBinClick(0);
    Run(0.3f);
    EXPECT_TRUE(gc()->state.hadCleared);
    EXPECT_EQ(Now(), Guide::Free);
    EXPECT_EQ(MPrefs::GetInt("Total Coin"), coins) << "both are free in the tutorial";
    EXPECT_EQ(Step(), 3);

    Type("DOG");
    Run(0.3f);
    EXPECT_EQ(slots()->count(), slots()->Length);
    EXPECT_EQ(Step(), -1);
}

// The world rect of a laid-out object (x0, y0, x1, y1), its outer few units left out.
static std::array<float, 4> WorldRect(engine::Transform* t, float inset = 4) {
    engine::Vector2 c[4];
    static_cast<engine::RectTransform*>(t)->GetWorldCorners(c);
    float x0 = std::min({c[0].x, c[1].x, c[2].x, c[3].x}), x1 = std::max({c[0].x, c[1].x, c[2].x, c[3].x});
    float y0 = std::min({c[0].y, c[1].y, c[2].y, c[3].y}), y1 = std::max({c[0].y, c[1].y, c[2].y, c[3].y});
    return {x0 + inset, y0 + inset, x1 - inset, y1 - inset};
}

TEST_F(TutorialWorld, LevelTwosBubbleLeavesThePictureInSight) {
    NewPlayer(3, 2);
    OpenGame();
    Run(0.5f);
    ASSERT_EQ(Now(), Guide::Buttons);
    auto* tips = engine::GameObject::Find("tips");
    ASSERT_NE(tips, nullptr);
    ASSERT_TRUE(tips->activeInHierarchy());
    auto bubble = WorldRect(tips->transform()->Find("frame") ? tips->transform()->Find("frame") : tips->transform());
    auto picture = WorldRect(gc()->widgets.PicsTrans);
    bool overlap = bubble[0] < picture[2] && picture[0] < bubble[2] && bubble[1] < picture[3] && picture[1] < bubble[3];
    EXPECT_FALSE(overlap) << "bubble " << bubble[1] << ".." << bubble[3] << ", picture " << picture[1] << ".."
                          << picture[3];
}

TEST_F(TutorialWorld, APlayerPastLevelTwoIsDoneWithTheTutorialAtTheNextCheck) {
    NewPlayer(3, 3);
    OpenGame();
    Run(0.2f);
    EXPECT_EQ(Step(), -1);
    EXPECT_EQ(Now(), Guide::Free);
    EXPECT_FALSE(gc()->state.others_isGuide);
}

TEST_F(TutorialWorld, NoGuideOnceTheTutorialIsOver) {
    NewPlayer(-1, 1);
    OpenGame();
    Run(0.2f);
    EXPECT_EQ(Now(), Guide::Free);
    Type("C");
    Frames(2);
    EXPECT_NE(Answer(), "");
}

}  // namespace
}  // namespace gamecontroltest
