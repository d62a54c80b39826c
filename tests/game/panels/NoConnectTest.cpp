// The no-connection notice, over the simple mask.
#include <gtest/gtest.h>

#include <optional>

#include "engine/core/GameObject.h"
#include "engine/platform/Platform.h"
#include "game/audio/AudioManager.h"
#include "game/panels/NoConnect.h"
#include "game/panels/PanelMask.h"
#include "tests/game/panels/PanelsTestKit.h"

using namespace emblemix;

namespace {

struct Offline : panelstest::PanelsWorld {
    void TearDown() override {
        // The override is static and would outlast this test, leaving later ones offline, so it is
        // lifted before the world goes down.
        engine::Platform::SetNetworkReachableOverride(std::nullopt);
        PanelsWorld::TearDown();
    }
};

TEST_F(Offline, TheNoticeShowsOnlyWithoutANetworkAndOKClosesIt) {
    OpenScene("Offline");
    AudioManager::Ensure();
    engine::Platform::SetNetworkReachableOverride(true);
    EXPECT_TRUE(NoConnect::Check());
    EXPECT_FALSE(engine::GameObject::Find("NoConnect"));

    engine::Platform::SetNetworkReachableOverride(false);
    // Check both answers and acts: without a network it returns false and opens the notice by
    // itself.
    EXPECT_FALSE(NoConnect::Check());
    RunUntil(0.6);
    engine::GameObject* notice = engine::GameObject::Find("NoConnect");
    ASSERT_TRUE(notice);
    ASSERT_NE(PanelMask::instance, nullptr);
    // The mask has to serve this notice, not merely be visible.
    EXPECT_EQ(PanelMask::instance->GetTarget(), notice);
    EXPECT_TRUE(PanelMask::instance->gameObject()->activeSelf());

    // Taken just before closing, so that only the click of this button is counted.
    int clicks = Count("click");
    notice->GetComponent<NoConnect>()->NoConnectClose();
    RunUntil(1.2);
    EXPECT_EQ(Count("click"), clicks + 1);
    // The notice is hidden and not destroyed, which is why the next Check can show the same object
    // again.
    EXPECT_FALSE(notice->activeSelf());
    EXPECT_FALSE(PanelMask::instance->gameObject()->activeSelf());

    // A second time the same notice comes back.
    EXPECT_FALSE(NoConnect::Check());
    RunUntil(1.8);
    EXPECT_EQ(engine::GameObject::Find("NoConnect"), notice);
    EXPECT_TRUE(notice->activeSelf());
}

}  // namespace
