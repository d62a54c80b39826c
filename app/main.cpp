// The emblemix executable: the engine's frame loop with the game's scenes.
#include "engine/app/Application.h"
#include "engine/app/Settings.h"
#include "engine/core/Scene.h"
#include "game/scenes/DemoScene.h"

namespace {
constexpr const char* kVersion = "0.1.0";
}

int main(int argc, char** argv) {
    engine::AppHooks hooks;
    hooks.version = kVersion;
    hooks.setDefaults = [] { engine::Settings::SetDefault("version", kVersion); };
    hooks.registerScenes = [] { emblemix::RegisterDemoScene(); };
    hooks.start = [] { engine::SceneManager::LoadSceneNow("Demo"); };
    return engine::Application::Main(argc, argv, hooks);
}
