// The daily challenge panel: the month boxes through their states, what a play costs, the
// challenge button's unlock and dot, the calendar cells, the back key and a new month.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ads/AdManager.h"
#include "game/daily/DailyChallenge.h"
#include "game/profile/MPrefs.h"
#include "game/rewards/CoinPanel.h"
#include "game/rewards/ShoppingPanel.h"
#include "game/rewards/WacthAds.h"
#include "game/curtain/CutAnim.h"
#include "game/ui/HintObject.h"
#include "game/panels/PanelManager.h"
#include "game/ui/ScreenFit.h"
#include "tests/game/panels/PanelsTestKit.h"

using namespace emblemix;
using engine::DateTime;
using engine::GameObject;

namespace {

// Fixture that plays the daily challenge on a fixed day. A test writes its records to the prefs
// first, then opens the start screen or the panel, because opening reads those records and marks
// newly reached month boxes. After that it taps through the panel's own methods and checks coins,
// keys, visible objects and the active scene. The open flag and the selected day are static, so
// they outlive a scene load.
class Challenge : public panelstest::PanelsWorld {
protected:
    void SetUp() override {
        // Set before the base set-up runs. The tests count on today being the 20th, which leaves
        // 19 past days and 11 future ones in the month.
        now = DateTime{2026, 5, 20, 10, 0, 0};  // May 2026: 31 days from a Friday
        PanelsWorld::SetUp();
        MPrefs::SetInt("Tutorial Step", -1);
        MPrefs::SetInt("EnglishLevel", 15);
        MPrefs::SetInt("Total Coin", 0);
        // The scene a started quiz goes to. DailyGame is staged only by the tests that need it,
        // because the word game's buttons depend on that scene being registered.
        Stage("Trivia");
    }
    // A scene the panel's buttons can go to.
    static void Stage(const char* name) {
        engine::SceneManager::Register(name, [] {
            GameObject::CreateUI("Canvas")->AddComponent<engine::Canvas>();
            CutAnim::Ensure();
        });
    }

    // The start screen's share of the challenge: panels, coins, the shop and the panel.
    void Open() {
        // The builder runs again on each load of Menu, so a reload makes a new panel that reads
        // the prefs and the clock afresh. The new-month and back-key tests rely on this.
        engine::SceneManager::Register("Menu", [] {
            auto* go = GameObject::CreateUI("Canvas");
            go->AddComponent<engine::Canvas>();
            CutAnim::Ensure();
            PanelManager* pm = PanelManager::Create(go->transform());
            ShoppingPanel::Create(pm->transform());
            DailyChallenge::Create(pm->transform());
            auto* slot = GameObject::CreateUI("CoinSlot", go->transform());
            CoinPanel::Create(slot->transform(), go->transform(), {0, 0});
        });
        engine::SceneManager::LoadSceneNow("Menu");
        Frames(2);
    }
    // Opens the panel as the challenge button does.
    void OpenPanel() {
        Open();
        // The order matters: the scene load in Open creates the panel that these calls use, and
        // the day is selected once the panel is open.
        PanelManager::single->OpenDailyChallenge(0);
        panel()->SetActiveDay(DailyChallenge::nowday);
        // Static, so it survives a reload of Menu. While it is true the rebuilt panel opens by
        // itself.
        DailyChallenge::isopen = true;
        Frames(1);
    }

    // Looked up on each call instead of kept in a field, so a test that reloads the scene gets the
    // panel in use now.
    static DailyChallenge* panel() { return DailyChallenge::single; }
    // A null pointer counts as not shown, and so does an active object under a hidden parent. A
    // false result therefore doesn't prove that the object exists.
    static bool Shown(GameObject* go) { return go && go->activeInHierarchy(); }
    static bool Shown(engine::Behaviour* b) { return b && b->gameObject()->activeInHierarchy(); }
    // The default of -1 tells a missing key from a balance of 0.
    static int Coins() { return MPrefs::GetInt("Total Coin", -1); }
    static std::string Active() { return engine::SceneManager::GetActiveScene()->name(); }
    static void Stars(int day, int stars) { MPrefs::SetInt(DailyChallenge::HistoryKey(2026, 5, day), stars); }
    static std::string Box(int i) { return DailyChallenge::BoxKey(2026, 5, i); }
    static std::string AdBox(int i) { return DailyChallenge::ADBoxKey(2026, 5, i); }
    // Stars in May's first days, three a day, then the rest on the next.
    static void MonthOf(int total) {
        // 20 stars become 3 on each of days 1 to 6 and 2 on day 7. The largest total used, 45,
        // ends on day 15, so today keeps no record of its own.
        for (int d = 1; total > 0; d++, total -= 3) Stars(d, std::min(3, total));
    }
};

// ------------------------------------------------------------------ month boxes

TEST_F(Challenge, MonthBoxesFollowTheMonthsStarsAndTheirStoredState) {
    // Locked and Collected look the same on screen: the box is shown, still and not collectable.
    // Only the stored key tells them apart, missing for the first and 0 for the second. Bonus
    // means that the box is hidden and its video box stands in its place.
    enum Look { Locked, Collectable, Bonus, Collected };
    // A box key of 1 means reached and waiting, 0 means collected, and no key means not reached.
    // The rows at 19 and 20 stars pin the first box's goal exactly; the second box's goal is only
    // bounded, locked at 20 and open at 41.
    struct Case {
        int stars;
        int stored0;  // Month_..._0 before (-1: none)
        int ad0;      // AD_Month_..._0 before (-1: none)
        Look box0, box1;
        int key0, key1;  // after (-1: none)
    } cases[] = {
        {19, -1, -1, Locked, Locked, -1, -1},
        {20, -1, -1, Collectable, Locked, 1, -1},
        {41, -1, -1, Collectable, Collectable, 1, 1},
        {20, 0, -1, Bonus, Locked, 0, -1},      // collected: the bonus box takes its place
        {20, 0, 1, Bonus, Locked, 0, -1},
        {20, 0, 0, Collected, Locked, 0, -1},   // the bonus is used: the box shows again
        {45, 0, 0, Collected, Collectable, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.stars) + " stars, stored " + std::to_string(c.stored0) + "/" +
                     std::to_string(c.ad0));
        // Wipes what SetUp and the previous case stored, so the level has to be written again
        // before the panel opens.
        engine::Prefs::DeleteAll();
        MPrefs::SetInt("EnglishLevel", 15);
        MonthOf(c.stars);
        // Written only when the case asks for it, because a missing key and a stored 0 are
        // different states.
        if (c.stored0 >= 0) MPrefs::SetInt(Box(0), c.stored0);
        if (c.ad0 >= 0) MPrefs::SetInt(AdBox(0), c.ad0);
        OpenPanel();
        EXPECT_EQ(panel()->totalPoint, c.stars);
        // The bar is full at 80 stars, so 20 stars fill 0.25 of it and 45 fill 0.5625.
        EXPECT_FLOAT_EQ(panel()->progressImg->fillAmount(), std::min(1.0f, c.stars / 80.0f));
        EXPECT_EQ(panel()->monthlyTotal->text(), std::to_string(c.stars));
        for (auto [i, look] : {std::pair{0, c.box0}, std::pair{1, c.box1}}) {
            MonthlyBox* box = panel()->boxs[i];
            EXPECT_EQ(box->boxActive, look == Collectable) << "box " << i;
            EXPECT_EQ(box->shaking(), look == Collectable) << "box " << i;
            // The box and its bonus box share one place, so exactly one of the two may be visible.
            EXPECT_EQ(Shown(box), look != Bonus) << "box " << i;
            EXPECT_EQ(Shown(box->condition), look != Bonus) << "box " << i;
            EXPECT_EQ(Shown(panel()->adboxes[i]), look == Bonus) << "box " << i;
        }
        // Nothing has been tapped yet, so a key that went from missing to 1 was written by opening
        // the panel. A stored 0 must stay 0, or a collected box could be collected again.
        EXPECT_EQ(MPrefs::GetInt(Box(0), -1), c.key0);
        EXPECT_EQ(MPrefs::GetInt(Box(1), -1), c.key1);
    }
}

TEST_F(Challenge, ACollectableBoxPaysOnceAndItsBonusBoxPaysForAVideo) {
    MonthOf(20);
    // Set before the panel opens; the bonus box gives its reward for a video and needs one loaded.
    rewardedvideo::SetLoadedQuery([] { return true; });
    OpenPanel();
    MonthlyBox* box = panel()->boxs[0];
    ASSERT_TRUE(box->boxActive);
    // Box 1 is not reached: a tap does nothing.
    panel()->boxs[1]->OnClick();
    EXPECT_EQ(Coins(), 0);
    // Coins and the collected mark must reach storage in the same commit. With two commits, a game
    // stopped between them could keep the coins and still offer the box.
    uint64_t commits = engine::Prefs::Commits();
    box->OnClick();
    EXPECT_EQ(engine::Prefs::Commits(), commits + 1) << "paid and marked collected in one write";
    EXPECT_EQ(Coins(), 20);
    EXPECT_EQ(MPrefs::GetInt(Box(0), -1), 0);
    EXPECT_FALSE(box->shaking());
    EXPECT_FALSE(Shown(box));
    EXPECT_TRUE(Shown(panel()->adboxes[0]));
    // The box is hidden by now, but the call still reaches it. The refusal must come from the
    // stored state, not from the box being out of sight.
    box->OnClick();
    EXPECT_EQ(Coins(), 20) << "a collected box pays nothing more";

    panel()->adboxes[0]->OnClick();
    // The tap remembers which box the video is for, because EarnAdBoxReward takes no argument. The
    // value -1 means that none is chosen.
    EXPECT_EQ(panel()->index, 0);
    AdManager::Routes().Reward(DailyChallenge::kAdReason);  // no route in this scene
    // Counted afresh after the routed reward, so the check covers EarnAdBoxReward alone. The 40
    // coins are 20 for the box and 20 for the video, which shows that the routed call paid
    // nothing.
    commits = engine::Prefs::Commits();
    panel()->EarnAdBoxReward();
    EXPECT_EQ(engine::Prefs::Commits(), commits + 1) << "paid and used up in one write";
    EXPECT_EQ(Coins(), 40);
    EXPECT_EQ(MPrefs::GetInt(AdBox(0), -1), 0);
    EXPECT_TRUE(Shown(box));
    EXPECT_FALSE(Shown(panel()->adboxes[0]));
    // The index may still point at box 0, so the stored 0 in the AD key is what has to stop a
    // second payment.
    panel()->EarnAdBoxReward();
    EXPECT_EQ(Coins(), 40) << "a used bonus box pays nothing more";
}

TEST_F(Challenge, WithoutAVideoTheBonusBoxWaits) {
    MonthOf(20);
    MPrefs::SetInt(Box(0), 0);
    rewardedvideo::SetLoadedQuery([] { return false; });
    OpenPanel();
    panel()->OnClickAdBox(0);
    // No box was chosen and no AD key written, so the bonus stays available for when a video is
    // loaded.
    EXPECT_EQ(panel()->index, -1);
    EXPECT_FALSE(MPrefs::HasKey(AdBox(0)));
}

// ------------------------------------------------------------------ what a play costs

TEST_F(Challenge, TodaysFirstPlayIsFreeEveryOtherCostsTwentyOrOpensTheShop) {
    // A replay costs 20. The rows cover a balance above the price (30 leaves 10), one equal to it
    // (20 leaves 0) and one a coin short (19 stays 19 and the shop opens). The shop flag also
    // decides which scene is expected afterwards.
    struct Case {
        int day;
        bool record;
        int coins;
        bool freeOffered;
        int coinsAfter;
        bool shop;
        bool wordGameFree;  // the record is the quiz's: the word game has its own first play
    } cases[] = {
        {20, false, 0, true, 0, false, true},    // today, not played: free
        {20, true, 30, false, 10, false, true},  // today again: 20
        {12, false, 20, false, 0, false, false}, // an earlier day, even never played: 20
        {12, true, 19, false, 19, true, false},  // short: the shop, nothing spent
    };
    // Without this scene the word game's buttons would stay hidden, and the checks on them would
    // fail.
    Stage("DailyGame");
    for (const Case& c : cases) {
        SCOPED_TRACE("day " + std::to_string(c.day) + (c.record ? " played" : "") + ", " +
                     std::to_string(c.coins) + " coins");
        engine::Prefs::DeleteAll();
        MPrefs::SetInt("EnglishLevel", 15);
        MPrefs::SetInt("Total Coin", c.coins);
        if (c.record) Stars(c.day, 1);
        OpenPanel();
        panel()->SetActiveDay(c.day);
        EXPECT_EQ(Shown(panel()->startBtn), c.freeOffered);
        EXPECT_EQ(Shown(panel()->retryBtn), !c.freeOffered);
        // The quiz's record has no say here. The word game is free whenever the chosen day is
        // today, even in the row where the quiz was already played.
        EXPECT_EQ(Shown(panel()->gameStartBtn), c.wordGameFree);
        EXPECT_EQ(Shown(panel()->gameRetryBtn), !c.wordGameFree);
        if (c.freeOffered)
            panel()->StartDailyChallenge();
        else
            panel()->Retry();
        EXPECT_EQ(Coins(), c.coinsAfter);
        EXPECT_EQ(Shown(ShoppingPanel::single), c.shop);
        // Set back for each case, so that the wait for the scene change is counted from the tap
        // and not from the start of the test.
        elapsed = 0;
        RunUntil(1.5);
        EXPECT_EQ(Active(), c.shop ? "Menu" : "Trivia");
        // Checked after the scene change: the selected day is static and has to reach the quiz
        // scene unchanged.
        EXPECT_EQ(DailyChallenge::day, c.day) << "the quiz plays the selected day";
    }
}

TEST_F(Challenge, TheWordGamePlaysTheSelectedDayOnTheSameTermsWithItsOwnFreePlay) {
    Stage("DailyGame");
    MPrefs::SetInt("Total Coin", 25);
    Stars(20, 2);  // the quiz's record of today
    OpenPanel();
    ASSERT_TRUE(Shown(panel()->gameGroup));
    EXPECT_TRUE(Shown(panel()->retryBtn)) << "the quiz was played today";
    EXPECT_TRUE(Shown(panel()->gameStartBtn)) << "the word game was not";
    // Once the word game was played today, it is a replay too.
    MPrefs::SetInt(DailyChallenge::PlayedKey(true, DailyChallenge::year, DailyChallenge::month, 20), 1);
    // Selecting the same day again makes the panel read the new record and swap the free button
    // for the replay button.
    panel()->SetActiveDay(20);
    EXPECT_TRUE(Shown(panel()->gameRetryBtn));
    EXPECT_EQ(panel()->gameRetryBtn->transform()->Find("Label")->gameObject()->GetComponent<engine::Text>()->text(),
              "Replay");
    // A hidden free button tapped anyway still charges a replay.
    panel()->StartDailyGame();
    // 25 coins less the 20 of a replay. The charge follows the record of the day, not the button
    // that was tapped.
    EXPECT_EQ(Coins(), 5);
    elapsed = 0;
    RunUntil(1.5);
    EXPECT_EQ(Active(), "DailyGame");
}

// DailyGame is left unregistered here. The balance of 25 would cover a replay, so coins that stay
// put show that the missing scene stopped it, not a lack of money.
TEST_F(Challenge, WithoutTheWordGameSceneItsButtonsStayAwayAndNothingIsSpent) {
    MPrefs::SetInt("Total Coin", 25);
    Stars(20, 2);
    OpenPanel();
    EXPECT_FALSE(Shown(panel()->gameGroup));
    EXPECT_TRUE(Shown(panel()->quizGroup));
    panel()->RetryDailyGame();
    EXPECT_EQ(Coins(), 25);
}

// ------------------------------------------------------------------ the calendar

TEST_F(Challenge, CellsShowTheirStarsAndOnlyPastDaysCanBeChosen) {
    Stars(3, 2);
    // A stored 0 is a played day without stars and differs from a day with no record, such as day
    // 5 below.
    Stars(4, 0);
    OpenPanel();
    Calendar* cal = panel()->calendar;
    // Six rows for May 2026: the tall background.
    auto* bg = static_cast<engine::RectTransform*>(cal->bg->transform());
    EXPECT_FLOAT_EQ(bg->sizeDelta().y, 734);
    // May 2026 starts on weekday 5, so day d sits in cell d + 4: cells 0 to 4 come before the 1st,
    // day 3 is cell 7, day 31 is cell 35, and cell 36 is the first one after. Unused cells are
    // scaled to 0, not deactivated.
    EXPECT_EQ(cal->dayItemList[4]->transform()->localScale().x, 0) << "before the 1st";
    EXPECT_EQ(cal->dayItemList[36]->transform()->localScale().x, 0) << "after the 31st";
    DayItem* third = cal->ItemOfDay(3);
    ASSERT_EQ(third, cal->dayItemList[7]);
    EXPECT_TRUE(Shown(third->star_parent));
    // The four marks stand for 0 to 3 stars, and only the one whose index equals the record is
    // shown.
    for (int k = 0; k < 4; k++) EXPECT_EQ(Shown(third->star_point[k]), k == 2) << k;
    DayItem* fourth = cal->ItemOfDay(4);
    EXPECT_TRUE(Shown(fourth->star_point[0])) << "a 0-star record shows the 0 mark";
    EXPECT_FALSE(Shown(cal->ItemOfDay(5)->star_parent)) << "no record, no stars";
    DayItem* future = cal->ItemOfDay(21);
    EXPECT_FALSE(Shown(future->star_parent));
    EXPECT_EQ(future->typeImage->color().a, 0);
    EXPECT_EQ(future->dateNum->color(), DayItem::kFutureBrown);
    EXPECT_EQ(cal->ItemOfDay(20)->typeImage->sprite(), cal->ItemOfDay(20)->type_today);
    // Only the selected day's white number is shaded, so it reads on the gold card.
    EXPECT_GT(cal->ItemOfDay(20)->dateShade->effectColor().a, 0);
    EXPECT_EQ(third->dateShade->effectColor().a, 0);
    EXPECT_EQ(future->dateShade->effectColor().a, 0);

    future->OnClick();
    EXPECT_EQ(DailyChallenge::day, 20);
    third->OnClick();
    EXPECT_EQ(DailyChallenge::day, 3);
    // Despite its name, type_today marks the selected day. Once day 3 is chosen, the real today is
    // drawn like any other past day.
    EXPECT_EQ(third->typeImage->sprite(), third->type_today);
    EXPECT_EQ(cal->ItemOfDay(20)->typeImage->sprite(), cal->ItemOfDay(20)->type_pass);
    EXPECT_EQ(cal->ItemOfDay(20)->dateNum->color(), DayItem::kPassGrey);
    EXPECT_GT(third->dateShade->effectColor().a, 0);
    EXPECT_EQ(cal->ItemOfDay(20)->dateShade->effectColor().a, 0);
}

// A stored record is limited to 0 to 3 when read, before it is summed. Adding 19 raw values of
// 2147483647 would overflow an int; limited, they give 57.
TEST_F(Challenge, DamagedRecordsReadAsTheNearestStarsAndTheMonthsSumHolds) {
    struct Case {
        int stored;
        int reads;
    } cases[] = {{2147483647, 3}, {7, 3}, {4, 3}, {-5, 0}, {-2147483647 - 1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE("stored " + std::to_string(c.stored));
        engine::Prefs::DeleteAll();
        MPrefs::SetInt("EnglishLevel", 15);
        // Every past day of May damaged alike: 19 of them, with today's quiz still free.
        for (int d = 1; d < 20; d++) Stars(d, c.stored);
        // The static readers are checked before a panel exists, so a failure here lies in the
        // reading of records and not in the display.
        EXPECT_EQ(DailyChallenge::GetHistoryWithDate(2026, 5, 1), c.reads);
        EXPECT_EQ(DailyChallenge::MonthStars(2026, 5), 19 * c.reads);
        OpenPanel();
        EXPECT_EQ(panel()->monthlyTotal->text(), std::to_string(19 * c.reads));
        DayItem* first = panel()->calendar->ItemOfDay(1);
        for (int k = 0; k < 4; k++) EXPECT_EQ(Shown(first->star_point[k]), k == c.reads) << k;
        EXPECT_TRUE(Shown(panel()->startBtn)) << "today has no record";
    }
}

TEST_F(Challenge, EarlierMonthsCanBeLookedAtButNotPlayed) {
    MPrefs::SetInt(DailyChallenge::HistoryKey(2026, 4, 30), 3);
    MPrefs::SetInt(DailyChallenge::BoxKey(2026, 4, 0), 1);
    OpenPanel();
    EXPECT_FALSE(Shown(panel()->nextMonth));
    panel()->ShowPrevMonth();
    EXPECT_EQ(panel()->monthlyTotal->text(), "3");
    EXPECT_FALSE(Shown(panel()->quizGroup));
    EXPECT_TRUE(Shown(panel()->calendar->ItemOfDay(30)->star_point[3]));
    EXPECT_FALSE(Shown(panel()->calendar->ItemOfDay(30)->star_parent) &&
                 panel()->calendar->ItemOfDay(30)->typeImage->color().a == 0)
        << "every day of a month gone by is a past day";
    panel()->calendar->ItemOfDay(12)->OnClick();
    EXPECT_EQ(DailyChallenge::day, 20) << "a day of another month is not chosen";
    for (int i = 0; i < 12; i++) panel()->ShowPrevMonth();
    // With the step taken above, this makes 13 requests, but only 12 months are granted: May 2026
    // back to May 2025. Year times 12 plus month turns the pair into one number to compare.
    EXPECT_EQ(panel()->shownYear * 12 + panel()->shownMonth, 2025 * 12 + 5) << "a year back at most";
    EXPECT_FALSE(Shown(panel()->prevMonth));
    EXPECT_EQ(panel()->calendar->monthText->text(), "MAY 2025");
    // More steps than the 12 needed, to show that going forward stops at the current month. The
    // title then drops the year again.
    for (int i = 0; i < 20; i++) panel()->ShowNextMonth();
    EXPECT_TRUE(panel()->ShowingThisMonth());
    EXPECT_TRUE(Shown(panel()->quizGroup));
    EXPECT_EQ(panel()->calendar->monthText->text(), "MAY");
}

TEST_F(Challenge, ANewMonthStartsEmptyAndASelectedDayPastTodayFallsBackToToday) {
    MonthOf(30);
    MPrefs::SetInt(Box(0), 0);
    OpenPanel();
    panel()->SetActiveDay(18);
    // The date moves on while the panel is still marked open, so the reload has to reopen it in
    // June. The selected day 18 lies after 1 June and gives way to day 1.
    engine::Clock::SetNow({2026, 6, 1, 9, 0, 0});
    engine::SceneManager::LoadSceneNow("Menu");
    Frames(2);
    ASSERT_TRUE(Shown(panel())) << "the panel was open: it opens again";
    EXPECT_EQ(DailyChallenge::day, 1);
    EXPECT_EQ(DailyChallenge::month, 6);
    // Records and box keys carry year and month, so May's 30 stars and its collected box don't
    // count in June.
    EXPECT_EQ(panel()->totalPoint, 0);
    EXPECT_TRUE(Shown(panel()->startBtn));
    for (MonthlyBox* box : panel()->boxs) EXPECT_FALSE(box->boxActive);
    EXPECT_FALSE(Shown(panel()->adboxes[0]));
}

// ------------------------------------------------------------------ closing

TEST_F(Challenge, TheBackKeyClosesTheShopFirstThenThePanel) {
    MPrefs::SetInt("Total Coin", 3);
    // Today already has a record, so a play costs 20. With 3 coins, Retry opens the shop over the
    // panel, which gives the back key two layers to close one at a time.
    Stars(20, 1);
    OpenPanel();
    panel()->Retry();
    Frames(30);
    ASSERT_TRUE(Shown(ShoppingPanel::single));
    PressKey(engine::KeyCode::Escape);
    Frames(30);
    EXPECT_FALSE(Shown(ShoppingPanel::single));
    EXPECT_TRUE(Shown(panel()));
    EXPECT_TRUE(DailyChallenge::isopen);
    PressKey(engine::KeyCode::Escape);
    EXPECT_FALSE(Shown(panel()));
    EXPECT_FALSE(DailyChallenge::isopen);
    engine::SceneManager::LoadSceneNow("Menu");
    Frames(2);
    EXPECT_FALSE(Shown(panel())) << "closed, it stays closed on the next visit";
}

// ------------------------------------------------------------------ the button

TEST(ChallengeBtnRule, UnlockLevelByLanguageAndGroup) {
    // The language is decided first: German gives 0 even with a running test. The group counts
    // only for a language that has the button and only while a test runs; otherwise the level is
    // 15.
    struct Case {
        const char* language;
        bool hasTest;
        const char* group;
        int level;
    } cases[] = {
        {"English", false, "", 15},        {"Spanish", false, "", 15},
        {"Portuguese", false, "unlock20", 15},  // no running test: the group is not read
        {"French", false, "", 0},          {"German", true, "unlock10", 0},
        {"English", true, "compare", 10},  {"English", true, "unlock10", 10},
        {"English", true, "unlock15", 15}, {"English", true, "unlock20", 20},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ChallengeBtn::LimitLevelFor(c.language, c.hasTest, c.group), c.level)
            << c.language << " " << c.group;
}

// Adds the challenge button, its dot and its hint to the start screen by hand. Prefs and language
// must be written before Build, because the button reads them while its first frames run. Each
// Build loads the scene again and replaces both pointers.
class ChallengeButton : public Challenge {
protected:
    ChallengeBtn* btn = nullptr;
    HintObject* hint = nullptr;
    void Build() {
        Open();
        auto* go = GameObject::CreateUI("DailyBtn", canvas());
        auto* dot = GameObject::CreateUI("hotPoint", go->transform());
        auto* note = GameObject::CreateUI("hintObj", canvas());
        hint = note->AddComponent<HintObject>();
        hint->hintText = GameObject::CreateUI("hintText", note->transform())->AddComponent<engine::Text>();
        hint->groupCanvas = note->AddComponent<engine::CanvasGroup>();
        note->SetActive(false);
        btn = go->AddComponent<ChallengeBtn>();
        // The dot and the hint are connected before any frame runs, so the button's first update
        // already finds them.
        btn->hotPoint = dot;
        btn->hintObj = hint;
        Frames(6);
    }
    static engine::Transform* canvas() { return GameObject::Find("Canvas")->transform(); }
};

TEST_F(ChallengeButton, BelowLevel15ATapShowsTheHintAndOpensNothing) {
    MPrefs::SetInt("EnglishLevel", 14);
    Build();
    // Stored even while the button is locked, so this key doesn't mean that the challenge can be
    // played.
    EXPECT_EQ(MPrefs::GetInt("HasChallenge"), 1);
    EXPECT_FALSE(Shown(btn->hotPoint)) << "locked: no dot";
    btn->OnClick();
    EXPECT_TRUE(Shown(hint));
    EXPECT_EQ(hint->hintText->text(), "Unlocks after level 15");
    EXPECT_FALSE(Shown(panel()));
    EXPECT_FALSE(DailyChallenge::isopen);
    Frames(120);
    EXPECT_FALSE(Shown(hint)) << "it fades after a second";
}

TEST_F(ChallengeButton, FromLevel15ATapOpensTodayAndTheDotFollowsWhatWaits) {
    // The dot shows when today's quiz is unplayed or a month box is waiting (key 1). A collected
    // box (key 0) doesn't bring it back.
    struct Case {
        bool todayPlayed;
        int box0;  // -1 none
        bool dot;
    } cases[] = {
        {false, -1, true},  // today not played
        {true, -1, false},
        {true, 1, true},    // a month box waits
        {true, 0, false},
    };
    for (const Case& c : cases) {
        engine::Prefs::DeleteAll();
        MPrefs::SetInt("EnglishLevel", 15);
        if (c.todayPlayed) Stars(20, 3);
        if (c.box0 >= 0) {
            MonthOf(20);
            if (c.todayPlayed) Stars(20, 3);
            MPrefs::SetInt(Box(0), c.box0);
        }
        Build();
        EXPECT_EQ(Shown(btn->hotPoint), c.dot) << c.todayPlayed << " " << c.box0;
    }
    // A different day is selected first, so that the 20 below can only come from the tap.
    DailyChallenge::day = 3;
    btn->OnClick();
    EXPECT_TRUE(Shown(panel()));
    EXPECT_TRUE(DailyChallenge::isopen);
    EXPECT_EQ(DailyChallenge::day, 20) << "the button selects today";
}

TEST_F(ChallengeButton, FrenchHidesTheButton) {
    // Expected misses: a language the game does not offer.
    ExpectLogged("Localization Key Not Found French");
    // Set before Build, since the button decides from the language whether it appears at all.
    MPrefs::SetLanguage("French");
    Build();
    EXPECT_FALSE(btn->gameObject()->activeSelf());
    EXPECT_EQ(btn->limitLevel, 0);
}

// The calendar is the tallest panel of the start screen: on a wide window, and on a tall one,
// with the banner strip along the bottom it shrinks into the room above the strip, and it
// follows the window through a resize while it is open.
TEST_F(Challenge, TheCalendarStaysAboveTheBanner) {
    // This start screen differs from the one in Open: its canvas has CanvasScale, so the layout
    // follows the window size, and it has no coin panel.
    engine::SceneManager::Register("Menu", [] {
        auto* go = GameObject::CreateUI("Canvas");
        go->AddComponent<engine::Canvas>();
        go->AddComponent<CanvasScale>();
        CutAnim::Ensure();
        PanelManager* pm = PanelManager::Create(go->transform());
        ShoppingPanel::Create(pm->transform());
        DailyChallenge::Create(pm->transform());
    });
    // A phone's banner: 50 density pixels high in portrait, 32 in landscape.
    bannerstrip::SetSource([] {
        // The shorter side counts as 360 density pixels. A 540x960 window gets 50 * 540 / 360 = 75
        // pixels of banner, and 960x600 gets 32 * 600 / 360 = 53, rounded down.
        int w = engine::Screen::width(), h = engine::Screen::height();
        return (w > h ? 32 : 50) * std::min(w, h) / 360;
    });
    struct Size {
        int w, h;
    };
    engine::Screen::SetSize(960, 600);
    engine::SceneManager::LoadSceneNow("Menu");
    Frames(2);
    PanelManager::single->OpenDailyChallenge(0.3f);
    panel()->SetActiveDay(DailyChallenge::nowday);
    DailyChallenge::isopen = true;
    Frames(30);
    // The first size is the one the panel was opened at; the others resize the window while it
    // stays open, from landscape to portrait.
    for (Size size : {Size{960, 600}, Size{1280, 720}, Size{1920, 1080}, Size{540, 960}, Size{1080, 1920}}) {
        SCOPED_TRACE(std::to_string(size.w) + "x" + std::to_string(size.h));
        engine::Screen::SetSize(size.w, size.h);
        Frames(2);
        auto* rt = static_cast<engine::RectTransform*>(panel()->transform());
        ASSERT_TRUE(Shown(panel())) << rt->localScale().x;
        // Corners come in canvas units, while the banner and the window are measured in pixels.
        // This factor converts them, and the half pixel in the checks allows for rounding.
        float unit = engine::Canvas::RootOf(rt)->scaleFactor();
        engine::Vector2 c[4];
        rt->GetWorldCorners(c);
        EXPECT_GE(c[0].y * unit, bannerstrip::HeightPixels() - 0.5f) << "the calendar reaches under the banner";
        EXPECT_LE(c[2].y * unit, size.h + 0.5f) << "the calendar rises above the window";
        // Keeps the panel from passing by being tiny. At 1280x720 the strip takes 64 pixels and
        // leaves 656, and the panel must be taller than 576 of them.
        EXPECT_GT((c[2].y - c[0].y) * unit, 0.8f * size.h) << "the calendar shrank more than it had to";
    }
    // The source is shared by the whole program, so it is cleared to keep this banner out of later
    // tests.
    bannerstrip::SetSource({});
}

}  // namespace
