#pragma once
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;
class GameObject;
void DontDestroyOnLoad(GameObject* object);

// dynamic_cast<T*> of a component, with each class's answer remembered: lookups run over
// every component many times a frame, and a cast that fails compares class names letter
// by letter. Only what a class is gets remembered, never an object.
template <typename T>
T* ComponentCast(Component* c) {
    if constexpr (std::is_base_of_v<Component, T>) {
        thread_local std::unordered_map<const std::type_info*, bool> isA;
        const std::type_info* type = &typeid(*c);
        auto it = isA.find(type);
        if (it == isA.end()) it = isA.emplace(type, dynamic_cast<T*>(c) != nullptr).first;
        return it->second ? static_cast<T*>(c) : nullptr;
    } else {
        return dynamic_cast<T*>(c);
    }
}

class GameObject : public Object {
public:
    // Creates an active object under `parent`, or at the root of the active scene.
    static GameObject* Create(std::string name, Transform* parent = nullptr);
    // Same, with a RectTransform (UI objects).
    static GameObject* CreateUI(std::string name, Transform* parent = nullptr);
    // Same, with a transform of the given kind.
    template <typename TransformT>
    static GameObject* CreateWith(std::string name, Transform* parent = nullptr) {
        return CreateWithTransform(std::move(name), std::make_unique<TransformT>(), parent);
    }

    ~GameObject() override;

    Transform* transform() const { return transform_; }
    Scene* scene() const;

    void SetActive(bool active);
    bool activeSelf() const { return activeSelf_; }
    // Background motion (a drifting sky, a twinkling star): while only such objects and
    // their children change, a window may draw at the ambient rate (Time::kAmbientFrameRate).
    void SetAmbient(bool ambient) { ambient_ = ambient; }
    bool ambient() const { return ambient_; }
    bool activeInHierarchy() const;

    template <typename T>
    T* AddComponent() {
        static_assert(std::is_base_of_v<Component, T>);
        auto owned = std::make_unique<T>();
        T* raw = owned.get();
        AttachComponent(std::move(owned));
        return raw;
    }
    template <typename T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = ComponentCast<T>(c.get()); t && !c->IsDestroyed()) return t;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = ComponentCast<T>(c.get()); t && !c->IsDestroyed()) out.push_back(t);
        return out;
    }
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (auto& child : children_)
            if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <typename T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (auto* t : GetComponents<T>()) out.push_back(t);
        for (auto& child : children_) child->GetComponentsInChildren<T>(out, includeInactive);
    }
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        GetComponentsInChildren(out, includeInactive);
        return out;
    }
    template <typename T>
    T* GetComponentInParent() const {
        for (const GameObject* g = this; g; g = g->parentObject())
            if (auto* t = g->GetComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Finds an active object anywhere by name, or by a path "a/b/c" from a root.
    static GameObject* Find(std::string_view nameOrPath);

    GameObject* parentObject() const;
    const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }

private:
    friend class Transform;
    friend class Runtime;
    friend class Scene;
    friend class SceneManager;
    friend void DontDestroyOnLoad(GameObject* object);
    GameObject(std::string name) : Object(std::move(name)) {}
    static GameObject* CreateWithTransform(std::string name, std::unique_ptr<Transform> t, Transform* parent);
    void AttachComponent(std::unique_ptr<Component> component);
    // Delivers Awake/OnEnable to every behaviour of the subtree that became active.
    void PropagateActivation();
    void PropagateDeactivation();
    std::unique_ptr<GameObject> DetachFromOwner();

    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    std::vector<std::unique_ptr<GameObject>> children_;
    Scene* scene_ = nullptr;  // set on roots only
    bool activeSelf_ = true;
    bool ambient_ = false;
};

template <typename T>
T* Component::GetComponent() const {
    return gameObject_ ? gameObject_->GetComponent<T>() : nullptr;
}
template <typename T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_ ? gameObject_->GetComponentInChildren<T>(includeInactive) : nullptr;
}
template <typename T>
T* Component::GetComponentInParent() const {
    return gameObject_ ? gameObject_->GetComponentInParent<T>() : nullptr;
}

// Templates ("prefabs") are factory functions that build a subtree under a parent.
using Prefab = std::function<GameObject*(Transform* parent)>;
// Builds the template; its behaviours wake only after the whole subtree is wired.
GameObject* Instantiate(const Prefab& prefab, Transform* parent = nullptr);

// Keeps a root object (and its subtree) alive across scene loads.
void DontDestroyOnLoad(GameObject* object);
inline void DontDestroyOnLoad(Component* c) { DontDestroyOnLoad(c->gameObject()); }

// While one of these is alive, new behaviours wait with Awake/OnEnable until the outermost
// scope closes, so builders can wire fields first, as a loaded scene would have them.
class BuildScope {
public:
    BuildScope();
    ~BuildScope();
    BuildScope(const BuildScope&) = delete;
    BuildScope& operator=(const BuildScope&) = delete;
};

}  // namespace engine
