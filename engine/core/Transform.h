#pragma once
// Position, rotation and scale of a game object, and its place among its siblings.
// Sibling order decides drawing order (later siblings draw on top) and so which object
// a tap reaches.
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Transform : public Component {
public:
    Transform() = default;

    virtual Vector3 localPosition() const { return localPosition_; }
    virtual void SetLocalPosition(Vector3 p) { localPosition_ = p; }
    Vector3 position() const;
    void SetPosition(Vector3 world);
    Vector3 localScale() const { return localScale_; }
    void SetLocalScale(Vector3 s) { localScale_ = s; }
    Vector3 localEulerAngles() const { return localEuler_; }
    void SetLocalEulerAngles(Vector3 e) { localEuler_ = e; }
    Vector3 eulerAngles() const;
    void SetEulerAngles(Vector3 e);
    Vector3 lossyScale() const;

    Transform* parent() const { return parent_; }
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const;
    Transform* GetChild(int index) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    Transform* root() const;
    bool IsChildOf(const Transform* other) const;
    // Finds a descendant by a path of names, "a/b/c"; null when there is none.
    Transform* Find(std::string_view path) const;

    // Parent space from local space.
    virtual Affine2D LocalMatrix() const;
    Affine2D localToWorldMatrix() const;
    Affine2D worldToLocalMatrix() const { return localToWorldMatrix().Inverse(); }
    Vector2 TransformPoint(Vector2 local) const { return localToWorldMatrix().Apply(local); }
    Vector2 InverseTransformPoint(Vector2 world) const { return worldToLocalMatrix().Apply(world); }

protected:
    // A RectTransform re-anchors when its parent changes.
    virtual void OnParentChanged() {}

    Vector3 localPosition_{};
    Vector3 localScale_{1, 1, 1};
    Vector3 localEuler_{};

private:
    friend class GameObject;
    Transform* parent_ = nullptr;
};

}  // namespace engine
