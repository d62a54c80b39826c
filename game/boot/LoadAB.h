#pragma once
// The loading scene's object: loads "Start" in the background with activation held back,
// eases a progress bar towards a target that keeps rising, reads the level table on the
// way (past 60 %) and lets "Start" appear once the bar passes 99 %.
#include "engine/core/RunState.h"
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class AssetBundle;
class AsyncOperation;
class Image;
class Scene;
class Text;
}  // namespace engine

namespace emblemix {

class LoadAB : public engine::Behaviour {
public:
    static constexpr const char* kSceneName = "LoadAB";
    static constexpr const char* kNextScene = "Start";

    static constexpr engine::RunSlot<LoadAB> instance{};
    static constexpr engine::RunValue<std::shared_ptr<engine::AsyncOperation>> async{};

    engine::WeakRef<engine::Text> loadProgress;  // percent
    engine::WeakRef<engine::Image> fillbar;      // a filled image
    float p = 0;                                 // shown progress, 0..1
    float target = 0.2f;                         // where p is heading
    float loadtime = 0;
    bool loading = false;   // the level table has been read
    float progress = 0;     // the scene load's own progress, once it reached 0.9
    bool isLoaded = false;  // activation allowed
    // Asset bundles of the original and the test groups: none ship with this build.
    std::shared_ptr<engine::AssetBundle> request, TRequest, gamerequest;

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void OnDestroy() override;

    // 0: the original group's bundle, 1 and 2: the test groups' bundle; else none.
    std::shared_ptr<engine::AssetBundle> GetAssetBundle(int testid) const;

    // The number the percentage text shows for a progress: trunc(100 p), never above 100.
    static int Percent(float progress);

private:
    engine::Routine LoadScene();
    void OnSceneChanged(engine::Scene* next);
    int sceneChangedId_ = 0;
    bool done_ = false;       // "Start" is active: nothing left to do
    bool standDown_ = false;  // another scene was opened directly (a script or a test)
};

}  // namespace emblemix
