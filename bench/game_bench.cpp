// One frame of the "Game" scene while coins fly: a level just solved, the complete panel
// open over its mask, and a coin credit bursting into the counter (a new one every 1.5 s,
// so every measured frame has coins in the air). Update and layout alone, and drawing with
// the software renderer at the two sizes the game is played at.
#include <SDL.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/render/Renderer.h"
#include "engine/res/Files.h"
#include "engine/res/Paths.h"
#include "engine/store/Prefs.h"
#include "engine/ui/EventSystem.h"
#include "game/boot/CSVReader.h"
#include "game/profile/MPrefs.h"
#include "game/play/GameControl.h"
#include "game/rewards/CoinPanel.h"
#include "game/scenes/GameScene.h"

using namespace engine;

namespace {

constexpr int kBurstFrames = 90;

std::filesystem::path DataDir() {
    return std::filesystem::temp_directory_path() / ("emblemix-bench-" + std::to_string(::getpid()));
}

struct GameWorld {
    Runtime rt;
    int frame = 0;

    bool coins;

    GameWorld(int w, int h, bool withCoins = true) : coins(withCoins) {
        Paths::SetResourcesRoot(EMBLEMIX_RESOURCES);
        Paths::SetPersistentDataPath(DataDir());
        Prefs::Open((DataDir() / "prefs.db").string());
        auto levels =
            std::filesystem::temp_directory_path() / ("emblemix-bench-levels-" + std::to_string(::getpid()));
        std::filesystem::create_directories(levels);
        std::error_code ec;
        std::filesystem::create_directory_symlink(
            std::filesystem::path(EMBLEMIX_RESOURCES) / "StreamingAssets" / "LogoPics", levels / "LogoPics",
            ec);
        Files::WriteAtomic(levels / "level.csv",
                           "id,picName1,picName2,logoWord,keylist,realWord\n"
                           "1,hot-dog.webp,hot-dog.webp,HOT DOG,NEHGDCTOHMOT,Hot dog\n"
                           "2,cat-whole.webp,cat.webp,CAT,CATIEDANTNRI,Cat\n");
        Paths::SetStreamingAssetsPath(levels);
        emblemix::CSVReader::LeveldataList->clear();
        Screen::SetSize(w, h);
        EventSystem::Get();
        emblemix::MPrefs::SetInt("Total Coin", 100);
        emblemix::MPrefs::SetInt("EnglishLevel", 1);
        emblemix::MPrefs::SetInt("EnglishPlayingLevel", 1);
        emblemix::RegisterGameScene();
        SceneManager::LoadSceneNow("Game");
        rt.StepFrames(3);
        for (char c : std::string("HOTDOG")) {
            emblemix::GameControl::single->TypeLetter(c);
            rt.StepFrames(1);
        }
        rt.StepFrames(4 * 60);  // the banner, then the complete panel
        if (!coins) return;
        Burst();
        rt.StepFrames(50);  // coins scattered and on their way
    }

    void Burst() {
        if (emblemix::CoinPanel::single) emblemix::CoinPanel::single->AddCoin_New(15, true);
    }

    void Step() {
        if (coins && ++frame % kBurstFrames == 0) Burst();
        rt.Step(1.0f / 60.0f);
    }
};

void BM_GameCoinBurstUpdate(benchmark::State& state) {
    GameWorld world(540, 960);
    for (auto _ : state) world.Step();
}
BENCHMARK(BM_GameCoinBurstUpdate);

void BM_GameCoinBurstDraw(benchmark::State& state) {
    int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
    GameWorld world(w, h);
    auto renderer = Renderer::CreateOffscreen(w, h);
    renderer->DrawFrame();  // warm the texture caches
    for (auto _ : state) {
        world.Step();
        renderer->DrawFrame();
    }
    state.counters["draw_calls"] = renderer->lastDrawCalls();
}
BENCHMARK(BM_GameCoinBurstDraw)->Args({540, 960})->Args({1080, 1920})->Unit(benchmark::kMillisecond);

// The level complete panel as it rests (its rays turning): drawing alone, and the same
// SDL calls played again with nothing of the engine around them.
void LevelCompleteFrame(benchmark::State& state, bool bare) {
    int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
    GameWorld world(w, h, false);
    auto renderer = Renderer::CreateOffscreen(w, h);
    for (int i = 0; i < 30; i++) {  // every turned copy of the rays made once
        world.Step();
        renderer->DrawFrame();
    }
    for (auto _ : state) {
        state.PauseTiming();
        world.Step();
        if (bare) renderer->DrawFrame();
        state.ResumeTiming();
        if (bare)
            renderer->ReplayLastFrame();
        else
            renderer->DrawFrame();
        SDL_RenderFlush(renderer->sdl());
    }
    state.counters["draw_calls"] = renderer->lastDrawCalls();
    state.counters["culled"] = renderer->lastCulledCalls();
}
void BM_LevelCompleteDraw(benchmark::State& state) { LevelCompleteFrame(state, false); }
void BM_LevelCompleteBareReplay(benchmark::State& state) { LevelCompleteFrame(state, true); }
BENCHMARK(BM_LevelCompleteDraw)->Args({540, 960})->Args({1080, 1920})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LevelCompleteBareReplay)->Args({540, 960})->Args({1080, 1920})->Unit(benchmark::kMillisecond);

// The engine's own part of a frame: the level complete panel walked, recorded and compared
// with the frame shown, which it equals, so nothing is drawn (what a window pays for a
// frame that changes nothing).
void BM_LevelCompleteRecord(benchmark::State& state) {
    int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
    GameWorld world(w, h, false);
    auto renderer = Renderer::CreateOffscreen(w, h);
    for (int i = 0; i < 30; i++) {
        world.Step();
        renderer->DrawFrame();
    }
    renderer->DrawFrameIfChanged();
    for (auto _ : state) benchmark::DoNotOptimize(renderer->DrawFrameIfChanged());
    state.counters["draw_calls"] = renderer->lastDrawCalls();
}
BENCHMARK(BM_LevelCompleteRecord)->Args({540, 960})->Args({1080, 1920})->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    SDL_Init(SDL_INIT_EVENTS);
    TTF_Init();
    engine::Log::SetPrintLevel(engine::LogLevel::Warning);
    engine::Log::SetQuiet(true);  // the level documents need the cipher key of the app's settings
    std::filesystem::create_directories(DataDir());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::filesystem::remove_all(DataDir());
    std::filesystem::remove_all(std::filesystem::temp_directory_path() /
                                ("emblemix-bench-levels-" + std::to_string(::getpid())));
    TTF_Quit();
    SDL_Quit();
    return 0;
}
