#pragma once
// All engine state of one run: scenes, behaviours, routines, services, pending
// destruction. A test creates a Runtime for a fresh world; the game creates one in main.
#include <array>
#include <atomic>
#include <functional>
#include <limits>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/core/Service.h"

namespace engine {

class Behaviour;
class GameObject;
class Object;
class RoutineScheduler;
struct SceneState;

class Runtime {
public:
    Runtime();
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    static Runtime& Current();
    static bool HasCurrent();

    // Runs one frame of `unscaledDelta` seconds (everything but drawing).
    void Step(float unscaledDelta);
    // Runs `frames` frames of 1/60 s.
    void StepFrames(int frames, float delta = 1.0f / 60.0f);

    // The run's one instance of a service, created on first use. Engine state that must
    // not outlive a run (time, input, paths, the store, audio...) lives in services, and
    // the static call style (`Time::deltaTime()`) reaches the current run's one.
    template <typename T>
    T& Service() {
        size_t slot = ServiceSlot<T>();
        if (engine::Service* s = slots_[slot].load(std::memory_order_acquire)) return static_cast<T&>(*s);
        return static_cast<T&>(AddService(slot, &Make<T>));
    }
    template <typename T>
    T* FindService() {
        return static_cast<T*>(slots_[ServiceSlot<T>()].load(std::memory_order_acquire));
    }

    void OnApplicationFocus(bool focus);
    // Every behaviour that exists now, in creation order (for tools and tests).
    std::vector<Behaviour*> Behaviours() const;

    // Engine internals.
    RoutineScheduler& routines() { return *routines_; }
    SceneState& scenes() { return *scenes_; }
    void RegisterBehaviour(Behaviour* b);
    void UnregisterBehaviour(Behaviour* b);
    void QueueDestroy(Object* object);
    void FlushDestroyed();
    int buildDepth = 0;
    std::vector<Behaviour*> pendingAwake;
    void FlushPendingAwake();
    // Awake (once) and OnEnable, when the behaviour's object is active.
    static void Wake(Behaviour* b);
    // OnDisable (when OnEnable was delivered) and the end of its routines.
    static void Sleep(Behaviour* b);
    void SetRenderHook(std::function<void()> hook) { renderHook_ = std::move(hook); }

    // Frame pacing for a window: what animates asks for another frame within `seconds`
    // (0: the next one), and the loop may sleep until the soonest ask or input. Asks are
    // forgotten when a frame begins; infinity when nothing asked.
    void RequestFrameWithin(double seconds) { frameWanted_ = std::min(frameWanted_, seconds); }
    // The same for background motion (ambient drifts, twinkles, flip-books), which a window
    // that is not in front may leave to its occasional look-in.
    void RequestBackgroundFrameWithin(double seconds) { backgroundWanted_ = std::min(backgroundWanted_, seconds); }
    // The soonest of both asks.
    double frameWantedWithin() const { return std::min(frameWanted_, backgroundWanted_); }
    // Only what is not background motion.
    double foregroundFrameWantedWithin() const { return frameWanted_; }

private:
    // A small number per service type, so finding a run's service is one index. Finding
    // one is safe from any thread (the ad SDK's UI thread reads settings); creating one
    // takes a lock.
    static constexpr size_t kMaxServices = 256;
    static size_t NextServiceSlot();
    template <typename T>
    static size_t ServiceSlot() {
        static const size_t slot = NextServiceSlot();
        return slot;
    }
    template <typename T>
    static std::unique_ptr<engine::Service> Make() {
        return std::make_unique<T>();
    }
    engine::Service& AddService(size_t slot, std::unique_ptr<engine::Service> (*make)());
    // Calls `hook` on every service in creation order, including ones it creates.
    void EachService(void (engine::Service::*hook)());
    void DestroyServices();

    void DestroyAll();
    std::vector<Behaviour*> behaviours_;
    std::vector<Object*> destroyQueue_;
    std::recursive_mutex servicesMutex_;
    std::vector<std::pair<size_t, std::unique_ptr<engine::Service>>> services_;  // creation order
    std::array<std::atomic<engine::Service*>, kMaxServices> slots_{};            // by slot
    std::unique_ptr<RoutineScheduler> routines_;
    std::unique_ptr<SceneState> scenes_;
    float fixedAccumulator_ = 0;
    Runtime* previous_ = nullptr;
    std::function<void()> renderHook_;
    double frameWanted_ = std::numeric_limits<double>::infinity();
    double backgroundWanted_ = std::numeric_limits<double>::infinity();
};

}  // namespace engine
