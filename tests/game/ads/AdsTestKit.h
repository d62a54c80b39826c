#pragma once
// A run with the ad objects on the simulated network: the level world (store, scene, coin
// panel) plus the controller, the ad rules and the timer, made as the loading scene makes
// them. Settings choose the network's behaviour; every test starts from the defaults.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

#include "engine/app/Settings.h"
#include "game/ads/ADController.h"
#include "game/ads/AdManager.h"
#include "game/ads/AdSettings.h"
#include "game/ads/ConfigUtilityClient.h"
#include "game/ads/TimerScript.h"
#include "game/rewards/WacthAds.h"
#include "sdk/Activity.h"
#include "sdk/SimulatedAd.h"
#include "tests/game/play/GameControlTestKit.h"

namespace adstest {

using namespace emblemix;

class AdsWorld : public gamecontroltest::GameWorld {
protected:
    void SetUp() override {
        GameWorld::SetUp();
        RegisterAdSettings();
        // Quick answers unless a test says otherwise.
        Set("adLoadDelay", "0.5");
        Set("adSeconds", "2");
        Set("adMediationInitDelay", "0.2");
    }

    static void Set(const std::string& key, const std::string& value) { engine::Settings::Set(key, value); }

    void StartAds() {
        AdManager::EnsureAdObjects();
        Frames(1);
    }

    static ADController* controller() { return ADController::instance; }
    static ConfigUtilityClient* client() {
        return controller() ? dynamic_cast<ConfigUtilityClient*>(controller()->client.get()) : nullptr;
    }
    static AdManager* rules() { return AdManager::instance; }
    static sdk::SimulatedAd* Placeholder() {
        auto* a = sdk::Activity::currentActivity();
        return a ? a->showingAd() : nullptr;
    }

    // Runs frames until `done` holds or `seconds` of frames have passed; true when it held.
    bool RunUntil(const std::function<bool()>& done, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0f); i++) {
            if (done()) return true;
            Frames(1);
        }
        return done();
    }
    bool VideoLoaded() { return AdManager::RewardedVideoLoaded(); }
};

}  // namespace adstest
