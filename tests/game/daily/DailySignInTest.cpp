// The daily sign-in: the game-day rule, the week position it reads from the store, and the
// panel paying today's reward, doubled by a video.
#include <gtest/gtest.h>

#include <climits>

#include "engine/core/Clock.h"
#include "engine/store/Prefs.h"
#include "game/ads/AdManager.h"
#include "game/daily/DailyPanel.h"
#include "game/ui/Palette.h"
#include "game/daily/DailySignIn.h"
#include "game/profile/MPrefs.h"
#include "tests/game/rewards/FreeCoinsTestKit.h"

using namespace emblemix;
using engine::DateTime;

namespace {

TEST(GameDay, TurnsWhenHoursSinceThePastSignInPlusItsHourReach24) {
    struct Case {
        DateTime last, now;
        bool newDay;
    } cases[] = {
        {{2026, 3, 1, 23, 30}, {2026, 3, 2, 0, 10}, false},  // 23 + 0.67 h
        {{2026, 3, 1, 23, 30}, {2026, 3, 2, 0, 30}, true},   // 23 + 1 h
        {{2026, 3, 1, 10, 0}, {2026, 3, 1, 23, 59}, false},
        {{2026, 3, 1, 10, 0}, {2026, 3, 2, 0, 0}, true},
        {{2026, 3, 1, 0, 0}, {2026, 3, 1, 23, 59, 59}, false},
        {{2026, 3, 1, 12, 0}, {2026, 3, 5, 8, 0}, true},      // days missed
        {{2026, 3, 5, 12, 0}, {2026, 3, 1, 12, 0}, false},    // a clock set back
    };
    for (const Case& c : cases)
        EXPECT_EQ(dailysignin::NewGameDay(c.last, c.now), c.newDay)
            << c.last.ToString() << " -> " << c.now.ToString();
}

using SignInWorld = freecoinstest::FreeCoinsWorld;

TEST_F(SignInWorld, TheWeekPositionAdvancesByOneWhateverDaysWereMissedAndWraps) {
    engine::Clock::SetNow({2026, 3, 10, 9, 0, 0});
    // Never signed in: day 1, the first sign-in, and "Sign Days" is created.
    dailysignin::Today first = dailysignin::Read();
    EXPECT_TRUE(first.dayPass);
    EXPECT_EQ(first.n, 0);
    EXPECT_EQ(first.total, 1);
    EXPECT_EQ(MPrefs::GetInt(dailysignin::kSignDays, -1), 0);

    struct Case {
        int signDays, total;
        const char* date;
        bool dayPass;
        int n, newTotal;
    } cases[] = {
        {2, 3, "03/07/2026 09:00:00", true, 3, 4},   // three days missed: still the next day
        {6, 7, "03/09/2026 09:00:00", true, 0, 8},   // after day 7 comes day 1
        {3, 4, "03/10/2026 08:00:00", false, 3, 4},  // already signed today
        {1, 2, "not a date", true, 2, 3},            // unreadable: long ago
    };
    for (const Case& c : cases) {
        MPrefs::SetInt(dailysignin::kSignDays, c.signDays);
        MPrefs::SetInt(dailysignin::kTotalSignDays, c.total);
        MPrefs::SetString(dailysignin::kDate, c.date);
        dailysignin::Today t = dailysignin::Read();
        EXPECT_EQ(t.dayPass, c.dayPass) << c.date;
        EXPECT_EQ(t.n, c.n) << c.date;
        EXPECT_EQ(t.total, c.newTotal) << c.date;
        // Asking changes nothing.
        EXPECT_EQ(MPrefs::GetInt(dailysignin::kSignDays), c.signDays);
        EXPECT_EQ(dailysignin::isDayPass(), c.dayPass);
    }
}

// Stored values at the ends of the int range: the week position still reads as a day of the
// week and the count of sign-ins never wraps below 0.
TEST_F(SignInWorld, DamagedPositionsAndCountsStayInRange) {
    engine::Clock::SetNow({2026, 3, 10, 9, 0, 0});
    struct Case {
        int signDays, total;
        int n, newTotal;
    } cases[] = {
        {INT_MAX, 7, 0, 8},          // read as day 7: today is day 1
        {-5, 2, 1, 3},               // read as day 1
        {2, INT_MAX, 3, INT_MAX},    // the largest count stays the largest
        {2, -40, 3, 1},              // a count below 0 reads as 0
    };
    for (const Case& c : cases) {
        MPrefs::SetInt(dailysignin::kSignDays, c.signDays);
        MPrefs::SetInt(dailysignin::kTotalSignDays, c.total);
        MPrefs::SetString(dailysignin::kDate, "03/09/2026 09:00:00");
        dailysignin::Today t = dailysignin::Read();
        EXPECT_TRUE(t.dayPass);
        EXPECT_EQ(t.n, c.n) << c.signDays;
        EXPECT_EQ(t.total, c.newTotal) << c.total;
    }
}

// A sign-in made while the clock was years ahead: set back, the next sign-in comes with the
// next game day after the clock is first seen behind, not when the clock catches up; back at
// the sign-in's own day it is signed again, so moving the clock back and forth pays nothing
// twice.
TEST_F(SignInWorld, ASignInAheadOfTheClockWaitsOneGameDayAtMost) {
    MPrefs::SetInt(dailysignin::kSignDays, 2);
    MPrefs::SetInt(dailysignin::kTotalSignDays, 3);
    MPrefs::SetString(dailysignin::kDate, "06/01/2030 10:00:00");
    struct Case {
        DateTime now;
        bool dayPass;
    } cases[] = {
        {{2030, 6, 1, 10, 0, 0}, false},
        {{2026, 3, 2, 10, 0, 0}, false},   // first seen behind: signed as of now
        {{2026, 3, 2, 23, 59, 0}, false},
        {{2026, 3, 3, 0, 0, 0}, true},     // the next game day
        {{2030, 6, 1, 12, 0, 0}, false},   // back at the sign-in's own day
        {{2026, 3, 3, 12, 0, 0}, false},   // behind again: a new first sight
        {{2030, 6, 2, 0, 0, 0}, true},
    };
    for (const Case& c : cases) {
        engine::Clock::SetNow(c.now);
        EXPECT_EQ(dailysignin::Read().dayPass, c.dayPass) << c.now.ToString();
        EXPECT_EQ(dailysignin::Read().dayPass, c.dayPass) << "asked twice, " << c.now.ToString();
    }
    EXPECT_EQ(MPrefs::GetString(dailysignin::kDate), "06/01/2030 10:00:00") << "the sign-in itself stays as stored";
}

struct SignInPanel : SignInWorld {
    DailyPanel* panel() const { return DailyPanel::single; }
    // A player on level 10 whose day-3 sign-in is due.
    void DayThreeDue(bool video) {
        Player(0);
        VideoReady(video);
        engine::Clock::SetNow({2026, 3, 10, 9, 0, 0});
        MPrefs::SetInt(dailysignin::kSignDays, 1);
        MPrefs::SetInt(dailysignin::kTotalSignDays, 2);
        MPrefs::SetString(dailysignin::kDate, "03/09/2026 08:00:00");
        OpenGame();
        ASSERT_NE(panel(), nullptr);
        ASSERT_TRUE(DailyPanel::ShowDaily());
        Run(0.5f);
        ASSERT_TRUE(Shown(panel()));
    }
};

TEST_F(SignInPanel, AVideoWatchedToTheEndDoublesTodaysReward) {
    DayThreeDue(true);
    EXPECT_TRUE(panel()->doublebtn->activeSelf());
    EXPECT_TRUE(panel()->signbtn_red->activeSelf());
    EXPECT_FALSE(panel()->signbtn_green->activeSelf());
    EXPECT_EQ(TextAt(panel(), "days/day3/rewardCount"), "x50");
    EXPECT_TRUE(panel()->daily[1]->gou->activeSelf());
    // Today's amount sits on a gold card: it is inked there, gold on the other cards.
    EXPECT_EQ(panel()->daily[2]->rewardCount->color(), palette::Ink);
    EXPECT_EQ(panel()->daily[3]->rewardCount->color(), palette::Gold);

    AdManager::Routes().Reward(reward_reason::kSignInDouble);
    AdManager::Routes().Dismiss(reward_reason::kSignInDouble);
    Run(0.6f);
    EXPECT_TRUE(panel()->dailyDouble);
    EXPECT_FALSE(panel()->doubleButton->IsInteractable());
    EXPECT_EQ(TextAt(panel(), "days/day3/rewardCount"), "+100");

    uint64_t commits = engine::Prefs::Commits();
    Press(panel(), "signbtn_red");
    EXPECT_EQ(engine::Prefs::Commits(), commits + 1) << "the day signed and paid in one write";
    EXPECT_EQ(Coins(), 100);
    EXPECT_EQ(MPrefs::GetInt(dailysignin::kSignDays), 2);
    EXPECT_EQ(MPrefs::GetInt(dailysignin::kTotalSignDays), 3);
    EXPECT_EQ(MPrefs::GetString(dailysignin::kDate).substr(0, 16), "03/10/2026 09:00");
    EXPECT_EQ(MPrefs::GetInt("Tutorial Step"), -1);
    Run(2.5f);
    EXPECT_FALSE(Shown(panel()));
    // A second tap the same day pays nothing.
    panel()->SignIn();
    EXPECT_EQ(Coins(), 100);
}

TEST_F(SignInPanel, AClosedVideoOrNoVideoPaysTheRewardOnce) {
    DayThreeDue(true);
    AdManager::Routes().Dismiss(reward_reason::kSignInDouble);
    EXPECT_FALSE(panel()->dailyDouble);
    EXPECT_FALSE(panel()->doubleButton->IsInteractable());
    uint64_t commits = engine::Prefs::Commits();
    Press(panel(), "signbtn_red");
    EXPECT_EQ(engine::Prefs::Commits(), commits + 1) << "the day signed and paid in one write";
    EXPECT_EQ(Coins(), 50);
    Run(2.5f);

    engine::Clock::SetNow({2026, 3, 11, 9, 0, 0});
    VideoReady(false);
    ASSERT_TRUE(DailyPanel::ShowDaily());
    Run(0.5f);
    EXPECT_FALSE(panel()->doublebtn->activeSelf());
    EXPECT_TRUE(panel()->signbtn_green->activeSelf());
    Press(panel(), "signbtn_green");
    EXPECT_EQ(Coins(), 75);
    EXPECT_EQ(MPrefs::GetInt(dailysignin::kSignDays), 3);
}

}  // namespace
