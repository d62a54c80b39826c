/*
 * Checks the coin counter's two views of one balance: the stored "Total Coin", which a credit or
 * debit changes at once, and the text, which catches up in timed steps. Each test calls Build,
 * acts on the panel and reads the results back through the small helpers of the fixture. The
 * counting tests move the test clock to chosen moments after the call and compare the text there,
 * so they pin the timing as well as the end value. The last test taps the counter and looks at the
 * panel manager instead.
 */
#include <string>
#include <vector>

#include "engine/store/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/profile/GameCommon.h"
#include "game/play/ValueParent.h"
#include "game/rewards/CoinPanel.h"
#include "game/panels/PanelKit.h"
#include "game/panels/PanelManager.h"
#include "tests/game/panels/PanelsTestKit.h"

using namespace emblemix;

namespace {

struct Coins : panelstest::PanelsWorld {
    CoinPanel* panel = nullptr;
    engine::Transform* normal = nullptr;
    engine::Transform* high = nullptr;

    // The balance is stored before CoinPanel::Create, so the panel starts out showing it. Tests
    // with a table of cases call this once per case; the panel and both parents are then replaced,
    // so pointers taken from an earlier case must not be kept.
    void Build(int balance) {
        engine::Prefs::SetInt("Total Coin", balance);
        OpenScene("PanelsOther");
        normal = engine::GameObject::CreateUI("normalSorting", canvas)->transform();
        PanelManager::Create(canvas);
        high = engine::GameObject::CreateUI("highSorting", canvas)->transform();
        panel = CoinPanel::Create(normal, high, {0, 860});
        Frames(1);
    }
    std::string Shown() const { return panel->cointext->text(); }
    // The default of -1 keeps a missing key apart from a balance of 0, which a debit can leave.
    int Stored() const { return engine::Prefs::GetInt("Total Coin", -1); }
    int FlyingCoins() const {
        return static_cast<int>(panel->gameObject()->GetComponentsInChildren<Theme_CoinAnim>().size());
    }
};

TEST_F(Coins, ACreditIsStoredAtOnceThenCountsUpAfterTheCoinsFly) {
    Build(100);
    const double t0 = elapsed;
    panel->AddCoin_New(7);
    EXPECT_EQ(Stored(), 107);
    EXPECT_EQ(Shown(), "100");
    EXPECT_TRUE(panel->isRaised());
    EXPECT_FALSE(panel->button->interactable());
    EXPECT_EQ(FlyingCoins(), 10);

    // Steps of 0.7 truncated; once within 1 of the end the value is forced to 107.01.
    const char* expected[] = {"100", "101", "102", "102", "103", "104", "104", "105", "107", "107"};
    RunUntil(t0 + 1.70);
    EXPECT_EQ(Shown(), "100");
    for (int k = 0; k < 10; k++) {
        // Steps come 0.1 s apart from 1.75 s on, and the extra 0.05 s samples halfway between two
        // of them. At k = 3 the value is 100 + 4 * 0.7 = 102.8, shown as 102; at k = 8 it would be
        // 106.3, which is within 1 of the end, so 107 shows.
        RunUntil(t0 + 1.75 + 0.1 * k + 0.05);
        EXPECT_EQ(Shown(), expected[k]) << "step " << k;
    }
    RunUntil(t0 + 2.70);
    EXPECT_TRUE(panel->isRaised());
    RunUntil(t0 + 2.80);
    EXPECT_EQ(Shown(), "107");
    EXPECT_FALSE(panel->isRaised());
    EXPECT_TRUE(panel->button->interactable());
    // Every coin landed with its sound and went 0.35 s later.
    EXPECT_EQ(FlyingCoins(), 0);
    EXPECT_EQ(Count("getcoin"), 10);
}

TEST_F(Coins, ADebitIsStoredAtOnceAndCountsDownButNeverBelowZero) {
    struct Case {
        int from, cost, stored;
        std::vector<std::string> shown;  // at 0, 0.05, ... 0.45 s; the last is the final text
    };
    // Each step is a tenth of the coins really taken. Going from 150 to 50 drops 10 at a time; 30
    // coins against a cost of 100 can lose only 30, so the text drops 3 at a time.
    const Case cases[] = {
        {150, 100, 50, {"140", "130", "120", "110", "100", "90", "80", "70", "60", "50", "50"}},
        {30, 100, 0, {"27", "24", "21", "18", "15", "12", "9", "6", "3", "0", "0"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.from);
        Build(c.from);
        const double t0 = elapsed;
        panel->SpendCoin(c.cost);
        EXPECT_EQ(Stored(), c.stored);
        EXPECT_FALSE(panel->isRaised());
        for (size_t k = 0; k < c.shown.size(); k++) {
            // The first step is written by SpendCoin itself, so step 0 is read without running the
            // clock: 150 already shows 140. Later steps are 0.05 s apart and are again sampled
            // halfway between.
            if (k > 0) RunUntil(t0 + 0.05 * k + 0.025);
            EXPECT_EQ(Shown(), c.shown[k]) << "step " << k;
        }
        RunUntil(t0 + 1.0);
        EXPECT_EQ(Shown(), std::to_string(c.stored));
    }
}

TEST_F(Coins, OfTwoQuickCreditsOnlyTheNewerCountsAndItEndsOnTheSum) {
    struct Case {
        const char* name;
        double second;  // when the second credit of 3 comes after a credit of 10 from 100
        const char* heldUntilSecondCounts;
        std::vector<const char*> second_counts;
    };
    // The second count goes in tenths from the value on show to the new sum. From 100 to 113 a
    // step is 1.3, giving 101.3, 102.6, 103.9 and 105.2, which are cut to 101, 102, 103 and 105.
    const Case cases[] = {
        // Still waiting: the first count-up never writes; the second counts 100 -> 113.
        {"during the first wait",
         0.5,
         "100",
         {"101", "102", "103", "105", "106", "107", "109", "110", "111", "113"}},
        // Mid-count: the first stops at 103 and the second counts from there in steps of 1.
        {"while the first counts",
         2.0,
         "103",
         {"104", "105", "106", "107", "108", "109", "110", "111", "112", "113"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Build(100);
        const double t0 = elapsed;
        panel->AddCoin_New(10);
        RunUntil(t0 + c.second);
        panel->AddCoin_New(3);
        EXPECT_EQ(Stored(), 113);
        const double t1 = elapsed;
        // The second credit waits its own 1.75 s. Left running, the first count would have started
        // 1.25 s after the second credit in the first case, and reached 110 in the second, so the
        // held text shows that it was stopped.
        RunUntil(t1 + 1.70);
        EXPECT_EQ(Shown(), c.heldUntilSecondCounts);
        for (size_t k = 0; k < c.second_counts.size(); k++) {
            RunUntil(t1 + 1.75 + 0.1 * k + 0.05);
            EXPECT_EQ(Shown(), c.second_counts[k]) << "step " << k;
        }
        RunUntil(t1 + 3.0);
        EXPECT_EQ(Shown(), "113");
    }
}

TEST_F(Coins, TheCounterOpensTheShopOnlyWhenItMay) {
    struct Case {
        const char* name;
        bool answerComplete;
        bool flying;
        bool opens;
    };
    const Case cases[] = {
        {"idle", false, false, true},
        {"answer complete", true, false, false},
        {"coins flying (button off)", false, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Build(100);
        auto* shop = panelkit::CreatePanel("shop", PanelManager::single->transform(), {800, 900});
        PanelManager::Register(PanelKind::Shop, shop->GetComponent<Panel>());
        auto* holder = engine::GameObject::Create("slots");
        holder->SetActive(false);
        auto* slots = holder->AddComponent<ValueParent>();
        slots->iscompleted = c.answerComplete;
        ValueParent::single = slots;
        if (c.flying) panel->AddCoin_New(5);
        // Cleared after the credit and just before the tap, so the click count below belongs to
        // the tap alone.
        engine::Audio::ClearHistory();
        // Through the button, as a tap on the counter would.
        panel->button->onClick.Invoke();
        Frames(30);
        EXPECT_EQ(PanelManager::single->activePanel != nullptr, c.opens);
        EXPECT_EQ(Count("click"), c.opens ? 1 : 0);
        // The pointer is static and would otherwise carry this case's slots into the next Build.
        ValueParent::single = nullptr;
    }
}

}  // namespace
