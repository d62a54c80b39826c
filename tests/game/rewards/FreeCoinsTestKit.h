#pragma once
// The "Game" scene for the shop, gift and video-button tests: the level world plus handles
// on the three panels, and a switch for the rewarded-video answer.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/profile/MPrefs.h"
#include "game/rewards/CoinPanel.h"
#include "game/rewards/OneTimeBonus.h"
#include "game/rewards/ShoppingPanel.h"
#include "game/rewards/WacthAds.h"
#include "tests/game/play/GameControlTestKit.h"

namespace freecoinstest {

using namespace emblemix;

class FreeCoinsWorld : public gamecontroltest::GameWorld {
protected:
    static void VideoReady(bool ready) {
        rewardedvideo::SetLoadedQuery([ready] { return ready; });
    }

    // A returning player on level 10 with `coins`, in gift group `group` (-1: no key).
    void Player(int coins, int group = -1) {
        Profile(10, 10, 0, coins);
        if (group >= 0) MPrefs::SetInt("OneTimeBonusTest", group);
    }

    static int Coins() { return MPrefs::GetInt("Total Coin", -1); }
    static int Reveals() { return MPrefs::GetInt("SearchNumbers"); }
    static int Removals() { return MPrefs::GetInt("DeleteNumbers"); }

    static bool Shown(engine::Behaviour* b) { return b && b->gameObject()->activeInHierarchy(); }

    // Presses the button at `path` under `root` as a tap would.
    static void Press(engine::Behaviour* root, const char* path) {
        engine::Transform* t = root->transform()->Find(path);
        ASSERT_NE(t, nullptr) << path;
        auto* b = t->gameObject()->GetComponent<engine::Button>();
        ASSERT_NE(b, nullptr) << path;
        ASSERT_TRUE(b->IsInteractable()) << path;
        b->onClick.Invoke();
    }

    static std::string TextAt(engine::Behaviour* root, const char* path) {
        engine::Transform* t = root->transform()->Find(path);
        if (!t) return "<missing " + std::string(path) + ">";
        auto* text = t->gameObject()->GetComponent<engine::Text>();
        return text ? text->text() : "<no text>";
    }
};

}  // namespace freecoinstest
