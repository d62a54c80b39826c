#pragma once
// Components and behaviours.
//
// The lifecycle, in the order the engine calls it:
//   Awake        once, when the component first exists on an active object (after the scene
//                or template that created it finished wiring fields)
//   OnEnable     whenever it becomes active and enabled (right after Awake the first time)
//   Start        once, before its first Update (so never in the frame it was created in, if
//                that frame's Update pass had already begun)
//   FixedUpdate  zero or more times per frame, at the fixed step
//   Update       once per frame
//   (routines resume, tweens and other services advance)
//   LateUpdate   once per frame, after every Update
//   OnApplicationFocus  when the window gains or loses focus
//   OnDisable    whenever it stops being active and enabled (also before OnDestroy)
//   OnDestroy    once, at the end of the frame Destroy() was called in (only if it woke)
#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

class GameObject;
class Transform;

class Component : public Object {
public:
    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;

    template <typename T>
    T* GetComponent() const;
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T>
    T* GetComponentInParent() const;

    // True for a Drawable (engine/render/Drawable.h): the renderer asks only these what to
    // draw, with no cast per component and frame.
    bool drawable() const { return drawable_; }

protected:
    Component() = default;

private:
    friend class GameObject;
    friend class Drawable;
    GameObject* gameObject_ = nullptr;
    bool drawable_ = false;
};

class Behaviour : public Component {
public:
    ~Behaviour() override;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationFocus(bool /*hasFocus*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}

    // A second class name scripts may reach this behaviour by (@Class targets), or null: a
    // subclass that takes its base's place in a scene keeps the base's name valid.
    virtual const char* ScriptAlias() const { return nullptr; }

    // Runs the routine's first step now; returns a handle to stop it.
    Coroutine StartCoroutine(Routine routine);
    void StopCoroutine(Coroutine routine);
    void StopAllCoroutines();
    bool IsRunning(Coroutine routine) const;

    // Calls a method after a delay in game time, like the engine's Invoke.
    void Invoke(std::function<void()> fn, float delay);
    void CancelInvoke();

    bool awoken() const { return awoken_; }
    bool started() const { return started_; }

private:
    friend class GameObject;
    friend class Runtime;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // OnEnable delivered and not yet matched by OnDisable
    size_t registryIndex_ = SIZE_MAX;
    std::vector<Coroutine> invokes_;
};

}  // namespace engine
