/*
 * Checks the shop panel as a player meets it: opened from the coin counter, showing the balance
 * and offering coins for a rewarded video. Tests save a player, open the level scene and open the
 * shop, then compare its text, its button and the level's pause flag. No real video plays; the
 * tests set the answer to "is one loaded" and call the ready, dismissed and finished callbacks
 * themselves.
 */
#include <string>

#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"
#include "game/panels/PanelManager.h"
#include "tests/game/rewards/FreeCoinsTestKit.h"

using namespace emblemix;

namespace {

struct Shop : freecoinstest::FreeCoinsWorld {
    ShoppingPanel* shop() const { return ShoppingPanel::single; }
    void TapCoinCounter() {
        ASSERT_NE(CoinPanel::single, nullptr);
        CoinPanel::single->button->onClick.Invoke();
        Run(0.5f);
    }
    // Waiting means both signs at once: the loading mark is shown and the button cannot be
    // pressed. The panel must exist, as the pointer is not checked here.
    bool Waiting() const { return shop()->loading->activeSelf() && !shop()->button->IsInteractable(); }
};

TEST_F(Shop, TheCoinCounterOpensItWithTheBalanceAndHowCoinsAreEarned) {
    Player(123);
    OpenGame();
    ASSERT_NE(shop(), nullptr);
    EXPECT_FALSE(Shown(shop()));
    TapCoinCounter();
    ASSERT_TRUE(Shown(shop()));
    EXPECT_EQ(shop()->coin1->text(), "123");
    EXPECT_EQ(TextAt(shop(), "EarnLine/EarnTitle"), "Coins are earned by playing");
    // A long line (Spanish) fills the title's box: the box must keep clear of the star.
    auto* star = static_cast<engine::RectTransform*>(shop()->transform()->Find("EarnLine/star"));
    auto* title = static_cast<engine::RectTransform*>(shop()->transform()->Find("EarnLine/EarnTitle"));
    ASSERT_NE(star, nullptr);
    ASSERT_NE(title, nullptr);
    // Both positions are taken as centres within the same EarnLine parent, so the star's right
    // edge must lie left of the title's left edge. The box is measured rather than the text, which
    // makes the check hold for any language that fits the box.
    EXPECT_LT(star->anchoredPosition().x + star->sizeDelta().x / 2,
              title->anchoredPosition().x - title->sizeDelta().x / 2);
    // Nothing is sold: the only offer is the video, waiting while none is loaded.
    EXPECT_TRUE(Waiting());
    EXPECT_TRUE(gc()->state.pause_);

    Press(shop(), "Close");
    Run(0.5f);
    EXPECT_FALSE(Shown(shop()));
    EXPECT_FALSE(gc()->state.pause_);
}

TEST_F(Shop, OpeningItAgainWhileOpenRefreshesTheBalance) {
    Player(40);
    OpenGame();
    ShoppingPanel::OpenShop();
    Run(0.5f);
    ASSERT_TRUE(Shown(shop()));
    // Changed in the store behind the open panel, so 55 can appear only if the second OpenShop
    // reads the balance again.
    MPrefs::SetInt("Total Coin", 55);
    ShoppingPanel::OpenShop();
    Run(0.5f);
    EXPECT_TRUE(ShoppingPanel::IsOpen());
    EXPECT_EQ(shop()->coin1->text(), "55");
    // The second call must reuse the open shop and not stack another panel on it.
    EXPECT_EQ(PanelManager::single->subPanel, nullptr);
}

TEST_F(Shop, AVideoReadyWhileTheShopIsOpenMakesTheButtonUsable) {
    Player(0);
    OpenGame();
    ShoppingPanel::OpenShop();
    Run(0.5f);
    ASSERT_TRUE(Waiting());
    // A dismissed video keeps it waiting until the next one is ready.
    rewardedvideo::OnRewardedVideoDismissed(rewardedvideo::kShop);
    EXPECT_TRUE(Waiting());
    // This only changes the answer to the query; the ready callback on the next line is what tells
    // the open shop about it.
    VideoReady(true);
    rewardedvideo::OnRewardedVideoReady();
    EXPECT_FALSE(shop()->loading->activeSelf());
    EXPECT_TRUE(shop()->button->IsInteractable());

    engine::LogCapture log;
    Press(shop(), "VideoCard/button");
    EXPECT_TRUE(log.Contains("UserChoseToWatchAd 3"));
    EXPECT_EQ(Coins(), 0);
    rewardedvideo::OnRewardedVideoFinished(rewardedvideo::kShop);
    EXPECT_EQ(Coins(), ShoppingPanel::kReward);
}

TEST_F(Shop, OpenedWithAVideoReadyTheButtonIsUsableAtOnce) {
    Player(0);
    // No ready callback is sent in this test, so the button's state has to come from asking the
    // query.
    VideoReady(true);
    OpenGame();
    ShoppingPanel::OpenShop();
    Run(0.5f);
    EXPECT_FALSE(shop()->loading->activeSelf());
    EXPECT_TRUE(shop()->button->IsInteractable());
}

}  // namespace
