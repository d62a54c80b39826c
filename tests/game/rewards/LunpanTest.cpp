#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "engine/core/Random.h"
#include "game/rewards/Lunpan.h"
#include "tests/game/support/TestWorld.h"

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

TEST(LuckyWheel, CountdownHasNoLeadingZeros) {
    EXPECT_EQ(choujiangbtn::Countdown(4 * 3600 - 1), "3:59:59");
    EXPECT_EQ(choujiangbtn::Countdown(3 * 3600 + 5 * 60 + 9), "3:5:9");
    EXPECT_EQ(choujiangbtn::Countdown(0.4), "0:0:1");
    EXPECT_EQ(choujiangbtn::Countdown(-3), "0:0:0");
}

}  // namespace
