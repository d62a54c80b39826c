#pragma once
// A scrollable view: dragging moves `content` inside `viewport` (or this object's rect),
// with inertia after release, and elastic or clamped edges.
//
// Normalized positions run 0..1 along each axis: horizontal 0 = left edge shown, vertical
// 1 = top shown (0 = bottom). Positions and velocities are in the content's parent space.
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/ui/EventSystem.h"

namespace engine {

class RectTransform;

class ScrollRect : public Behaviour,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    RectTransform* content() const { return content_.Get(); }
    void SetContent(RectTransform* c) { content_ = c; }
    // Null means this object's own rect.
    RectTransform* viewport() const { return viewport_.Get(); }
    void SetViewport(RectTransform* v) { viewport_ = v; }

    bool horizontal = false;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;  // seconds to spring back
    bool inertia = true;
    // Fraction of the velocity left after one second.
    float decelerationRate = 0.135f;

    // Fired with normalizedPosition whenever the content moved.
    Event<Vector2> onValueChanged;

    Vector2 normalizedPosition() const {
        return {horizontalNormalizedPosition(), verticalNormalizedPosition()};
    }
    void SetNormalizedPosition(Vector2 p);
    float horizontalNormalizedPosition() const { return NormalizedPosition(0); }
    void SetHorizontalNormalizedPosition(float v) { SetNormalizedPosition(v, 0); }
    float verticalNormalizedPosition() const { return NormalizedPosition(1); }
    void SetVerticalNormalizedPosition(float v) { SetNormalizedPosition(v, 1); }

    Vector2 velocity() const { return velocity_; }
    void SetVelocity(Vector2 v) { velocity_ = v; }
    void StopMovement() { velocity_ = {}; }
    bool isDragging() const { return dragging_; }

    void OnInitializePotentialDrag(PointerEventData& data) override;
    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;
    void LateUpdate() override;
    void OnDisable() override;

    // Content and view bounds in the content's parent space (the content grown to the view
    // size when smaller, around its pivot).
    Rect contentBounds() const;
    Rect viewBounds() const;

private:
    float NormalizedPosition(int axis) const;
    void SetNormalizedPosition(float value, int axis);
    RectTransform* ViewRect() const;
    // How far the content must move to bring its edges back inside the view, after `delta`.
    Vector2 CalculateOffset(Vector2 delta) const;
    void SetContentAnchoredPosition(Vector2 p);
    bool LocalCursor(const PointerEventData& data, Vector2& out) const;
    void NotifyIfMoved();

    WeakRef<RectTransform> content_;
    WeakRef<RectTransform> viewport_;
    Vector2 velocity_;
    bool dragging_ = false;
    Vector2 pointerStart_;
    Vector2 contentStart_;
    Vector2 prevPosition_;
    Rect prevContentBounds_, prevViewBounds_;
    bool hasPrev_ = false;
};

}  // namespace engine
