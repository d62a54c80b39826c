#pragma once
// The transform of UI objects: a rectangle placed by anchors in its parent's rectangle.
//
// anchorMin/anchorMax are fractions (0..1) of the parent's rect. The rect's size is the
// anchored span of the parent plus sizeDelta; anchoredPosition is the pivot's offset from
// the anchor reference point (the point of the anchor span at the pivot's fraction). So with
// the default centred anchors, localPosition == anchoredPosition.
//
// The values are stored, not the local position, so a rect follows its parent when the
// parent resizes (stretched anchors stretch, corner anchors stay in their corner).
// A plain Transform parent counts as a zero-size rect at its origin.
#include "engine/core/Math.h"
#include "engine/core/Transform.h"

namespace engine {

class Canvas;

class RectTransform : public Transform {
public:
    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class Edge { Left, Right, Top, Bottom };

    RectTransform() = default;

    Vector2 anchorMin() const;
    Vector2 anchorMax() const;
    Vector2 pivot() const;
    Vector2 sizeDelta() const;
    Vector2 anchoredPosition() const;
    void SetAnchorMin(Vector2 v);
    void SetAnchorMax(Vector2 v);
    void SetAnchors(Vector2 min, Vector2 max);
    void SetPivot(Vector2 v);
    void SetSizeDelta(Vector2 v);
    void SetAnchoredPosition(Vector2 v);
    // Sets the rect's size along one axis, keeping the anchors.
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Places the rect `inset` from one edge of the parent with the given size (anchors move
    // to that edge), as layout code does.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);
    // Distances of the lower-left / upper-right corners from their anchors.
    Vector2 offsetMin() const;
    Vector2 offsetMax() const;
    void SetOffsetMin(Vector2 v);
    void SetOffsetMax(Vector2 v);
    // Anchors at the parent's corners, no offsets: fills the parent.
    void StretchToParent();

    // The rect in its own space, relative to the pivot: x = -pivot.x * width ...
    Rect rect() const;
    Vector2 size() const { return rect().size(); }
    // Bottom-left, top-left, top-right, bottom-right; in own space / in canvas world units.
    void GetLocalCorners(Vector2 out[4]) const;
    void GetWorldCorners(Vector2 out[4]) const;

    Vector3 localPosition() const override;
    void SetLocalPosition(Vector3 p) override;

    // The parent's rect (zero-sized at its origin for a plain Transform or a root).
    Rect parentRect() const;

private:
    friend class Canvas;
    // A root canvas sizes its own rect to the screen; its values are read live.
    void SyncWithCanvas() const;
    Vector2 AnchorReference() const;

    mutable Vector2 anchorMin_{0.5f, 0.5f};
    mutable Vector2 anchorMax_{0.5f, 0.5f};
    mutable Vector2 pivot_{0.5f, 0.5f};
    mutable Vector2 sizeDelta_{100, 100};
    mutable Vector2 anchoredPosition_{};
    const Canvas* drivenBy_ = nullptr;
};

// Conversions between screen pixels and rects (the canvas that owns the rect decides the scale).
namespace RectTransformUtility {
// Screen pixels (y up) to the rect's own space; false when the rect is not under a canvas.
bool ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vector2 screenPoint, Vector2& localPoint);
bool RectangleContainsScreenPoint(const RectTransform* rect, Vector2 screenPoint);
// Canvas world units (of the canvas that owns `t`) to screen pixels and back.
Vector2 WorldToScreenPoint(const Transform* t, Vector2 world);
Vector2 ScreenToWorldPoint(const Transform* t, Vector2 screen);
// The screen position of the rect's centre (where a tap on it lands).
Vector2 ScreenCenter(const RectTransform* rect);
}  // namespace RectTransformUtility

}  // namespace engine
