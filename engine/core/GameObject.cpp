/*
 * Builds and maintains the tree of objects: each parent owns its children, a scene owns its roots,
 * and an object owns its components, its transform among them. Adding a behaviour or changing the
 * active state leads to Runtime::Wake or Runtime::Sleep, except that inside a BuildScope wakes
 * collect in pendingAwake until the outermost scope closes. Destroy only queues an object with the
 * Runtime, which flushes the queue later.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneState.h"

namespace engine {

GameObject::~GameObject() {
    // Children go first so no component outlives the object it hangs from.
    children_.clear();
    components_.clear();
}

// Only a root's scene_ is set, so the lookup climbs to the root first.
Scene* GameObject::scene() const {
    const GameObject* g = this;
    while (g->transform_->parent()) g = g->transform_->parent()->gameObject();
    return g->scene_;
}

GameObject* GameObject::parentObject() const {
    return transform_->parent() ? transform_->parent()->gameObject() : nullptr;
}

GameObject* GameObject::Create(std::string name, Transform* parent) {
    return CreateWithTransform(std::move(name), std::make_unique<Transform>(), parent);
}

GameObject* GameObject::CreateWithTransform(std::string name, std::unique_ptr<Transform> t, Transform* parent) {
    auto owned = std::unique_ptr<GameObject>(new GameObject(std::move(name)));
    GameObject* go = owned.get();
    t->gameObject_ = go;
    go->transform_ = t.get();
    // The transform is owned as the first component; transform_ is just a shortcut to it.
    go->components_.push_back(std::move(t));
    if (parent) {
        go->transform_->parent_ = parent;
        parent->gameObject()->children_.push_back(std::move(owned));
        go->transform_->OnParentChanged();
    } else {
        Scene* scene = Runtime::Current().scenes().Active();
        go->scene_ = scene;
        scene->roots_.push_back(std::move(owned));
    }
    return go;
}

// An object queued for destruction counts as inactive at once, and so does everything below it.
bool GameObject::activeInHierarchy() const {
    for (const GameObject* g = this; g; g = g->parentObject())
        if (!g->activeSelf_ || g->destroyRequested_) return false;
    return true;
}

void GameObject::AttachComponent(std::unique_ptr<Component> component) {
    component->gameObject_ = this;
    Component* raw = component.get();
    components_.push_back(std::move(component));
    if (auto* b = dynamic_cast<Behaviour*>(raw)) {
        Runtime& rt = Runtime::Current();
        rt.RegisterBehaviour(b);
        // Registered even when inactive; PropagateActivation wakes it later. On an active object
        // outside a BuildScope, Awake runs before AddComponent returns its pointer.
        if (!activeInHierarchy()) return;
        if (rt.buildDepth > 0)
            rt.pendingAwake.push_back(b);
        else
            Runtime::Wake(b);
    }
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    if (active) {
        activeSelf_ = true;
        if (activeInHierarchy()) PropagateActivation();
    } else {
        // Sampled before the flag is cleared, since afterwards the answer would be false every
        // time and no OnDisable would go out. Under an inactive parent only the flag changes.
        bool was = activeInHierarchy();
        activeSelf_ = false;
        if (was) PropagateDeactivation();
    }
}

void GameObject::PropagateActivation() {
    Runtime& rt = Runtime::Current();
    // Works on a copy, because a hook may add components and invalidate an iterator over
    // components_.
    std::vector<Behaviour*> behaviours;
    for (auto& c : components_)
        if (auto* b = dynamic_cast<Behaviour*>(c.get())) behaviours.push_back(b);
    WeakRef<GameObject> self(this);
    for (auto* b : behaviours) {
        if (!self || !activeInHierarchy()) return;  // a hook turned us off again
        if (rt.buildDepth > 0)
            rt.pendingAwake.push_back(b);
        else
            Runtime::Wake(b);
    }
    // Children wake after their parent. Weak references skip those a hook destroyed, and a child
    // that is itself switched off keeps its whole subtree asleep.
    std::vector<WeakRef<GameObject>> kids;
    for (auto& child : children_) kids.emplace_back(child.get());
    for (auto& kid : kids)
        if (GameObject* k = kid.Get(); k && k->activeSelf_ && activeInHierarchy()) k->PropagateActivation();
}

// Runs in the opposite order to activation: children go to sleep before their parent's own
// behaviours.
void GameObject::PropagateDeactivation() {
    std::vector<WeakRef<GameObject>> kids;
    for (auto& child : children_) kids.emplace_back(child.get());
    for (auto& kid : kids)
        if (GameObject* k = kid.Get(); k && k->activeSelf_) k->PropagateDeactivation();
    std::vector<Behaviour*> behaviours;
    for (auto& c : components_)
        if (auto* b = dynamic_cast<Behaviour*>(c.get())) behaviours.push_back(b);
    for (auto* b : behaviours) Runtime::Sleep(b);
}

// Hands ownership to the caller and leaves parent_ and scene_ as they were, so the caller must
// update them. Returns nullptr when the owner's list does not hold this object.
std::unique_ptr<GameObject> GameObject::DetachFromOwner() {
    auto& list = transform_->parent() ? transform_->parent()->gameObject()->children_ : scene_->roots_;
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->get() == this) {
            auto owned = std::move(*it);
            list.erase(it);
            return owned;
        }
    }
    return nullptr;
}

GameObject* GameObject::Find(std::string_view nameOrPath) {
    auto& scenes = Runtime::Current().scenes();
    // The active scene is searched first, so its objects win over persistent ones of the same
    // name.
    std::vector<Scene*> order{scenes.Active(), scenes.persistent.get()};
    if (nameOrPath.find('/') != std::string_view::npos) {
        // Only the first slash splits: "a/b/c" looks for root "a" and hands "b/c" to
        // Transform::Find. If that fails, other roots of the same name are tried.
        size_t slash = nameOrPath.find('/');
        std::string_view rootName = nameOrPath.substr(0, slash);
        for (Scene* s : order)
            for (auto& root : s->roots_)
                if (root->name() == rootName && root->activeInHierarchy())
                    if (Transform* t = root->transform()->Find(nameOrPath.substr(slash + 1));
                        t && t->gameObject()->activeInHierarchy())
                        return t->gameObject();
        return nullptr;
    }
    // Depth first, a parent before its children; an inactive object hides its whole subtree.
    std::function<GameObject*(GameObject*)> search = [&](GameObject* g) -> GameObject* {
        if (!g->activeInHierarchy()) return nullptr;
        if (g->name() == nameOrPath) return g;
        for (auto& child : g->children_)
            if (auto* found = search(child.get())) return found;
        return nullptr;
    };
    for (Scene* s : order)
        for (auto& root : s->roots_)
            if (auto* found = search(root.get())) return found;
    return nullptr;
}

GameObject* Instantiate(const Prefab& prefab, Transform* parent) {
    // Closes after the prefab has returned, so in an outermost call the behaviours wake before the
    // caller gets the object.
    BuildScope scope;
    return prefab(parent);
}

void DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    if (object->transform()->parent()) {
        Log::Warningf("DontDestroyOnLoad only works for root objects: ", object->name());
        return;
    }
    auto& scenes = Runtime::Current().scenes();
    if (object->scene_ == scenes.persistent.get()) return;
    // Must come before scene_ changes, because DetachFromOwner looks for the object in
    // scene_->roots_.
    auto owned = object->DetachFromOwner();
    object->scene_ = scenes.persistent.get();
    scenes.persistent->roots_.push_back(std::move(owned));
}

BuildScope::BuildScope() { Runtime::Current().buildDepth++; }

BuildScope::~BuildScope() {
    Runtime& rt = Runtime::Current();
    // Nested scopes only lower the count; the one that brings it to 0 wakes what was collected.
    if (--rt.buildDepth == 0) rt.FlushPendingAwake();
}

void Destroy(Object* object) {
    if (!object || object->IsDestroyed()) return;
    // GameObject keeps a raw transform_ pointer and uses it unchecked, so a transform has to live
    // as long as its object.
    if (dynamic_cast<Transform*>(object)) {
        Log::Warning("a Transform cannot be destroyed on its own; destroy its object");
        return;
    }
    Runtime::Current().QueueDestroy(object);
}

// The flush names no object, so it is not limited to the one passed in.
void DestroyImmediate(Object* object) {
    if (!object) return;
    Destroy(object);
    Runtime::Current().FlushDestroyed();
}

}  // namespace engine
