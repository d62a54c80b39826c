// One frame of the demo scene: update and layout alone, and drawing with the software
// renderer at the two sizes the game is played at.
#include <SDL.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/render/Renderer.h"
#include "engine/res/Paths.h"
#include "engine/store/Prefs.h"
#include "engine/ui/EventSystem.h"
#include "game/scenes/DemoScene.h"

using namespace engine;

namespace {

// The process id gives each running benchmark process its own folder, and every call within one
// process returns the same path.
std::filesystem::path DataDir() {
    return std::filesystem::temp_directory_path() / ("emblemix-bench-" + std::to_string(::getpid()));
}

// rt is a member, so the run exists before the constructor body sets paths, opens the store and
// loads the scene. The folder from DataDir must already exist, which main sees to.
struct DemoWorld {
    Runtime rt;
    explicit DemoWorld(int w, int h) {
        Paths::SetResourcesRoot(EMBLEMIX_RESOURCES);
        Prefs::Open((DataDir() / "prefs.db").string());
        Screen::SetSize(w, h);
        EventSystem::Get();
        emblemix::RegisterDemoScene();
        SceneManager::LoadSceneNow("Demo");
        rt.StepFrames(2);
        // Mid-animation is the expensive case: tweens, particles and a routine all run.
        if (auto* c = GameObject::Find("Canvas")->GetComponent<emblemix::DemoController>()) c->OnPlay();
        rt.StepFrames(10);
    }
};

// The world is built before the loop, so its setup is not timed. Each iteration advances the game
// by a fixed 1/60 s, however long the step really takes.
void BM_DemoFrameUpdate(benchmark::State& state) {
    DemoWorld world(540, 960);
    for (auto _ : state) world.rt.Step(1.0f / 60.0f);
}
BENCHMARK(BM_DemoFrameUpdate);

// The world is not stepped inside the loop, so iterations redraw the same moment of the animation.
// The counter holds the calls of the last frame, not a sum.
void BM_DemoFrameDraw(benchmark::State& state) {
    int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
    DemoWorld world(w, h);
    auto renderer = Renderer::CreateOffscreen(w, h);
    renderer->DrawFrame();  // warm the texture caches
    for (auto _ : state) renderer->DrawFrame();
    state.counters["draw_calls"] = renderer->lastDrawCalls();
}
BENCHMARK(BM_DemoFrameDraw)->Args({540, 960})->Args({1080, 1920})->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // Events alone are enough here, since drawing goes to an offscreen renderer and no window is
    // opened.
    SDL_Init(SDL_INIT_EVENTS);
    TTF_Init();
    engine::Log::SetPrintLevel(engine::LogLevel::Warning);
    std::filesystem::create_directories(DataDir());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Each world is local to its benchmark function, so its run has ended before the folder goes.
    std::filesystem::remove_all(DataDir());
    TTF_Quit();
    SDL_Quit();
    return 0;
}
