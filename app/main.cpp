// The emblemix executable: the engine's frame loop with the game's scenes.
#include <filesystem>

#include "app/Version.h"
#include "engine/app/Application.h"
#include "engine/app/Settings.h"
#include "engine/core/Scene.h"
#include "engine/res/Paths.h"
#include "game/ads/AdSettings.h"
#include "game/analytics/AnalyticsSettings.h"
#include "game/boot/LoadAB.h"
#include "game/content/PullManager.h"
#include "game/scenes/Scenes.h"

namespace {
// A decimal number: the profile's version checks read it as one (3.4 -> 34). Set in CMake.
constexpr const char* kVersion = EMBLEMIX_VERSION;
}  // namespace

int main(int argc, char** argv) {
    engine::AppHooks hooks;
    hooks.version = kVersion;
    hooks.installedResources = EMBLEMIX_RESOURCES_FROM_BIN;
    // Resources without a level table would start a game of 0 levels.
    hooks.checkResources = []() -> std::string {
        for (auto needed : {engine::Paths::resourcesRoot() / "settings.json",
                            engine::Paths::streamingAssetsPath() / "level.csv"})
            if (!std::filesystem::is_regular_file(needed)) return needed.string() + " is missing";
        return "";
    };
    hooks.setDefaults = [] {
        engine::Settings::SetDefault("version", kVersion);
        emblemix::RegisterAnalyticsSettings();
        emblemix::RegisterAdSettings();
        emblemix::RegisterPullSettings();
    };
    hooks.registerScenes = [] { emblemix::RegisterScenes(); };
    hooks.start = [] { engine::SceneManager::LoadSceneNow(emblemix::LoadAB::kSceneName); };
    return engine::Application::Main(argc, argv, hooks);
}
