/*
 * Derives world position, rotation and scale by walking up the parent chain on each call, with no
 * cached matrix to invalidate. Upward links are plain parent_ pointers, while the children list of
 * the parent, or the scene's root list, owns the objects. SetParent has to keep both sides in
 * step: it moves the owning pointer, switches parent_, then works out new local values from world
 * values taken beforehand.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace engine {

Affine2D Transform::LocalMatrix() const {
    Vector3 p = localPosition();
    return Affine2D::TRS({p.x, p.y}, localEuler_.z, {localScale_.x, localScale_.y});
}

Affine2D Transform::localToWorldMatrix() const {
    return parent_ ? parent_->localToWorldMatrix() * LocalMatrix() : LocalMatrix();
}

Vector3 Transform::position() const {
    Vector2 p = localToWorldMatrix().Apply({0, 0});
    // Only x and y go through the matrices; z is the local value and does not add up along the
    // chain.
    return {p.x, p.y, localPosition().z};
}

void Transform::SetPosition(Vector3 world) {
    Vector2 local = parent_ ? parent_->InverseTransformPoint({world.x, world.y}) : Vector2{world.x, world.y};
    SetLocalPosition({local.x, local.y, world.z});
}

Vector3 Transform::eulerAngles() const {
    float z = 0;
    for (const Transform* t = this; t; t = t->parent_) z += t->localEuler_.z;
    // fmod keeps the sign, so 450 gives 90 but -90 stays -90. Only z is summed over the parents; x
    // and y are local.
    return {localEuler_.x, localEuler_.y, std::fmod(z, 360.0f)};
}

void Transform::SetEulerAngles(Vector3 e) {
    float parentZ = parent_ ? parent_->eulerAngles().z : 0;
    // A world angle of 90 under a parent at 30 is stored as 60.
    localEuler_ = {e.x, e.y, e.z - parentZ};
}

Vector3 Transform::lossyScale() const {
    Vector3 s = localScale_;
    for (const Transform* t = parent_; t; t = t->parent_) s = Vector3::Scale(s, t->localScale_);
    return s;
}

int Transform::childCount() const { return static_cast<int>(gameObject()->children_.size()); }

Transform* Transform::GetChild(int index) const {
    auto& kids = gameObject()->children_;
    if (index < 0 || index >= static_cast<int>(kids.size())) return nullptr;
    return kids[index]->transform();
}

int Transform::GetSiblingIndex() const {
    GameObject* go = gameObject();
    const auto& list = parent_ ? parent_->gameObject()->children_ : go->scene()->roots_;
    for (size_t i = 0; i < list.size(); i++)
        if (list[i].get() == go) return static_cast<int>(i);
    return 0;
}

void Transform::SetSiblingIndex(int index) {
    GameObject* go = gameObject();
    auto& list = parent_ ? parent_->gameObject()->children_ : go->scene()->roots_;
    int from = GetSiblingIndex();
    // An index past the end means last: with three siblings, 5 becomes 2.
    int to = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
    if (from == to) return;
    auto owned = std::move(list[from]);
    list.erase(list.begin() + from);
    // The target counts positions after the removal: moving A to 2 in A, B, C leaves B, C, and A
    // then goes in at the end.
    list.insert(list.begin() + to, std::move(owned));
}

void Transform::SetAsLastSibling() {
    const auto& list = parent_ ? parent_->gameObject()->children_ : gameObject()->scene()->roots_;
    SetSiblingIndex(static_cast<int>(list.size()) - 1);
}

Transform* Transform::root() const {
    const Transform* t = this;
    while (t->parent_) t = t->parent_;
    return const_cast<Transform*>(t);
}

// An object counts as its own child here, which is how SetParent also refuses to parent an object
// to itself.
bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == other) return true;
    return false;
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty() && current) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        // An empty rest ends the loop, so "a/" finds the same object as "a", and an empty path
        // returns this transform.
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        const Transform* next = nullptr;
        // The first child with the name wins and there is no going back: if it lacks the next
        // part, the search fails even when a later namesake has it.
        for (auto& child : current->gameObject()->children_)
            if (child->name() == part) {
                next = child->transform();
                break;
            }
        current = next;
    }
    return const_cast<Transform*>(current);
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    // A cycle would make every walk up the parents endless.
    if (newParent && newParent->IsChildOf(this)) {
        Log::Errorf("cannot parent ", gameObject()->name(), " under its own child");
        return;
    }
    GameObject* go = gameObject();
    bool wasActive = go->activeInHierarchy();
    // World values must be read before parent_ changes, or they would be computed through the new
    // parent.
    Vector3 worldPos = position();
    float worldRot = eulerAngles().z;
    Vector3 worldScale = lossyScale();
    Scene* scene = go->scene();

    auto owned = go->DetachFromOwner();
    parent_ = newParent;
    if (newParent) {
        go->scene_ = nullptr;
        newParent->gameObject()->children_.push_back(std::move(owned));
    } else {
        go->scene_ = scene;
        scene->roots_.push_back(std::move(owned));
    }
    // Runs before the world values are restored, so that a subclass adjusting itself here does not
    // undo them.
    OnParentChanged();
    if (worldPositionStays) {
        Vector3 parentScale = newParent ? newParent->lossyScale() : Vector3::one();
        // A world scale of 2 under a parent scale of 4 becomes 0.5. Under a zero scale no local
        // value could match, so the world scale is kept rather than dividing by zero.
        auto safeDiv = [](float a, float b) { return b == 0 ? a : a / b; };
        localScale_ = {safeDiv(worldScale.x, parentScale.x), safeDiv(worldScale.y, parentScale.y),
                       safeDiv(worldScale.z, parentScale.z)};
        localEuler_.z = worldRot - (newParent ? newParent->eulerAngles().z : 0);
        SetPosition(worldPos);
    }
    // Moving under an inactive or active parent can flip the effective state; objects are told
    // only when it did.
    bool isActive = go->activeInHierarchy();
    if (isActive && !wasActive) go->PropagateActivation();
    if (!isActive && wasActive) go->PropagateDeactivation();
}

}  // namespace engine
