// The daily word game in its "DailyGame" scene: the stars of three puzzles, the day's record
// from the first puzzle on, the countdown (held while the game is away, and under an open
// panel), the boosts' paying rules, the pause panel and the tip.
#include <gtest/gtest.h>

#include <cctype>

#include "engine/app/Settings.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/Text.h"
#include "game/play/GameControl.h"
#include "game/dailygame/DailyGame.h"
#include "game/daily/DailyChallenge.h"
#include "game/play/CheckPanel.h"
#include "game/play/HintShower.h"
#include "game/play/KeyParent.h"
#include "game/play/PausePanel.h"
#include "game/play/ValueParent.h"
#include "game/profile/GameDataStore.h"
#include "game/profile/MPrefs.h"
#include "game/rewards/ShoppingPanel.h"
#include "game/scenes/Scenes.h"
#include "game/trivia/Trivia.h"
#include "game/panels/PanelManager.h"
#include "tests/game/support/TestWorld.h"

using namespace emblemix;

namespace {

class DailyGameWorld : public emblemix::testing::TestWorld {
protected:
    DailyGameWorld() : TestWorld("dailygame") { now = {2026, 3, 10, 10, 0, 0}; }

    void SetUp() override {
        engine::Log::SetQuiet(true);
        TestWorld::SetUp();
    }
    void TearDown() override {
        TestWorld::TearDown();
        engine::Log::SetQuiet(false);
    }
    void StartRun() override {
        TestWorld::StartRun();
        engine::Screen::SetSize(1080, 1920);
        RegisterScenes();
    }

    void Open(int coins = 0) {
        // The cipher key of the puzzle file is a setting.
        ASSERT_TRUE(engine::Settings::LoadFile((resources / "settings.json").string()));
        MPrefs::SetString("Language", "English");
        MPrefs::SetInt("Total Coin", coins);
        MPrefs::SetInt("Tutorial Step", -1);
        engine::SceneManager::LoadSceneNow("DailyGame");
        Run(0.2f);
        ASSERT_NE(game(), nullptr);
        ASSERT_FALSE(game()->answer.empty());
        ASSERT_FALSE(game()->isTimeup);
    }
    void Frames(int n) {
        for (int i = 0; i < n; i++) rt->Step(1.0f / 60);
    }
    void Run(float seconds) { Frames(static_cast<int>(seconds * 60.0f + 0.5f)); }

    static DailyGameCtrl* game() { return DailyGameCtrl::single; }
    // Types the current answer on the keyboard, as a player taps its tiles.
    void Solve() {
        for (char c : game()->answer) {
            if (std::isalpha(static_cast<unsigned char>(c))) {
                ASSERT_TRUE(game()->TypeLetter(c)) << c;
            }
        }
    }
    // Solves the current puzzle and waits for the next one to be laid out.
    void SolveAndGoOn() {
        Solve();
        Run(2.8f);
    }
    static bool EndShown() {
        return EndPanel::single && EndPanel::single->gameObject()->activeInHierarchy();
    }
    static int Record() { return DailyChallenge::GetHistoryWithDate(2026, 3, 10); }
    void PressKey(engine::KeyCode key) {
        engine::Input::FeedKey(key, true);
        Frames(1);
        engine::Input::FeedKey(key, false);
        Frames(1);
    }
    static bool PauseShown() { return PausePanel::single && PausePanel::single->gameObject()->activeSelf(); }
    static bool TipShown() { return game()->Qttext->gameObject()->activeSelf(); }
};

TEST_F(DailyGameWorld, ThreePuzzlesSolvedInTimeGiveThreeStarsAndThirtyCoins) {
    Open();
    EXPECT_EQ(Record(), 0);
    EXPECT_EQ(game()->progress_text->text(), "1 / 3");
    const std::string first = game()->answer;
    SolveAndGoOn();
    EXPECT_EQ(game()->progress_text->text(), "2 / 3");
    EXPECT_NE(game()->answer, first);
    EXPECT_EQ(ValueParent::single->count(), 0);
    SolveAndGoOn();
    EXPECT_EQ(game()->progress_text->text(), "3 / 3");
    Solve();
    Run(1.2f);
    EXPECT_EQ(game()->point_count, 3);
    EXPECT_EQ(Record(), 3);
    // Every puzzle shown moves the stored index on.
    EXPECT_EQ(GameDataStore::dailyIndex(), 4);
    ASSERT_TRUE(EndShown());
    EXPECT_EQ(EndPanel::single->reward, 30);
    // The countdown ended with the game.
    int left = game()->timeLeft;
    Run(3);
    EXPECT_EQ(game()->timeLeft, left);
    EndPanel::single->Collect();
    EXPECT_EQ(MPrefs::GetInt("Total Coin"), 30);
}

TEST_F(DailyGameWorld, AWrongAnswerIsNoStarAndTheClockKeepsRunning) {
    Open();
    // The answer's letters in the wrong order: every slot filled, not solved.
    ValueParent* vp = ValueParent::single;
    std::string typed;
    for (char c : game()->answer)
        if (std::isalpha(static_cast<unsigned char>(c))) typed += c;
    std::string wrong(typed.rbegin(), typed.rend());
    ASSERT_NE(wrong, typed) << "a palindrome answer cannot be typed wrong this way";
    for (char c : wrong) ASSERT_TRUE(game()->TypeLetter(c));
    Run(1);
    EXPECT_EQ(vp->count(), vp->Length);
    EXPECT_FALSE(vp->iscompleted);
    EXPECT_EQ(game()->point_count, 0);
    int left = game()->timeLeft;
    Run(2);
    EXPECT_LT(game()->timeLeft, left);
    // Taking the letters back and typing the answer solves it.
    game()->Reset();
    Run(0.5f);
    EXPECT_EQ(vp->count(), 0);
    Solve();
    Run(0.1f);
    EXPECT_EQ(game()->point_count, 1);
}

TEST_F(DailyGameWorld, QuittingDuringTheFirstPuzzleLeavesAZeroStarRecord) {
    EXPECT_EQ(Record(), -1);
    Open();
    Run(2);
    game()->BackToHome();
    Run(1);
    EXPECT_EQ(Record(), 0);
    EXPECT_FALSE(EndShown());
}

TEST_F(DailyGameWorld, ARecordKeepsTheBetterOfOldAndNewOnTheSelectedDay) {
    struct Case {
        int day, old, solved, expected;
    } cases[] = {
        {10, 2, 1, 2},  // a replay with fewer stars keeps the record
        {10, 1, 2, 2},  // time-up during puzzle 3 after two solved
        {4, -1, 1, 1},  // a past day selected in the calendar gets its own record
    };
    for (const Case& c : cases) {
        RestartRun();
        DailyChallenge::day = c.day;
        const std::string key = DailyChallenge::HistoryKey(2026, 3, c.day);
        if (c.old >= 0)
            MPrefs::SetInt(key, c.old);
        else
            MPrefs::DeleteKey(key);
        Open();
        // The record is not lowered to 0 by the start.
        EXPECT_EQ(DailyChallenge::GetHistoryWithDate(2026, 3, c.day), c.old < 0 ? 0 : c.old) << c.day;
        for (int i = 0; i < c.solved; i++) SolveAndGoOn();
        Run(static_cast<float>(game()->timeLeft) + 3);
        EXPECT_TRUE(game()->isTimeup);
        ASSERT_TRUE(EndShown()) << c.day;
        EXPECT_EQ(game()->point_count, c.solved);
        EXPECT_EQ(EndPanel::single->reward, c.solved * 10);
        EXPECT_EQ(DailyChallenge::GetHistoryWithDate(2026, 3, c.day), c.expected) << c.day << " " << c.old;
    }
}

TEST_F(DailyGameWorld, LosingFocusOrAPanelOverTheBoardHoldsTheCountdown) {
    Open();
    EXPECT_EQ(DailyGameCtrl::limitTime(), 120);
    Run(3);
    int left = game()->timeLeft;
    EXPECT_LT(left, 120);
    game()->OnApplicationFocus(false);
    Run(200);
    EXPECT_EQ(game()->timeLeft, left);
    EXPECT_FALSE(game()->isTimeup);
    game()->OnApplicationFocus(true);
    Run(5);
    EXPECT_LT(game()->timeLeft, left);
    // The shop the game opens covers the board: the clock stands until it has closed.
    ShoppingPanel::OpenShop();
    Run(0.5f);
    ASSERT_NE(PanelManager::single->activePanel, nullptr);
    left = game()->timeLeft;
    Run(static_cast<float>(left) + 3);
    EXPECT_EQ(game()->timeLeft, left);
    EXPECT_FALSE(game()->isTimeup);
    PanelManager::single->CloseShopPanel(0);
    Run(static_cast<float>(left) + 2.5f);
    EXPECT_EQ(game()->timeLeft, 0);
    EXPECT_TRUE(game()->isTimeup);
    ASSERT_TRUE(EndShown());
    EXPECT_EQ(EndPanel::single->reward, 5);
    EXPECT_EQ(Record(), 0);
    // After time-up the home button does nothing: the end panel is the way on.
    game()->BackToHome();
    Run(0.5f);
    EXPECT_NE(DailyGameCtrl::single, nullptr);
}

TEST_F(DailyGameWorld, AFreeRevealCostsNoCoinsAndAPaidOneItsPrice) {
    struct Case {
        int owned, coins;
        int ownedAfter;
        bool revealed, shop;
    } cases[] = {
        {2, 0, 1, true, false},   // a free reveal lowers the count, no coins
        {0, 100, 0, true, false}, // paid with coins
        {0, 5, 0, false, true},   // too few coins: the shop instead
    };
    for (const Case& c : cases) {
        RestartRun();
        MPrefs::SetInt("SearchNumbers", c.owned);
        Open(c.coins);
        const int price = HintShower::price1;
        game()->OnMagnifyingGlassClick(c.owned);
        Run(GameControl::kNoCoinsToShop + 0.5f);  // "Not enough coins" first, then the shop
        EXPECT_EQ(MPrefs::GetInt("SearchNumbers"), c.ownedAfter) << c.owned << "/" << c.coins;
        EXPECT_EQ(MPrefs::GetInt("Total Coin"), c.owned > 0 || c.coins < price ? c.coins : c.coins - price);
        EXPECT_EQ(ValueParent::single->count() == 1, c.revealed);
        EXPECT_EQ(ShoppingPanel::IsOpen(), c.shop);
    }
}

TEST_F(DailyGameWorld, RemovingTheDecoysLeavesOnlyTheAnswersLettersOncePerPuzzle) {
    Open(200);
    const int price = HintShower::price2;
    game()->onTrashBinClick(0);
    Run(0.5f);
    EXPECT_EQ(MPrefs::GetInt("Total Coin"), 200 - price);
    int left = 0;
    for (int state : KeyParent::single->key_active)
        if (state == 0) left++;
    EXPECT_EQ(left, ValueParent::single->Length);
    game()->onTrashBinClick(0);
    EXPECT_EQ(MPrefs::GetInt("Total Coin"), 200 - price);
}

TEST_F(DailyGameWorld, ASkipAsksFirstThenFillsTheAnswerInForItsPrice) {
    struct Case {
        int coins;
        bool skipped;
    } cases[] = {{200, true}, {10, false}};
    for (const Case& c : cases) {
        RestartRun();
        Open(c.coins);
        const int price = HintShower::price3;
        game()->onClickPass();
        Run(GameControl::kNoCoinsToShop + 0.5f);  // "Not enough coins" first, then the shop
        if (!c.skipped) {
            // Too few coins: the shop, and nothing is spent.
            EXPECT_TRUE(ShoppingPanel::IsOpen());
            EXPECT_EQ(CheckPanel::single->gameObject()->activeSelf(), false);
            EXPECT_EQ(MPrefs::GetInt("Total Coin"), c.coins);
            continue;
        }
        ASSERT_TRUE(CheckPanel::single->gameObject()->activeSelf());
        // Nothing is paid until the player says yes.
        EXPECT_EQ(MPrefs::GetInt("Total Coin"), c.coins);
        CheckPanel::single->CheckTrue();
        Run(1);
        EXPECT_EQ(MPrefs::GetInt("Total Coin"), c.coins - price);
        EXPECT_TRUE(ValueParent::single->iscompleted);
        EXPECT_EQ(game()->point_count, 1);
        // A second skip of the same puzzle does nothing.
        game()->SkipThisLevel();
        EXPECT_EQ(MPrefs::GetInt("Total Coin"), c.coins - price);
        Run(2);
        EXPECT_EQ(game()->progress_text->text(), "2 / 3");
    }
}

TEST_F(DailyGameWorld, PauseHoldsTheCountdownAndTheBoostsUntilContinue) {
    MPrefs::SetInt("SearchNumbers", 0);
    MPrefs::SetInt("DeleteNumbers", 0);
    Open(200);
    Run(2);
    game()->Pause();
    Run(0.5f);
    ASSERT_TRUE(game()->pause);
    ASSERT_TRUE(PauseShown());
    const int left = game()->timeLeft;
    Run(10);
    EXPECT_EQ(game()->timeLeft, left) << "the countdown stands while paused";
    // Every boost, Reset and the shop wait while the panel is open.
    struct Case {
        const char* name;
        void (*press)(DailyGameCtrl*);
    } cases[] = {
        {"reveal", [](DailyGameCtrl* g) { g->OnMagnifyingGlassClick(0); }},
        {"remove", [](DailyGameCtrl* g) { g->onTrashBinClick(0); }},
        {"tip", [](DailyGameCtrl* g) { g->ShowTips(); }},
        {"skip", [](DailyGameCtrl* g) { g->onClickPass(); }},
        {"shop", [](DailyGameCtrl* g) { g->Shopping(); }},
        {"reset", [](DailyGameCtrl* g) { g->Reset(); }},
    };
    for (const Case& c : cases) {
        c.press(game());
        Run(0.3f);
        EXPECT_EQ(MPrefs::GetInt("Total Coin"), 200) << c.name;
        EXPECT_EQ(ValueParent::single->count(), 0) << c.name;
        EXPECT_FALSE(game()->showhint || game()->hadCleared) << c.name;
        EXPECT_FALSE(ShoppingPanel::IsOpen()) << c.name;
        EXPECT_FALSE(CheckPanel::single->gameObject()->activeSelf()) << c.name;
        EXPECT_TRUE(PauseShown()) << c.name;
    }
    // Continue: the countdown and the boosts go on.
    game()->ClosePausePanel();
    Run(0.5f);
    EXPECT_FALSE(game()->pause);
    EXPECT_FALSE(PauseShown());
    Run(3);
    EXPECT_LT(game()->timeLeft, left);
    game()->OnMagnifyingGlassClick(0);
    Run(0.3f);
    EXPECT_EQ(ValueParent::single->count(), 1);
    EXPECT_EQ(MPrefs::GetInt("Total Coin"), 200 - HintShower::price1);
}

TEST_F(DailyGameWorld, TheBackKeyOpensAndClosesThePausePanelAndHomeLeavesFromIt) {
    Open();
    Run(1);
    PressKey(engine::KeyCode::Escape);
    Run(0.5f);
    ASSERT_TRUE(game()->pause);
    EXPECT_TRUE(PauseShown());
    const int left = game()->timeLeft;
    Run(3);
    EXPECT_EQ(game()->timeLeft, left);
    PressKey(engine::KeyCode::Escape);
    Run(0.5f);
    EXPECT_FALSE(PauseShown());
    EXPECT_FALSE(game()->pause) << "closed by the back key, the game goes on";
    Run(3);
    EXPECT_LT(game()->timeLeft, left);
    // A solved answer cannot be paused (the next puzzle is on its way).
    Solve();
    Run(0.1f);
    game()->Pause();
    Run(0.3f);
    EXPECT_FALSE(game()->pause);
    EXPECT_FALSE(PauseShown());
    // Home from the pause panel quits as the home button does: a 0-star record.
    Run(3);
    game()->Pause();
    Run(0.5f);
    ASSERT_TRUE(PauseShown());
    game()->BackToHome();
    Run(2);
    EXPECT_EQ(DailyGameCtrl::single, nullptr);
    EXPECT_EQ(Record(), 0);
}

TEST_F(DailyGameWorld, TheTipShowsTheAnswersEndsOncePerPuzzleForItsPrice) {
    struct Case {
        int coins;
        bool shown;
    } cases[] = {{200, true}, {HintShower::price3, true}, {HintShower::price3 - 1, false}};
    for (const Case& c : cases) {
        RestartRun();
        Open(c.coins);
        game()->ShowTips();
        Run(GameControl::kNoCoinsToShop + 0.5f);  // "Not enough coins" first, then the shop
        EXPECT_EQ(game()->showhint, c.shown) << c.coins;
        EXPECT_EQ(TipShown(), c.shown) << c.coins;
        EXPECT_EQ(ShoppingPanel::IsOpen(), !c.shown) << "too few coins open the shop";
        const int after = c.shown ? c.coins - HintShower::price3 : c.coins;
        EXPECT_EQ(MPrefs::GetInt("Total Coin"), after) << c.coins;
        if (!c.shown) continue;
        EXPECT_EQ(game()->Qttext->text(), DailyGameCtrl::HintText(game()->answer));
        // Once per puzzle: a second press costs nothing.
        game()->ShowTips();
        EXPECT_EQ(MPrefs::GetInt("Total Coin"), after);
    }
    // The next puzzle starts without the tip; it can be bought again for its own answer.
    SolveAndGoOn();
    EXPECT_FALSE(game()->showhint);
    EXPECT_FALSE(TipShown());
    MPrefs::SetInt("Total Coin", 100);
    game()->ShowTips();
    Run(0.3f);
    EXPECT_TRUE(TipShown());
    EXPECT_EQ(game()->Qttext->text(), DailyGameCtrl::HintText(game()->answer));
    EXPECT_EQ(MPrefs::GetInt("Total Coin"), 100 - HintShower::price3);
    // Solved, the tip is no use any more.
    SolveAndGoOn();
    Solve();
    Run(0.1f);
    game()->ShowTips();
    EXPECT_FALSE(game()->showhint);
}

TEST_F(DailyGameWorld, TheTipNamesTheFirstAndLastLetterInTheStoredLanguage) {
    Open();
    struct Case {
        const char* language;
        const char* answer;
        const char* text;
    } cases[] = {
        {"English", "apple", "It starts with A and ends with E."},
        {"English", "ICE CREAM", "It starts with I and ends with M."},
        {"English", "", ""},
        {"Spanish", "sol", "Empieza por S y termina en L."},
        {"Portuguese", "casa", "Começa com C e termina com A."},
    };
    for (const Case& c : cases) {
        MPrefs::SetString("Language", c.language);
        EXPECT_EQ(DailyGameCtrl::HintText(c.answer), c.text) << c.language << " " << c.answer;
    }
    MPrefs::SetString("Language", "English");
}

TEST(DailyChallengeBravo, TheBannerStartsHigherOnWiderScreens) {
    EXPECT_FLOAT_EQ(DailyChallengeBravo::StartY(1080, 1920), 1080.0f / 1920 * 1.78f * 150);
    EXPECT_FLOAT_EQ(DailyChallengeBravo::StartY(540, 960), 540.0f / 960 * 1.78f * 0.5f * 150);
    EXPECT_EQ(DailyChallengeBravo::StartY(100, 0), 0);
}

}  // namespace
