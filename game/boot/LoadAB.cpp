#include "game/boot/LoadAB.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Singleton.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/boot/CSVReader.h"

namespace emblemix {

using engine::Log;


int LoadAB::Percent(float progress) {
    int n = static_cast<int>(std::trunc(100.0f * progress));
    return std::clamp(n, 0, 100);
}

void LoadAB::Awake() {
    engine::Time::SetTargetFrameRate(60);
    if (!engine::ClaimSingleton(instance, this, engine::SingletonRule::Persistent)) return;
    async.reset();
    sceneChangedId_ = engine::SceneManager::activeSceneChanged().Add(
        [this](engine::Scene*, engine::Scene* next) { OnSceneChanged(next); });
}

void LoadAB::Start() {
    if (instance != this) return;
    StartCoroutine(LoadScene());
}

void LoadAB::OnDestroy() {
    if (instance == this) {
        if (engine::Runtime::HasCurrent()) engine::SceneManager::activeSceneChanged().Remove(sceneChangedId_);
        async.reset();  // the load belongs to this run
    }
    engine::ReleaseSingleton(instance, this);
}

engine::Routine LoadAB::LoadScene() {
    co_await engine::WaitForEndOfFrame{};
    if (standDown_) co_return;
    async = engine::SceneManager::LoadSceneAsync(kNextScene);
    async->allowSceneActivation = isLoaded;
    // The awaiter is a named local holding a plain pointer: a temporary with an owning
    // capture inside the co_await expression was released twice by the compiler.
    std::shared_ptr<engine::AsyncOperation> op = async;
    engine::AsyncOperation* raw = op.get();
    engine::WaitUntil ready([raw] { return raw->progress() >= 0.9f; });
    co_await ready;
    progress = op->progress();
}

void LoadAB::OnSceneChanged(engine::Scene* next) {
    if (done_ || standDown_ || !next) return;
    if (isLoaded && next->name() == kNextScene) {
        done_ = true;
        return;
    }
    if (next->name() == kSceneName) return;
    // Someone opened a scene directly. Letting the held load through would replace it
    // with "Start" a moment later, so the loader stops here and keeps it held.
    standDown_ = true;
    StopAllCoroutines();  // its wait for the held load would poll every frame for ever
    Log::Infof("LoadAB: \"", next->name(), "\" opened before the loading finished; the loader stops");
}

void LoadAB::FixedUpdate() {
    if (instance != this || done_ || standDown_ || isLoaded) return;
    float dt = engine::Time::deltaTime();
    loadtime += dt;
    target += 0.4f * dt;
    p += (target - p) * std::clamp(3.0f * dt, 0.0f, 1.0f);
    if (p > 0.6f && !loading) {
        CSVReader::GetData();
        loading = true;
    }
    if (p > 0.99f) {
        p = 1;
        isLoaded = true;
        if (async) async->allowSceneActivation = true;
    }
    if (auto* bar = fillbar.Get()) bar->SetFillAmount(p);
    if (auto* text = loadProgress.Get()) text->SetText(std::to_string(Percent(p)) + "%");
}

std::shared_ptr<engine::AssetBundle> LoadAB::GetAssetBundle(int testid) const {
    switch (testid) {
        case 0:
            Log::Info("original group");
            return request;
        case 1:
            Log::Info("test group 1");
            return TRequest;
        case 2:
            Log::Info("test group 2");
            return TRequest;
        default:
            return nullptr;
    }
}

}  // namespace emblemix
