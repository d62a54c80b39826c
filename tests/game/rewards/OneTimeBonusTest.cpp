/*
 * Follows the one-time gift from the decision to offer it, through either way of taking it, to the
 * claimed flag that stops a second payment. A test saves a player with a gift group, opens the
 * level scene, opens the gift and then presses a button or delivers a video callback by hand.
 * Whether a video is ready picks one of two layouts, and the free choice can be pressed in both.
 * Coins, reveals, removals and the claimed flag are read back from the saved state, which outlives
 * the scene.
 */
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/store/Prefs.h"
#include "game/panels/PanelManager.h"
#include "tests/game/rewards/FreeCoinsTestKit.h"

using namespace emblemix;

namespace {

struct Gift : freecoinstest::FreeCoinsWorld {
    // Looked up anew on each call, so it follows the panel that a reloaded scene creates.
    OneTimeBonus* gift() const { return OneTimeBonus::single; }
    // A failed ASSERT here returns from this helper only; the calling test goes on.
    void OpenGift() {
        ASSERT_TRUE(OneTimeBonus::TryOpen());
        Run(0.5f);
        ASSERT_TRUE(Shown(gift()));
    }
};

// Who gets the gift when a boost is too dear: only the two gift groups, only while unclaimed.
TEST_F(Gift, OfferedOnlyToTheGiftGroupsWhileUnclaimed) {
    struct Case {
        int group;
        bool claimed;
        bool offered;
    } cases[] = {{-1, false, false}, {0, false, false}, {1, false, true},
                 {2, false, true},   {1, true, false},  {2, true, false}};
    Player(0);
    OpenGame();
    for (const Case& c : cases) {
        // Group -1 stands for a player without the key, so the key is deleted rather than set to
        // -1. Group 0 covers a stored value that gets no gift.
        if (c.group < 0)
            engine::Prefs::DeleteKey("OneTimeBonusTest");
        else
            MPrefs::SetInt("OneTimeBonusTest", c.group);
        OneTimeBonus::SetHasClaimed(c.claimed);
        EXPECT_EQ(OneTimeBonus::ShouldOffer(), c.offered) << "group " << c.group << " claimed " << c.claimed;
        EXPECT_EQ(OneTimeBonus::TryOpen(), c.offered) << "group " << c.group << " claimed " << c.claimed;
        Run(0.5f);
        EXPECT_EQ(Shown(gift()), c.offered);
        // Closed again so that the next case starts with the panel hidden; otherwise a case that
        // expects no offer would still find it shown.
        if (Shown(gift())) gift()->ClosePanel();
        Run(0.5f);
    }
}

TEST_F(Gift, TheFreeChoicePaysThirtyCoinsAndOneRevealExactlyOnce) {
    Player(5, 1);
    OpenGame();
    OpenGift();
    // No video is ever loaded yet: the panel offers only the free gift.
    EXPECT_TRUE(gift()->noAd_mode->activeSelf());
    EXPECT_FALSE(gift()->Ad_mode->activeSelf());

    // The commit count is taken just before the press, so the press must add exactly one. With two
    // writes, a game killed between them could keep the coins with the gift still unclaimed, or
    // the claim without the coins.
    uint64_t commits = engine::Prefs::Commits();
    Press(gift(), "noAd_mode/ChoseA");
    EXPECT_EQ(engine::Prefs::Commits(), commits + 1) << "claimed and paid in one write";
    EXPECT_EQ(Coins(), 35);
    EXPECT_EQ(Reveals(), 1);
    EXPECT_EQ(Removals(), 0);
    // Read from the preferences as well as through hasClaimed, because the stored value is what a
    // later run of the game starts from.
    EXPECT_EQ(engine::Prefs::GetInt(OneTimeBonus::kClaimedKey, -1), 1);
    EXPECT_TRUE(OneTimeBonus::hasClaimed());
    Run(0.6f);
    EXPECT_FALSE(Shown(gift()));

    // A second tap, or a video finishing late, pays nothing.
    gift()->ChoseBonusA();
    rewardedvideo::OnRewardedVideoFinished(rewardedvideo::kOneTimeBonus);
    EXPECT_EQ(Coins(), 35);
    EXPECT_EQ(Reveals(), 1);
    EXPECT_EQ(Removals(), 0);
    EXPECT_FALSE(OneTimeBonus::TryOpen());
}

TEST_F(Gift, ASpentGiftStaysSpentWhenTheSceneIsBuiltAgain) {
    Player(0, 1);
    OpenGame();
    OpenGift();
    Press(gift(), "noAd_mode/ChoseA");
    Run(2.5f);
    ASSERT_EQ(Coins(), 30);

    // Loading the scene again replaces the panel, so whatever still blocks the gift afterwards
    // cannot have been held in the old one.
    engine::SceneManager::LoadSceneNow("Game");
    Frames(3);
    ASSERT_NE(gift(), nullptr);
    EXPECT_FALSE(OneTimeBonus::ShouldOffer());
    EXPECT_FALSE(OneTimeBonus::TryOpen());
    Run(0.5f);
    EXPECT_FALSE(Shown(gift()));
    // Even a panel opened directly pays nothing again.
    gift()->Open();
    Run(0.5f);
    Press(gift(), "noAd_mode/ChoseA");
    // The video's payment is called directly too, as the claimed flag has to stop both ways of
    // paying, not just the button.
    gift()->GetBonusB();
    EXPECT_EQ(Coins(), 30);
    EXPECT_EQ(Reveals(), 1);
    EXPECT_EQ(Removals(), 0);
}

TEST_F(Gift, TheVideoChoicePaysItsBiggerGiftOnceTheVideoEnds) {
    Player(0, 2);
    // Set before the game and the gift open, since the layout checked below depends on the answer.
    VideoReady(true);
    OpenGame();
    OpenGift();
    EXPECT_TRUE(gift()->Ad_mode->activeSelf());
    EXPECT_FALSE(gift()->noAd_mode->activeSelf());

    engine::LogCapture log;
    Press(gift(), "Ad_mode/adbtn");
    EXPECT_TRUE(log.Contains("UserChoseToWatchAd 8"));
    // Pressing the button only asks for the video. Nothing is paid or claimed until the finished
    // callback arrives, so a player who leaves the video early still has the gift.
    EXPECT_EQ(Coins(), 0);
    EXPECT_FALSE(OneTimeBonus::hasClaimed());

    uint64_t commits = engine::Prefs::Commits();
    rewardedvideo::OnRewardedVideoFinished(rewardedvideo::kOneTimeBonus);
    EXPECT_EQ(engine::Prefs::Commits(), commits + 1) << "claimed and paid in one write";
    EXPECT_EQ(Coins(), 50);
    EXPECT_EQ(Reveals(), 2);
    EXPECT_EQ(Removals(), 1);
    EXPECT_TRUE(OneTimeBonus::hasClaimed());
    Run(0.6f);
    EXPECT_FALSE(Shown(gift()));

    gift()->ChoseBonusA();
    rewardedvideo::OnRewardedVideoFinished(rewardedvideo::kOneTimeBonus);
    EXPECT_EQ(Coins(), 50);
    EXPECT_EQ(Reveals(), 2);
}

TEST_F(Gift, ADismissedVideoLeavesTheVideoChoiceStillAndUnusable) {
    Player(0, 1);
    VideoReady(true);
    OpenGame();
    OpenGift();
    // The pulse scales the button's first child, not the button. The scale must differ from 1
    // while the video can be chosen and be back at 1 after the dismissal, not frozen partway.
    engine::Transform* face = gift()->adbtn->transform()->GetChild(0);
    Run(0.3f);
    EXPECT_NE(face->localScale().x, 1.0f);  // pulsing

    rewardedvideo::OnRewardedVideoDismissed(rewardedvideo::kOneTimeBonus);
    EXPECT_FALSE(gift()->adbtn->IsInteractable());
    Run(0.5f);
    EXPECT_FLOAT_EQ(face->localScale().x, 1.0f);
    EXPECT_EQ(Coins(), 0);
    EXPECT_FALSE(OneTimeBonus::hasClaimed());
    // The free choice is still there.
    Press(gift(), "Ad_mode/ChoseA");
    EXPECT_EQ(Coins(), 30);
}

// The level controller may open the panel through the manager rather than through Open.
TEST_F(Gift, OpenedByThePanelManagerItShowsExactlyOneLayout) {
    // Each pass saves the player and builds the scene again with the other video answer. The two
    // layouts are checked as opposites, so showing both or neither fails.
    for (bool video : {false, true}) {
        Player(0, 1);
        VideoReady(video);
        OpenGame();
        PanelManager::single->OpenBonusPanel(0.3f);
        Run(0.5f);
        ASSERT_TRUE(Shown(gift()));
        EXPECT_EQ(gift()->Ad_mode->activeSelf(), video);
        EXPECT_EQ(gift()->noAd_mode->activeSelf(), !video);
    }
}

// Marking the gift spent without a counter to pay through would lose it for good.
TEST_F(Gift, WithoutACoinCounterTheGiftStaysUnclaimed) {
    Player(0, 1);
    OpenGame();
    OpenGift();
    // The frame that follows lets the destruction take effect; the test goes on only once the
    // static pointer is null.
    engine::Destroy(CoinPanel::single->gameObject());
    Frames(1);
    ASSERT_EQ(CoinPanel::single, nullptr);
    engine::LogCapture log;
    gift()->ChoseBonusA();
    EXPECT_TRUE(log.Contains("the gift stays unclaimed"));
    EXPECT_FALSE(OneTimeBonus::hasClaimed());
    EXPECT_EQ(Coins(), 0);
    // The reveal is held back along with the coins, so the gift is never half paid.
    EXPECT_EQ(Reveals(), 0);
}

}  // namespace
