#pragma once
// A fresh world for the reporting tests: a run, a store and a data folder of their own,
// the default settings with an instant readiness answer, nothing held and nothing ready.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <tuple>
#include <vector>

#include "engine/app/Settings.h"
#include "engine/core/Clock.h"
#include "engine/core/Runtime.h"
#include "engine/res/Paths.h"
#include "engine/store/Prefs.h"
#include "game/analytics/AnalyticsInit.h"
#include "game/analytics/AnalyticsSettings.h"
#include "game/analytics/FlurryMsg.h"
#include "game/analytics/FlurryNetwork.h"
#include "tests/game/support/TestWorld.h"
#include "game/boot/GameData.h"
#include "sdk/Analytics.h"

namespace emblemix::testing {

using Event = std::tuple<std::string, std::string, std::string>;  // name, key, value

struct AnalyticsFixture : TestWorld {
    // The sink files are in dir / "data"; the store next to it.
    const std::filesystem::path& dir = root;

    AnalyticsFixture() : TestWorld("analytics") {
        prefsFile = root / "prefs.db";
        streaming.clear();
        now = engine::DateTime(2026, 3, 1, 9, 30, 0);
    }

    void SetUp() override {
        TestWorld::SetUp();
        RegisterAnalyticsSettings();
        // No test reaches outside the machine; the network tests set their own server.
        engine::Settings::Set(analytics_settings::kNetworkCheckUrl, "");
        engine::Settings::Set(analytics_settings::kCheckDelayMs, "0");
    }

    // Readiness as the service gives it: answered on its thread, noticed next frame.
    void MakeReady() {
        AnalyticsInit::CheckDependencies();
        sdk::Analytics::WaitForCheck();
        rt->StepFrames(1);
        ASSERT_TRUE(AnalyticsInit::analyticsReady->load());
    }

    std::vector<nlohmann::json> Lines(const std::string& file) const {
        std::vector<nlohmann::json> out;
        std::ifstream in(dir / "data" / file);
        for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
        return out;
    }
    // The events of a sink file with their one parameter (empty key and value for none).
    std::vector<Event> Events(const std::string& file) const {
        std::vector<Event> out;
        for (const auto& line : Lines(file)) {
            std::string key, value;
            for (auto it = line["params"].begin(); it != line["params"].end(); ++it) {
                key = it.key();
                value = it->get<std::string>();
            }
            out.emplace_back(line["name"].get<std::string>(), key, value);
        }
        return out;
    }
};

}  // namespace emblemix::testing
