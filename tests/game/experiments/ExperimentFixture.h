#pragma once
// A fresh profile store, a new player on version 3.4, no network country, plans at 0 and
// every experiment event captured instead of sent.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/app/Settings.h"
#include "tests/game/support/TestWorld.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Platform.h"
#include "engine/store/Prefs.h"
#include "game/boot/GameData.h"
#include "game/experiments/ExperimentReport.h"
#include "game/experiments/PolicyManager.h"

namespace emblemix::testing {

struct SentEvent {
    std::string name, key, value;
    bool operator==(const SentEvent&) const = default;
    friend std::ostream& operator<<(std::ostream& out, const SentEvent& e) {
        return out << e.name << " " << e.key << "=" << e.value;
    }
};

class ExperimentFixture : public emblemix::testing::TestWorld {
protected:
    ExperimentFixture() : TestWorld("experiments") {
        data = root;
        prefsFile = root / "prefs.db";
        streaming.clear();
    }

    void SetUp() override {
        TestWorld::SetUp();
        engine::Settings::Set("version", "3.4");
        ExperimentReport::SetSink([this](const std::string& n, const std::string& k, const std::string& v) {
            sent.push_back({n, k, v});
        });
        NewPlayer("English");
    }

    // The profile a first start on the running version leaves behind.
    static void NewPlayer(const std::string& language) {
        engine::Prefs::SetString("StartVersion", "3.4");
        engine::Prefs::SetString("Language", language);
        engine::Prefs::SetString("InstallLanguage", language);
    }

    // A seed whose first draw of `Range(0, n)` is `value`, so tests name the draw they mean.
    static uint32_t SeedForFirstDraw(int n, int value) {
        for (uint32_t seed = 1; seed < 1'000'000; ++seed) {
            engine::Random::InitState(seed);
            if (engine::Random::Range(0, n) == value) {
                engine::Random::InitState(seed);
                return seed;
            }
        }
        ADD_FAILURE() << "no seed draws " << value << " of " << n;
        return 0;
    }

    std::vector<SentEvent> sent;
};

}  // namespace emblemix::testing
