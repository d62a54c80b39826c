#pragma once
// Internal: the scenes of one run.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {

struct SceneState {
    // Registered by the game at the start of each run.
    std::map<std::string, SceneManager::Builder> builders;
    std::unique_ptr<Scene> active;
    std::unique_ptr<Scene> persistent = std::make_unique<Scene>("DontDestroyOnLoad");
    std::vector<std::shared_ptr<AsyncOperation>> loads;
    std::string pendingLoad;
    Event<Scene*, Scene*> activeSceneChanged;
    Event<Scene*> sceneLoaded;
    int loadFrames = 8;

    Scene* Active();
    // Runs queued loads; called by the runtime after LateUpdate.
    void ProcessLoads();
    void Load(const std::string& name);
    void DestroyScene(Scene& scene);
    void DropBackgroundLoads(const std::string& reason);
};

}  // namespace engine
