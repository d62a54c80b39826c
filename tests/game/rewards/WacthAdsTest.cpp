#include <string>

#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "tests/game/rewards/FreeCoinsTestKit.h"

using namespace emblemix;

namespace {

struct VideoButton : freecoinstest::FreeCoinsWorld {
    WacthAds* tv() const { return WacthAds::single; }
    const engine::Sprite* Frame() const { return tv()->tvimg->sprite().get(); }
};

TEST_F(VideoButton, ItAnimatesTheLookOfTheCurrentState) {
    // A level of the table, and an ad placement that answers with no video loaded yet
    // (without a placement, or past the last level, the button is hidden).
    Profile(5, 5, 0, 0);
    VideoReady(false);
    OpenGame();
    ASSERT_NE(tv(), nullptr);
    ASSERT_TRUE(Shown(tv()));
    EXPECT_FALSE(tv()->hasAd());
    // Frames change every 0.1 s and loop through the waiting look.
    Run(0.25f);
    // The samples at 0.25, 0.35 and 0.45 s fall between frame changes, so a loop of two frames
    // shows a, b and a again.
    const engine::Sprite* a = Frame();
    Run(0.1f);
    const engine::Sprite* b = Frame();
    Run(0.1f);
    EXPECT_NE(a, b);
    EXPECT_EQ(Frame(), a);
    for (const engine::Sprite* s : {a, b})
        EXPECT_TRUE(s == tv()->noAd_sprite[0].get() || s == tv()->noAd_sprite[1].get());

    VideoReady(true);
    rewardedvideo::OnRewardedVideoReady();
    EXPECT_TRUE(tv()->hasAd());
    Run(0.25f);
    EXPECT_TRUE(Frame() == tv()->hasAd_sprite[0].get() || Frame() == tv()->hasAd_sprite[1].get());
}

TEST_F(VideoButton, ItWakesASleepingWindowForItsNextPictureAndNeverTurnsInBursts) {
    Profile(5, 5, 0, 0);
    VideoReady(false);
    OpenGame();
    ASSERT_NE(tv(), nullptr);
    Run(0.25f);
    // A window where nothing else moves sleeps until the flip-book's next picture is due.
    rt->Step(1.0f / 60);
    EXPECT_LE(rt->frameWantedWithin(), WacthAds::kFrameTime + 1e-6);
    EXPECT_GT(rt->frameWantedWithin(), 0);
    // After a long sleep (a window that was hidden) one picture turns, and the next waits
    // its time again.
    int before = tv()->index;
    rt->Step(2.0f);
    EXPECT_EQ(tv()->index, (before + 1) % 2);
    rt->Step(1.0f / 60);
    EXPECT_EQ(tv()->index, (before + 1) % 2) << "a burst of pictures after the sleep";
}

TEST_F(VideoButton, BelowLevelThreeTheStateIsLeftAlone) {
    Profile(2, 2, 0, 0);
    VideoReady(true);
    OpenGame();
    // A direct refresh with a video loaded must still leave the state off at level 2.
    tv()->AdBtnState();
    EXPECT_FALSE(tv()->hasAd());
}

TEST_F(VideoButton, ATapRequestsAVideoOnlyWhenOneIsReadyAndTheAnswerIsOpen) {
    Player(0);
    OpenGame();
    {
        engine::LogCapture log;
        tv()->OnClick();
        EXPECT_FALSE(log.Contains("UserChoseToWatchAd 2"));
    }
    VideoReady(true);
    {
        // Each block captures its own log, so a request from an earlier tap cannot satisfy or
        // spoil a later check.
        engine::LogCapture log;
        tv()->OnClick();
        EXPECT_TRUE(log.Contains("UserChoseToWatchAd 2"));
    }
    // The video is still loaded here, so it is the completed answer alone that blocks the tap.
    slots()->iscompleted = true;
    {
        engine::LogCapture log;
        tv()->OnClick();
        EXPECT_FALSE(log.Contains("UserChoseToWatchAd"));
    }
    slots()->iscompleted = false;
}

TEST_F(VideoButton, AWatchedVideoPaysFifteenAndADismissedOneNothing) {
    Player(7);
    VideoReady(true);
    OpenGame();
    rewardedvideo::OnRewardedVideoDismissed(rewardedvideo::kLevelScreen);
    EXPECT_EQ(Coins(), 7);
    // A dismissed video does not switch the button off while another is reported as loaded.
    EXPECT_TRUE(tv()->hasAd());
    rewardedvideo::OnRewardedVideoFinished(rewardedvideo::kLevelScreen);
    EXPECT_EQ(Coins(), 7 + WacthAds::kReward);
    // The raised counter shows that the coins went through the coin panel, taking 7 to 22, and
    // were not just written to the store.
    EXPECT_TRUE(CoinPanel::single->isRaised());
}

}  // namespace
