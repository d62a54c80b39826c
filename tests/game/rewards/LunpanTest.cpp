#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/Random.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/profile/DateTimeConvert.h"
#include "game/profile/MPrefs.h"
#include "game/rewards/CoinPanel.h"
#include "game/rewards/Lunpan.h"
#include "game/panels/PanelManager.h"
#include "tests/game/support/TestWorld.h"
#include "tests/game/panels/PanelsTestKit.h"

using namespace emblemix;

namespace {

struct Wheel : emblemix::testing::TestWorld {
    Wheel() : TestWorld("wheel") {}
};

// Over many seeded draws the free wheel pays 10 coins a quarter of the time, 15 coins 60 %,
// 20 coins 10 % and 30 coins 5 %.
TEST_F(Wheel, PaysByItsWeightsOverManyDraws) {
    engine::Random::InitState(12345);
    constexpr int kDraws = 200000;
    std::array<int, 31> byCoins{};
    for (int i = 0; i < kDraws; i++)
        byCoins[lunpan::kCoins[lunpan::Choose(engine::Random::Range(0.0f, 100.0f), lunpan::kWeights)]]++;
    struct Share {
        int coins;
        double percent;
    } shares[] = {{10, 25}, {15, 60}, {20, 10}, {30, 5}};
    for (const Share& s : shares)
        EXPECT_NEAR(100.0 * byCoins[s.coins] / kDraws, s.percent, 0.5) << s.coins << " coins";
}

TEST(LuckyWheel, ChoosesTheFirstSegmentPastTheDrawAndSegmentZeroAtTheTop) {
    struct Case {
        float r;
        int segment;
    } cases[] = {{0, 0}, {12.49f, 0}, {12.5f, 1}, {42.4f, 1}, {42.5f, 2}, {52.5f, 3},
                 {65, 4}, {94.9f, 4}, {95, 5}, {99.99f, 5}, {100, 0}};
    for (const Case& c : cases) EXPECT_EQ(lunpan::Choose(c.r, lunpan::kWeights), c.segment) << c.r;
}

// Twelve turns less 60 degrees a segment, so segment a (drawn 60 a degrees clockwise of the
// pointer) stops under the pointer.
TEST(LuckyWheel, TheTurnEndsWithTheWonSegmentUnderThePointer) {
    for (int a = 0; a < 6; a++) {
        float end = lunpan::EndAngle(0, a);
        EXPECT_FLOAT_EQ(end, -4320.0f + 60.0f * a);
        EXPECT_FLOAT_EQ(std::fmod(end + 4320.0f, 360.0f), 60.0f * a);
    }
    EXPECT_FLOAT_EQ(lunpan::EndAngle(-100, 2), -100 - 4200.0f);
}

// The lights blink fast at first and slow down with the disc.
TEST(LuckyWheel, LightsSlowDownWithTheDisc) {
    std::vector<float> t = lunpan::LightTimes();
    ASSERT_GT(t.size(), 10u);
    EXPECT_FLOAT_EQ(t[0], 0);
    EXPECT_NEAR(t[1] - t[0], 0.25625f, 1e-4);
    EXPECT_NEAR(t[2] - t[1], 0.25625f, 1e-4);
    EXPECT_LE(t[t.size() - 2], lunpan::kTurnTime);
    EXPECT_GT(t.back() - t[t.size() - 2], 0.9f);
}

TEST(LuckyWheel, CountdownPadsMinutesAndSeconds) {
    struct Case {
        double seconds;
        const char* shown;
    } cases[] = {{4 * 3600 - 1, "3:59:59"}, {3 * 3600 + 46 * 60 + 9, "3:46:09"}, {3 * 3600 + 5 * 60 + 9, "3:05:09"},
                 {0.4, "0:00:01"},          {-3, "0:00:00"},                    {40 * 3600, "40:00:00"}};
    for (const Case& c : cases) EXPECT_EQ(choujiangbtn::Countdown(c.seconds), c.shown) << c.seconds;
}

// The start screen's part of the wheel: the coin counter, the wheel and its button, for a
// player on level 10.
struct WheelScreen : panelstest::PanelsWorld {
    lunpan* wheel = nullptr;
    choujiangbtn* button = nullptr;

    void Build() {
        MPrefs::SetInt("EnglishLevel", 10);
        OpenScene("Start");
        auto* normal = engine::GameObject::CreateUI("normalSorting", canvas)->transform();
        auto* high = engine::GameObject::CreateUI("highSorting", canvas)->transform();
        CoinPanel::Create(normal, high, {0, 860});
        PanelManager* manager = PanelManager::Create(canvas);
        auto* btn = engine::GameObject::CreateUI("choujiangbtn", canvas);
        auto* badge = engine::GameObject::CreateUI("badge", btn->transform());
        auto* jishi = engine::GameObject::CreateUI("jishi", badge->transform());
        wheel = lunpan::Create(manager->transform(), btn->transform());
        button = btn->AddComponent<choujiangbtn>();
        button->btnimg = btn->AddComponent<engine::Image>();
        button->jishi = jishi->AddComponent<engine::Text>();
        button->Show();
        Frames(1);
    }
    // The game started again at `at`, as the start screen shows the button.
    void StartAt(engine::DateTime at) {
        now = at;
        RestartRun();
        Build();
    }
    std::string Shown() {
        Frames(1);
        return button->active ? "ready" : button->jishi->text();
    }
    static int Coins() { return MPrefs::GetInt("Total Coin"); }
    static engine::DateTime NextSpin() {
        return DateTimeConvert::ConvertToDateTime(MPrefs::GetString(lunpan::kNextKey));
    }
    // Opens the wheel, spins it and lets it turn to its end; returns the prize.
    int Spin() {
        int before = Coins();
        wheel->Open();
        Frames(30);
        wheel->ChouJiang();
        Frames(static_cast<int>((lunpan::kTurnTime + 0.5f) * 60));
        return Coins() - before;
    }
};

// A spin pays its prize, starts the wait and counts itself in one write, so a kill cannot pay
// it and leave the wheel free; and the wait is four hours, not less.
TEST_F(WheelScreen, ASpinPaysOnceInOneWriteAndThenWaitsFourHours) {
    StartAt({2026, 3, 1, 14, 0, 0});
    ASSERT_TRUE(button->active);
    uint64_t commits = engine::Prefs::Commits();
    int prize = Spin();
    EXPECT_EQ(engine::Prefs::Commits(), commits + 1) << "prize, wait and count in one write";
    EXPECT_NE(std::find(lunpan::kCoins.begin(), lunpan::kCoins.end(), prize), lunpan::kCoins.end()) << prize;
    EXPECT_EQ(MPrefs::GetInt("lunpanCount"), 1);
    engine::DateTime next = NextSpin();
    EXPECT_NEAR(next.SecondsSince(engine::Clock::Now()), 4 * 3600, 1);
    EXPECT_EQ(Shown(), "4:00:00");

    StartAt(next.AddSeconds(-1));
    EXPECT_EQ(Shown(), "0:00:01");
    StartAt(next);
    EXPECT_EQ(Shown(), "ready");
}

// A spin made while the clock was years ahead: set back, the button waits one wait at most from
// the moment it first sees the clock behind, and back at the spin's time the spin's own wait
// rules again, so nothing is paid twice by moving the clock back and forth.
TEST_F(WheelScreen, AClockSetBackNeverWaitsLongerThanOneWait) {
    StartAt({2030, 6, 1, 10, 0, 0});
    int prize = Spin();
    engine::DateTime next = NextSpin();
    struct Case {
        engine::DateTime at;
        const char* shown;
    } cases[] = {
        {{2026, 3, 2, 9, 0, 0}, "4:00:00"},    // first seen behind: one wait from then
        {{2026, 3, 2, 12, 13, 51}, "0:46:09"},
        {next.AddHours(-3), "3:00:00"},        // back at the spin: its own wait
        {{2026, 3, 2, 12, 0, 0}, "4:00:00"},   // behind again: a new first sight
        {{2026, 3, 2, 16, 0, 0}, "ready"},
        {next, "ready"},
    };
    for (const Case& c : cases) {
        StartAt(c.at);
        EXPECT_EQ(Shown(), c.shown) << c.at.ToString();
    }
    EXPECT_EQ(Coins(), prize);
}

}  // namespace
