#pragma once
// A per-run engine service (tweens, input dispatch, audio...). The runtime creates each
// kind once, on first use, calls its hooks every frame in creation order, and destroys
// it with the run, so every test starts from a fresh one.
namespace engine {

class Service {
public:
    virtual ~Service() = default;
    virtual void EarlyUpdate() {}  // before the behaviours' Update (input dispatch)
    virtual void Update() {}       // after Update and routines (tweens)
    virtual void LateUpdate() {}   // after LateUpdate (layout)
    virtual void EndOfFrame() {}   // after drawing
    // Called when a scene is about to be unloaded.
    virtual void OnSceneUnloading() {}
};

}  // namespace engine
