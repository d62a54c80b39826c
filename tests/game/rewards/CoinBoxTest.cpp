// The welcome gift: its amount by price group or region plan, paid once per player whatever
// the player taps, and exactly once when the game is quit while the box opens.
#include <string>

#include "engine/store/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/experiments/ExperimentCatalogue.h"
#include "game/experiments/PolicyManager.h"
#include "game/profile/GameCommon.h"
#include "game/profile/MPrefs.h"
#include "game/rewards/BoxAnim.h"
#include "game/rewards/BoxReward.h"
#include "game/rewards/CoinBox.h"
#include "game/rewards/CoinPanel.h"
#include "game/panels/PanelManager.h"
#include "tests/game/panels/PanelsTestKit.h"

using namespace emblemix;

namespace {

struct WelcomeGift : panelstest::PanelsWorld {
    CoinBox* gift = nullptr;

    // The start screen's part of it: the coin counter, the panel manager and the gift panel.
    void Build() {
        OpenScene("Start");
        engine::GameObject::Create("GameCommon")->AddComponent<GameCommon>();
        auto* normal = engine::GameObject::CreateUI("normalSorting", canvas)->transform();
        auto* high = engine::GameObject::CreateUI("highSorting", canvas)->transform();
        CoinPanel::Create(normal, high, {0, 860});
        PanelManager* manager = PanelManager::Create(canvas);
        gift = CoinBox::Create(manager->transform());
        Frames(1);
    }
    void OpenGift() {
        ASSERT_TRUE(CoinBox::Offered());
        PanelManager::single->OpenCoinBox(0.3f);
        Frames(30);
    }
    static int Coins() { return MPrefs::GetInt("Total Coin"); }
    bool Shown() const { return gift && gift->gameObject()->activeInHierarchy(); }
};

TEST_F(WelcomeGift, PaysItsAmountOnceAndCloses) {
    struct Case {
        const char* what;
        int group;  // -1: no price group
        int plan;
        int coins;
    } cases[] = {
        {"no group, plan 0", -1, 0, 50},
        {"price group 2", 2, 0, 100},
        {"price group 3 in plan 2", 3, 2, 120},
        {"no group, plan 2", -1, 2, 150},
        {"an unknown group", 9, 1, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RestartRun();
        engine::Prefs::DeleteAll();
        MPrefs::SetInt("Total Coin", 0);
        if (c.group >= 0) MPrefs::SetInt("CostTestID", c.group);
        PolicyManager::itempricePlanID = c.plan;
        Build();
        OpenGift();
        ASSERT_TRUE(Shown());
        EXPECT_EQ(gift->rewardtxt->text(), "x" + std::to_string(c.coins));
        gift->OnClaimBtnClick();
        EXPECT_FALSE(CoinBox::Offered());
        EXPECT_FALSE(gift->claim->interactable());
        Frames(60);
        gift->OnClaimBtnClick();  // a second tap while the box opens
        Frames(6 * 60);
        EXPECT_EQ(Coins(), c.coins);
        EXPECT_EQ(boxreward::Owed(), 0);
        EXPECT_FALSE(Shown());
        // Shown again (nothing should open it, but if anything did) it pays nothing.
        PanelManager::single->OpenCoinBox(0.3f);
        Frames(30);
        gift->OnClaimBtnClick();
        Frames(6 * 60);
        EXPECT_EQ(Coins(), c.coins);
        PolicyManager::itempricePlanID = 0;
    }
}

// Quitting at any moment after the claim pays the gift exactly once: in this run, or at the
// next start; and a start after that neither offers nor pays it again.
TEST_F(WelcomeGift, IsPaidExactlyOnceWhenTheGameIsQuitWhileTheBoxOpens) {
    for (float quitAt = 0; quitAt <= 5.0f; quitAt += 0.25f) {
        SCOPED_TRACE("quit " + std::to_string(quitAt) + " s after the claim");
        RestartRun();
        engine::Prefs::DeleteAll();
        MPrefs::SetInt("Total Coin", 0);
        Build();
        OpenGift();
        gift->OnClaimBtnClick();
        Frames(static_cast<int>(quitAt * 60));
        EXPECT_EQ(Coins() + boxreward::Owed(), 50) << "paid or owed, never both, never lost";

        RestartRun();
        Build();
        Frames(60);
        EXPECT_FALSE(CoinBox::Offered());
        EXPECT_EQ(Coins(), 50);
        EXPECT_EQ(boxreward::Owed(), 0);

        RestartRun();
        Build();
        Frames(60);
        EXPECT_EQ(Coins(), 50) << "a third start pays nothing more";
    }
}

// An owed box is credited once, in one write, whichever way it is paid first: a second take
// or pay, with or without the counter's show, finds nothing owed.
TEST_F(WelcomeGift, AnOwedBoxIsPaidOnceWhicheverWayItIsTaken) {
    struct Case {
        const char* what;
        int (*first)();
        int (*second)();
    } cases[] = {
        {"taken twice", boxreward::TakeOwed, boxreward::TakeOwed},
        {"taken, then paid", boxreward::TakeOwed, boxreward::PayOwed},
        {"paid, then taken", boxreward::PayOwed, boxreward::TakeOwed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RestartRun();
        engine::Prefs::DeleteAll();
        MPrefs::SetInt("Total Coin", 7);
        Build();
        boxreward::Owe(20);
        uint64_t commits = engine::Prefs::Commits();
        EXPECT_EQ(c.first(), 20);
        EXPECT_EQ(engine::Prefs::Commits(), commits + 1) << "debt gone and coins credited in one write";
        EXPECT_EQ(c.second(), 0);
        EXPECT_EQ(Coins(), 27);
        EXPECT_EQ(boxreward::Owed(), 0);
        EXPECT_FALSE(MPrefs::HasKey(boxreward::kOwedKey));
    }
}

}  // namespace

// A damaged debt (huge or below 0) and a new box: the debt is never more than one box pays
// (the most any box pays in any plan) and no less than the new box; paid, it pays that much.
TEST_F(WelcomeGift, ADamagedDebtPaysAtMostOneBox) {
    const int most = CostTest::MostABoxPays();
    ASSERT_GE(most, 50);
    ASSERT_LT(most, 1000);
    struct Case {
        int stored, owe, after;
    } cases[] = {{2147483647, 50, most}, {2147483600, 50, most}, {most + 1, 0, most}, {-20, 50, 50}, {10, 50, 60}};
    for (const Case& c : cases) {
        SCOPED_TRACE("stored " + std::to_string(c.stored));
        engine::Prefs::DeleteAll();
        MPrefs::SetInt(boxreward::kOwedKey, c.stored);
        boxreward::Owe(c.owe);
        EXPECT_EQ(boxreward::Owed(), c.after);
        int before = GameCommon::totalCoin();
        EXPECT_EQ(boxreward::TakeOwed(), c.after);
        EXPECT_EQ(GameCommon::totalCoin(), before + c.after);
        EXPECT_EQ(boxreward::TakeOwed(), 0);
    }
}
