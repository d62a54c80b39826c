// The ad rules: rewards by reason, early dismissal, the level-pass interstitial with its
// 30 s interval, and the one-time gift after an interstitial.
#include <stdexcept>

#include "engine/core/Log.h"
#include "game/rewards/CoinPanel.h"
#include "game/rewards/WacthAds.h"
#include "tests/game/ads/AdsTestKit.h"

using namespace emblemix;

namespace {

struct AdRules : adstest::AdsWorld {
    // A returning player on `level` with `coins`, in the level screen, ads filling always.
    void Playing(int level, int coins = 0) {
        Set("ads", "always");
        Profile(level, level, 0, coins);
        // As in the game: the ads start with the loading scene, before any level.
        StartAds();
        OpenGame();
        ASSERT_TRUE(RunUntil([this] { return VideoLoaded() && rules()->interAdIsLoaded(); }, 3));
    }
    static int Coins() { return MPrefs::GetInt("Total Coin", -1); }
    // Watches the video of `reason`: to its end, or closed `early`.
    void Watch(int reason, bool early) {
        rules()->UserChoseToWatchAd(reason);
        ASSERT_TRUE(RunUntil([] { return Placeholder() != nullptr; }, 1));
        if (!early) Run(2.1f);
        ASSERT_EQ(Placeholder()->completed(), !early);
        Placeholder()->Close();
        Run(1.5f);  // coins fly in
    }
};

TEST_F(AdRules, AFinishedVideoPaysItsReasonsReward) {
    Playing(5);
    Watch(rewardedvideo::kLevelScreen, false);
    EXPECT_EQ(Coins(), WacthAds::kReward);
    // A reason outside the table pays 15 coins through the coin panel.
    Watch(5, false);
    EXPECT_EQ(Coins(), WacthAds::kReward + reward_reason::kFallbackCoins);
}

TEST_F(AdRules, ClosingEarlyPaysNothing) {
    Playing(5);
    Watch(rewardedvideo::kLevelScreen, true);
    EXPECT_EQ(Coins(), 0);
    // The next video loads, and the button says so.
    ASSERT_TRUE(RunUntil([this] { return VideoLoaded(); }, 2));
    Frames(2);
    ASSERT_NE(WacthAds::single, nullptr);
    EXPECT_TRUE(WacthAds::single->hasAd());
}

TEST_F(AdRules, WhileAVideoShowsTheGameHasNoFocus) {
    Playing(5);
    struct FocusProbe : engine::Behaviour {
        std::vector<bool> seen;
        void OnApplicationFocus(bool f) override { seen.push_back(f); }
    };
    auto* probe = engine::GameObject::Create("probe")->AddComponent<FocusProbe>();
    Frames(1);
    Watch(rewardedvideo::kLevelScreen, true);
    EXPECT_EQ(probe->seen, (std::vector<bool>{false, true}));
}

TEST_F(AdRules, AThrowingRewardHandlerLosesOnlyThatReward) {
    Playing(5);
    auto* owner = engine::GameObject::Create("owner")->AddComponent<engine::Behaviour>();
    int paid = 0;
    AdManager::Routes().Register(owner, reward_reason::kTicket,
                                 {[] { throw std::runtime_error("broken ticket"); }, {}, {}, {}});
    engine::LogCapture log;
    Watch(reward_reason::kTicket, false);
    EXPECT_TRUE(log.Contains("broken ticket"));
    AdManager::Routes().Register(owner, reward_reason::kTicket, {[&] { paid++; }, {}, {}, {}});
    Watch(reward_reason::kTicket, false);
    EXPECT_EQ(paid, 1);
}

TEST_F(AdRules, AReasonWhosePanelIsGonePaysNothing) {
    Playing(5);
    {
        auto* owner = engine::GameObject::Create("owner")->AddComponent<engine::Behaviour>();
        AdManager::Routes().Register(owner, reward_reason::kMonthlyBox,
                                     {[] { ADD_FAILURE() << "a dead panel was paid"; }, {}, {}, {}});
        engine::Destroy(owner->gameObject());
        Frames(1);
    }
    Watch(reward_reason::kMonthlyBox, false);
    EXPECT_EQ(Coins(), 0);
}

struct LevelPassCase {
    int highest;
    bool shown;
};

TEST_F(AdRules, TheLevelPassInterstitialWaitsForLevelSeven) {
    for (LevelPassCase c : {LevelPassCase{6, false}, LevelPassCase{7, true}}) {
        SCOPED_TRACE(c.highest);
        TearDown();
        SetUp();
        Playing(c.highest);
        rules()->ShowLevelPassInterAd(c.highest - 1);
        Frames(2);
        EXPECT_EQ(Placeholder() != nullptr, c.shown);
        EXPECT_EQ(rules()->InterAdFirstShow, c.shown);
        EXPECT_EQ(MPrefs::GetInt("HasClaimOneTimeBonus"), c.shown ? 1 : 0);
    }
}

TEST_F(AdRules, ALaterInterstitialWaitsThirtySecondsAfterTheLast) {
    Playing(7);
    rules()->ShowLevelPassInterAd(6);
    ASSERT_TRUE(RunUntil([] { return Placeholder() != nullptr; }, 1));
    Run(2.1f);
    Placeholder()->Close();
    ASSERT_TRUE(RunUntil([this] { return rules()->interAdIsLoaded(); }, 2));
    // Within 30 s of the first: none.
    rules()->ShowLevelPassInterAd(7);
    Frames(2);
    EXPECT_EQ(Placeholder(), nullptr);
    Run(30);
    rules()->ShowLevelPassInterAd(8);
    EXPECT_TRUE(RunUntil([] { return Placeholder() != nullptr; }, 1));
    // The trivia's end does not wait.
    Run(2.1f);
    Placeholder()->Close();
    ASSERT_TRUE(RunUntil([this] { return rules()->interAdIsLoaded(); }, 2));
    rules()->ShowTriviaEndInterAd();
    EXPECT_TRUE(RunUntil([] { return Placeholder() != nullptr; }, 1));
}

TEST_F(AdRules, AnInterstitialCannotBeClosedBeforeItsEnd) {
    Playing(7);
    rules()->ShowLevelPassInterAd(6);
    ASSERT_TRUE(RunUntil([] { return Placeholder() != nullptr; }, 1));
    EXPECT_FALSE(Placeholder()->transform()->Find("Close")->gameObject()->activeSelf());
    Run(2.1f);
    EXPECT_TRUE(Placeholder()->transform()->Find("Close")->gameObject()->activeSelf());
}

}  // namespace
