// The mission panel's activity boxes as the bar reaches them: 20 + 15 points open box 1,
// which pays its 5 coins once; a box the bar has not reached pays nothing; the button's dot
// says when something waits.
#include <string>

#include "engine/core/Random.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/missions/MissionControl.h"
#include "game/missions/MissionPanel.h"
#include "game/missions/Missions.h"
#include "game/profile/GameCommon.h"
#include "game/profile/MPrefs.h"
#include "game/rewards/CoinPanel.h"
#include "game/panels/PanelManager.h"
#include "tests/game/panels/PanelsTestKit.h"

using namespace emblemix;

namespace {

struct ActivityBoxes : panelstest::PanelsWorld {
    MissionPanel* panel = nullptr;

    void SetUp() override {
        PanelsWorld::SetUp();
        engine::Random::InitState(7);
        MPrefs::SetInt("Tutorial Step", -1);
        MPrefs::SetInt("EnglishLevel", 5);
        MPrefs::SetInt("Total Coin", 0);
        OpenScene("Game");
        auto* normal = engine::GameObject::CreateUI("normalSorting", canvas)->transform();
        auto* high = engine::GameObject::CreateUI("highSorting", canvas)->transform();
        CoinPanel::Create(normal, high, {0, 860});
        PanelManager* manager = PanelManager::Create(canvas);
        panel = MissionPanel::Create(manager->transform());
        MissionControl::Ensure();
        ActivityBtn::Create(engine::GameObject::CreateUI("ActivityBtnParent", canvas)->transform());
        Frames(1);
        ASSERT_EQ(MissionControl::mission_list->size(), 6u);
    }
    // Completes and collects the mission with this English text.
    void Collect(const std::string& english) {
        for (Mission& m : MissionControl::mission_list)
            if (m.explain.English == english) {
                m.now_progress = m.target_progress;
                m.isComplete = true;
                ASSERT_TRUE(MissionControl::GetActivity(m)) << english;
                return;
            }
        FAIL() << english << " was not drawn";
    }
    void Open() {
        ASSERT_TRUE(MissionPanel::OpenPanel());
        Frames(40);
    }
    static int Coins() { return MPrefs::GetInt("Total Coin"); }
    bool Dot() {
        // The button looks every other second.
        Frames(130);
        return ActivityBtn::single->bubble->activeSelf();
    }
};

TEST_F(ActivityBoxes, TwentyAndFifteenPointsOpenTheFirstBoxWhichPaysFiveOnce) {
    EXPECT_FALSE(Dot());
    Collect("Solve 3 levels");
    Open();
    EXPECT_EQ(MissionControl::now_Activity, 20);
    panel->Boxes[1]->OnClick();  // 20 of 30: locked
    EXPECT_EQ(Coins(), 0);
    EXPECT_EQ(MPrefs::GetInt("BOX_STATE_1"), 0);

    Collect("Use a hint once");
    panel->UpdatePanel();
    Frames(30);
    EXPECT_EQ(MissionControl::now_Activity, 35);
    EXPECT_TRUE(panel->Boxes[1]->collectable);
    EXPECT_FALSE(panel->Boxes[2]->collectable);
    EXPECT_TRUE(Dot()) << "a box waits";
    uint64_t commits = engine::Prefs::Commits();
    panel->Boxes[1]->OnClick();
    EXPECT_EQ(engine::Prefs::Commits(), commits + 1) << "paid and marked collected in one write";
    EXPECT_EQ(Coins(), 5);
    EXPECT_EQ(MPrefs::GetInt("BOX_STATE_1"), 1);
    panel->Boxes[1]->OnClick();
    panel->Boxes[2]->OnClick();  // 35 of 70: locked
    EXPECT_EQ(Coins(), 5);
    EXPECT_FALSE(Dot()) << "nothing waits any more";

    // The opened box gives its place to its video box; once that has paid, the box comes
    // back looking used, not like a closed chest still to collect.
    EXPECT_FALSE(panel->Boxes[1]->gameObject()->activeSelf());
    EXPECT_TRUE(panel->AdBoxes[0]->gameObject()->activeSelf());
    panel->index = 0;
    panel->EarnAdBoxReward();
    EXPECT_EQ(Coins(), 5 + panel->AdBoxes[0]->reward);
    EXPECT_TRUE(panel->Boxes[1]->gameObject()->activeSelf());
    EXPECT_FALSE(panel->AdBoxes[0]->gameObject()->activeSelf());
    auto* look = panel->Boxes[1]->btn->GetComponent<engine::Image>();
    EXPECT_LT(look->color().a, 1.0f);
    EXPECT_EQ(look->color().r, ActivityBox::kUsedLook.r);
    panel->UpdatePanel();
    Frames(30);
    EXPECT_LT(look->color().a, 1.0f) << "the panel's refresh keeps the used look";
}

}  // namespace
