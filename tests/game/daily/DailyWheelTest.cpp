// The daily wheel, the sign-in's wheel form: each segment's prize alternates between its low
// and its high one, the spin is paid only on a day not signed yet, and the hint about the
// flip shows once.
#include <gtest/gtest.h>

#include <string>

#include "engine/app/Settings.h"
#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "game/daily/DailyLunpanTest.h"
#include "game/daily/DailyPanel.h"
#include "game/daily/DailySignIn.h"
#include "game/profile/MPrefs.h"
#include "tests/game/rewards/FreeCoinsTestKit.h"

using namespace emblemix;

namespace {

struct DailyWheel : freecoinstest::FreeCoinsWorld {
    DailyLunpanTest* wheel() const { return DailyLunpanTest::single; }
    // What the player owns of the kind segment i pays.
    static int Owned(int i) {
        switch (DailyLunpanTest::type[static_cast<size_t>(i)]) {
            case 0: return Coins();
            case 1: return Reveals();
            default: return Removals();
        }
    }
    void Build() {
        Player(0);
        MPrefs::SetInt("SearchNumbers", 0);
        MPrefs::SetInt("DeleteNumbers", 0);
        engine::Settings::Set(DailyLunpanTest::kFormSetting, DailyLunpanTest::kWheelForm);
        engine::Clock::SetNow({2026, 3, 10, 9, 0, 0});
        OpenGame();
        ASSERT_NE(wheel(), nullptr);
    }
    void OpenOn(engine::DateTime now) {
        engine::Clock::SetNow(now);
        ASSERT_TRUE(DailyPanel::ShowDaily());
        Run(0.5f);
        ASSERT_TRUE(Shown(wheel()));
    }
};

// Winning daily segment 2 for the first time pays 30 coins and flips it to 60; winning it
// again pays 60 and flips it back. A reveal-letter prize of 2 adds 2 reveals.
TEST_F(DailyWheel, EachWinPaysTheSegmentsPrizeAndFlipsItBetweenLowAndHigh) {
    Build();
    struct Case {
        int segment;
        int paid;     // this win
        int next;     // the segment's prize after it
    } cases[] = {
        {2, 30, 60}, {2, 60, 30}, {2, 30, 60},  // coins
        {1, 1, 2},   {1, 2, 1},                 // reveals
        {3, 2, 3},                              // a reveal prize of 2
        {5, 1, 2},   {5, 2, 1},                 // decoy removals
        {0, 20, 40}, {4, 40, 80},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("segment " + std::to_string(c.segment) + " paying " + std::to_string(c.paid));
        int before = Owned(c.segment);
        int count = DailyLunpanTest::Count(c.segment);
        EXPECT_EQ(DailyLunpanTest::RewardFor(c.segment, count), c.paid);
        EXPECT_EQ(DailyLunpanTest::PaySegment(c.segment, nullptr), count);
        EXPECT_EQ(Owned(c.segment) - before, c.paid);
        EXPECT_EQ(MPrefs::GetInt(DailyLunpanTest::CountKey(c.segment)), count + 1);
        EXPECT_EQ(DailyLunpanTest::RewardFor(c.segment, count + 1), c.next);
    }
    // The panel's segments show what they pay now.
    wheel()->InitLunpan();
    EXPECT_EQ(wheel()->itemTxt[2]->text(), "x60");
    EXPECT_EQ(wheel()->itemTxt[3]->text(), "x3");
}

// Damaged counts: one below 0 reads as a first win (low), the largest one pays high and
// the next win is low again, and the count stays in range.
TEST_F(DailyWheel, DamagedCountsPayAsTheirLookSaysAndStayInRange) {
    Build();
    struct Case {
        int stored, paid, after;
    } cases[] = {{-3, 30, 1}, {-2147483647 - 1, 30, 1}, {2147483647, 60, 0}, {4, 30, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE("stored " + std::to_string(c.stored));
        MPrefs::SetInt(DailyLunpanTest::CountKey(2), c.stored);
        wheel()->InitLunpan();
        EXPECT_EQ(wheel()->itemTxt[2]->text(), "x" + std::to_string(c.paid));
        int before = Owned(2);
        DailyLunpanTest::PaySegment(2, nullptr);
        EXPECT_EQ(Owned(2) - before, c.paid);
        EXPECT_EQ(MPrefs::GetInt(DailyLunpanTest::CountKey(2)), c.after);
    }
}

TEST_F(DailyWheel, OneSpinPaysOnceADayAndTheHintShowsOnlyTheFirstTime) {
    Build();
    engine::Random::InitState(7);
    for (int day = 10; day <= 11; day++) {
        SCOPED_TRACE("day " + std::to_string(day));
        OpenOn({2026, 3, day, 9, 0, 0});
        wheel()->ChouJiang();
        int a = wheel()->index;
        ASSERT_GE(a, 0);
        EXPECT_TRUE(wheel()->doing);
        wheel()->ChouJiang();  // a second tap while it turns
        EXPECT_EQ(wheel()->index, a);
        wheel()->Close();  // closing while it turns is ignored
        Run(9.0f);
        ASSERT_TRUE(Shown(wheel()));
        EXPECT_TRUE(wheel()->gettingMask->activeSelf());
        int count = DailyLunpanTest::Count(a);
        int prize = DailyLunpanTest::RewardFor(a, count);
        EXPECT_EQ(wheel()->gettingReward->text(), "x" + std::to_string(prize));
        int before = Owned(a);
        Press(wheel(), "getting/card/collect");
        EXPECT_EQ(Owned(a) - before, prize);
        EXPECT_EQ(DailyLunpanTest::Count(a), count + 1);
        EXPECT_FALSE(dailysignin::isDayPass()) << "the day is signed";
        EXPECT_EQ(MPrefs::GetString(dailysignin::kDate).substr(0, 10), "03/" + std::to_string(day) + "/2026");
        // Collecting again the same day pays nothing.
        wheel()->GetReward();
        EXPECT_EQ(Owned(a) - before, prize);

        bool firstTime = day == 10;
        bool hintSeen = false;
        for (int f = 0; f < 60 * 12 && Shown(wheel()); f++) {
            Run(1.0f / 60);
            hintSeen = hintSeen || wheel()->tip->activeSelf();
        }
        EXPECT_FALSE(Shown(wheel())) << "the panel closes by itself";
        EXPECT_EQ(hintSeen, firstTime);
        EXPECT_EQ(MPrefs::GetInt(DailyLunpanTest::kTipsKey, 0), 1);
    }
}

TEST_F(DailyWheel, TheWeekIsTheDefaultForm) {
    Player(0);
    OpenGame();
    EXPECT_FALSE(DailyLunpanTest::Chosen());
    EXPECT_EQ(wheel(), nullptr);
    engine::Clock::SetNow({2026, 3, 10, 9, 0, 0});
    ASSERT_TRUE(DailyPanel::ShowDaily());
    Run(0.5f);
    EXPECT_TRUE(Shown(DailyPanel::single));
}

}  // namespace
