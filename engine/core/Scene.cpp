/*
 * Replaces scenes by name, using builder functions registered beforehand. LoadScene and
 * LoadSceneAsync only record a request, which ProcessLoads carries out near the end of a frame, a
 * direct request before background ones; LoadSceneNow skips the wait. Both ways end in Load, which
 * swaps the active scene, tears down the old one, runs the builder and fires the events. Builders,
 * queues and scenes belong to the current Runtime, so a new run must register its scenes again.
 */
#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneState.h"

namespace engine {
namespace {

SceneState& State() { return Runtime::Current().scenes(); }
std::map<std::string, SceneManager::Builder>& Builders() { return State().builders; }

}  // namespace

Scene::Scene(std::string name) : name_(std::move(name)) {}
Scene::~Scene() = default;

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> out;
    for (auto& r : roots_) out.push_back(r.get());
    return out;
}

Scene* SceneState::Active() { return active.get(); }

// Reads the list afresh on each pass, so roots added by teardown hooks are destroyed too.
void SceneState::DestroyScene(Scene& scene) {
    // Everything goes at once: later roots first, like a stack being unwound.
    while (!scene.roots_.empty()) {
        GameObject* root = scene.roots_.back().get();
        Destroy(root);
        Runtime::Current().FlushDestroyed();
        // A root still in place after the flush is dropped here; otherwise the loop would not end.
        if (!scene.roots_.empty() && scene.roots_.back().get() == root) scene.roots_.pop_back();
    }
    scene.loaded_ = false;
}

void SceneState::Load(const std::string& name) {
    auto it = Builders().find(name);
    if (it == Builders().end()) {
        Log::Errorf("scene '", name, "' is not registered");
        return;
    }
    // The new scene is already active while the old one's teardown hooks run.
    std::unique_ptr<Scene> previous = std::move(active);
    active = std::make_unique<Scene>(name);
    if (previous) DestroyScene(*previous);
    {
        BuildScope scope;
        // A builder that throws leaves its scene active with whatever it had made, and the events
        // below still fire.
        try {
            it->second();
        } catch (const std::exception& e) {
            Log::Errorf("building scene '", name, "' failed: ", e.what());
        }
    }
    sceneLoaded.Invoke(active.get());
    // The previous scene has no roots left and is freed on return, so handlers must not keep the
    // pointer.
    activeSceneChanged.Invoke(previous.get(), active.get());
}

void SceneState::DropBackgroundLoads(const std::string& reason) {
    for (auto& op : loads) Log::Infof("background load of '", op->scene, "' dropped: ", reason);
    loads.clear();
}

void SceneState::ProcessLoads() {
    if (!pendingLoad.empty()) {
        std::string name = std::move(pendingLoad);
        // Cleared before Load, so a LoadScene call from the builder is kept for the next frame.
        pendingLoad.clear();
        DropBackgroundLoads("'" + name + "' was loaded directly");
        Load(name);
    }
    if (loads.empty()) return;
    // Background loads advance one at a time, in request order. This copy keeps the operation
    // alive after it leaves the queue.
    auto op = loads.front();
    op->framesLoading++;
    // With the default 8 frames, progress is 0.45 after the fourth and 0.9 after the eighth, where
    // it is capped while activation is held back.
    op->progress_ = std::min(0.9f, 0.9f * op->framesLoading / std::max(1, loadFrames));
    if (op->progress_ >= 0.9f && op->allowSceneActivation) {
        loads.erase(loads.begin());
        Load(op->scene);
        op->progress_ = 1.0f;
        // Set after Load, so handlers of completed find the new scene active.
        op->done_ = true;
        op->completed.Invoke();
    }
}

// Registering a name again replaces its builder.
void SceneManager::Register(const std::string& name, Builder builder) { Builders()[name] = std::move(builder); }

bool SceneManager::IsRegistered(const std::string& name) { return Builders().count(name) > 0; }

std::vector<std::string> SceneManager::RegisteredScenes() {
    std::vector<std::string> out;
    for (auto& [name, builder] : Builders()) out.push_back(name);
    return out;
}

void SceneManager::LoadScene(const std::string& name) {
    if (!IsRegistered(name)) {
        Log::Errorf("scene '", name, "' is not registered");
        return;
    }
    // The last request in a frame wins; an unknown name leaves an earlier one standing.
    State().pendingLoad = name;
}

void SceneManager::LoadSceneNow(const std::string& name) {
    // An unknown name keeps the background loads, and Load logs the error.
    if (IsRegistered(name)) State().DropBackgroundLoads("'" + name + "' was loaded directly");
    State().Load(name);
}

void SceneManager::CancelLoad(const std::shared_ptr<AsyncOperation>& op) {
    auto& loads = State().loads;
    std::erase(loads, op);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    auto op = std::make_shared<AsyncOperation>();
    op->scene = name;
    if (!IsRegistered(name)) {
        Log::Errorf("scene '", name, "' is not registered");
        // Already done, so a caller polling isDone does not wait forever; progress stays 0 and
        // completed does not fire.
        op->done_ = true;
        return op;
    }
    State().loads.push_back(op);
    return op;
}

Scene* SceneManager::GetActiveScene() { return State().Active(); }
Event<Scene*, Scene*>& SceneManager::activeSceneChanged() { return State().activeSceneChanged; }
Event<Scene*>& SceneManager::sceneLoaded() { return State().sceneLoaded; }
// At least 1: a value of 0 or less makes a load reach 0.9 in its first frame.
void SceneManager::SetLoadFrames(int frames) { State().loadFrames = std::max(1, frames); }

}  // namespace engine
