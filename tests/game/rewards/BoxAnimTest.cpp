/*
 * Runs the reward box through showing, opening and ending on simulated time, and checks when it
 * reports each stage and what reaches the coin balance. The fixture builds a scene with a box and
 * a coin panel, and its listeners record how often and when the box's static events fire. One test
 * covers the delay before taps count. The other opens the box with a listener that pays and with
 * one that throws, expecting the same timing from both.
 */
#include <stdexcept>
#include <string>

#include "engine/core/Log.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/profile/GameCommon.h"
#include "game/rewards/BoxAnim.h"
#include "game/rewards/CoinPanel.h"
#include "tests/game/panels/PanelsTestKit.h"

using namespace emblemix;

namespace {

struct Box : panelstest::PanelsWorld {
    BoxAnim* box = nullptr;
    CoinPanel* coins = nullptr;
    GameCommon* common = nullptr;
    int opened = 0, ended = 0;
    // In seconds of the world's clock; -1 means the event has not fired yet.
    double openedAt = -1, endedAt = -1;
    int openedId = 0, endedId = 0;

    void SetUp() override {
        PanelsWorld::SetUp();
        opened = ended = 0;
        openedAt = endedAt = -1;
        // A known starting balance: a paid box of 15 must leave 55, an unpaid one 40.
        engine::Prefs::SetInt("Total Coin", 40);
        OpenScene("PanelsOther");
        common = engine::GameObject::Create("GameCommon")->AddComponent<GameCommon>();
        auto* normal = engine::GameObject::CreateUI("normalSorting", canvas)->transform();
        auto* high = engine::GameObject::CreateUI("highSorting", canvas)->transform();
        coins = CoinPanel::Create(normal, high, {0, 860});
        box = BoxAnim::Create(canvas);
        endedId = BoxAnim::onAnimEnd->Add([this] {
            ended++;
            endedAt = elapsed;
        });
        Frames(1);
    }
    // The events are static and their handlers capture this fixture, so they must be removed here
    // or a later box would call into a destroyed object.
    void TearDown() override {
        BoxAnim::onBoxOpened->Remove(openedId);
        BoxAnim::onAnimEnd->Remove(endedId);
        PanelsWorld::TearDown();
    }
    void TapAnywhere() { Tap({10, 10}); }
};

TEST_F(Box, ShowingLabelsThePrizeAndIgnoresTapsForHalfASecond) {
    common->escape = true;
    box->ShowBox();
    EXPECT_EQ(box->cointext->text(), "x 15");
    EXPECT_FALSE(common->escape);  // the back key waits while the box shows
    Frames(15);
    TapAnywhere();
    EXPECT_FALSE(box->isopened);
    RunUntil(0.6);
    EXPECT_TRUE(box->isActive);
    EXPECT_NEAR(box->transform()->localScale().x, 1.0f, 1e-4f);
    EXPECT_NEAR(box->transform()->localPosition().x, 0.0f, 1e-3f);
    TapAnywhere();
    EXPECT_TRUE(box->isopened);
    EXPECT_FALSE(box->isActive);
}

// The box pays through its listener: once, two seconds into the opening, whatever the
// listener does; then it runs to its end and goes back to rest.
TEST_F(Box, OpeningPaysOnceThroughTheListenerAndAlwaysRunsToTheEnd) {
    // Expected misses: the listener that throws.
    ExpectLogged("event handler failed: no coins today");
    struct Case {
        const char* name;
        bool throws;
        int balance;
    };
    for (const Case& c : {Case{"paying listener", false, 55}, Case{"failing listener", true, 40}}) {
        SCOPED_TRACE(c.name);
        // Each case needs a fresh world and balance. The framework has already run SetUp once and
        // will run TearDown after the body, so this order keeps the calls paired.
        TearDown();
        SetUp();
        openedId = BoxAnim::onBoxOpened->Add([this, &c] {
            // Count and time are recorded before the throw, so the failing case is measured like
            // the paying one.
            opened++;
            openedAt = elapsed;
            if (c.throws) throw std::runtime_error("no coins today");
            coins->AddCoin_New(BoxAnim::GetBoxRewardCount(), true);
        });
        engine::LogCapture log;
        box->ShowBox();
        RunUntil(0.6);
        const double t0 = elapsed;
        // The returned time covers only the box's frames, not the 2.0 s until the listener is
        // called.
        EXPECT_FLOAT_EQ(box->OpenBoxAndReturnTime(), 0.4f);  // four frames of 0.1 s
        box->OnClickOpenedBox();                             // a second press changes nothing
        TapAnywhere();
        // Frames, coins rise, the box fades, the coins fade: 0.4 + 0.4 + 1.0 + 0.2 s.
        RunUntil(t0 + 1.95);
        EXPECT_EQ(opened, 0);
        RunUntil(t0 + 2.05);
        EXPECT_EQ(opened, 1);
        EXPECT_EQ(engine::Prefs::GetInt("Total Coin", -1), c.balance);
        if (c.throws) {
            EXPECT_TRUE(log.Contains("no coins today"));
        }
        // Then 6 x 0.08 + 0.1 + 1.1 s before the end.
        RunUntil(t0 + 3.60);
        // 2.0 + 0.48 + 0.1 + 1.1 gives 3.68 s, which the checks at 3.60 and 3.75 bracket.
        EXPECT_EQ(ended, 0);
        RunUntil(t0 + 3.75);
        EXPECT_EQ(ended, 1);
        EXPECT_NEAR(endedAt - openedAt, 1.68, 0.03);
        EXPECT_FALSE(box->isopened);
        EXPECT_FALSE(box->coin->gameObject()->activeSelf());
        EXPECT_EQ(box->boxImg->sprite(), box->animSprite[0]);
        EXPECT_FLOAT_EQ(box->boxImg->color().a, 1.0f);
        // Runs well past the end to catch a late second payment or end event.
        RunUntil(t0 + 8);
        EXPECT_EQ(opened, 1);
        EXPECT_EQ(ended, 1);
        EXPECT_EQ(engine::Prefs::GetInt("Total Coin", -1), c.balance);
    }
}

}  // namespace
