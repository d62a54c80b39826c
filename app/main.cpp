// The emblemix executable: the engine's frame loop with the game's scenes.
#include "engine/app/Application.h"
#include "engine/app/Settings.h"
#include "engine/core/Scene.h"
#include "game/ads/AdSettings.h"
#include "game/analytics/AnalyticsSettings.h"
#include "game/boot/LoadAB.h"
#include "game/content/PullManager.h"
#include "game/scenes/Scenes.h"

namespace {
// A decimal number: the profile's version checks read it as one (3.4 -> 34).
constexpr const char* kVersion = "1.0";
}  // namespace

int main(int argc, char** argv) {
    engine::AppHooks hooks;
    hooks.version = kVersion;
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
