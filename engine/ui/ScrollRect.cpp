/*
 * Scrolls a content rect inside a view by changing its anchored position. Bounds of both are
 * brought into the content's parent space, and CalculateOffset() compares them to find how far the
 * content has left an edge uncovered. Drag events place the content relative to where the press
 * began, while LateUpdate() applies spring-back and inertia once the drag ends and samples
 * velocity during it. Both end in SetContentAnchoredPosition(), which holds back the disabled
 * axes, and NotifyIfMoved() then reports changes and stores the position that the next velocity
 * sample is measured from.
 */
#include "engine/ui/ScrollRect.h"

#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

float Get(Vector2 v, int axis) {
    return axis == 0 ? v.x : v.y;
}
void Set(Vector2& v, int axis, float value) {
    (axis == 0 ? v.x : v.y) = value;
}
float Min(const Rect& r, int axis) {
    return axis == 0 ? r.xMin() : r.yMin();
}
float Size(const Rect& r, int axis) {
    return axis == 0 ? r.width : r.height;
}

Rect Bounds(const Vector2 (&c)[4]) {
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (auto& p : c) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

// How far a drag past the edge actually moves the content: less and less, never past viewSize.
float RubberDelta(float overStretching, float viewSize) {
    // Also keeps the division below valid. With 100 of overstretch in a view of 200 the result is
    // about 43, and it approaches 200 as the pull grows.
    if (viewSize <= 0) return 0;
    return (1 - 1 / (std::fabs(overStretching) * 0.55f / viewSize + 1)) * viewSize *
           (overStretching < 0 ? -1.0f : 1.0f);
}

// Steps a critically damped spring, with a polynomial standing in for the exponential decay. The
// velocity carries over between calls, and dt must be above zero because the overshoot branch
// divides by it.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2 / smoothTime;
    float x = omega * dt;
    float e = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * e;
    float out = target + (change + temp) * e;
    // The step reached or passed the target, so it lands there exactly and the velocity becomes
    // zero instead of oscillating.
    if ((target - current > 0) == (out > target)) {
        out = target;
        velocity = (out - target) / dt;
    }
    return out;
}

bool Differs(const Rect& a, const Rect& b) {
    return std::fabs(a.x - b.x) > 1e-4f || std::fabs(a.y - b.y) > 1e-4f ||
           std::fabs(a.width - b.width) > 1e-4f || std::fabs(a.height - b.height) > 1e-4f;
}

}  // namespace

RectTransform* ScrollRect::ViewRect() const {
    if (auto* v = viewport_.Get()) return v;
    return dynamic_cast<RectTransform*>(transform());
}

Rect ScrollRect::viewBounds() const {
    RectTransform* view = ViewRect();
    RectTransform* c = content_.Get();
    if (!view) return {};
    Vector2 corners[4];
    view->GetWorldCorners(corners);
    // Converted so that it can be compared directly with contentBounds(); without content or its
    // parent the corners stay in world space.
    if (c && c->parent())
        for (auto& p : corners) p = c->parent()->InverseTransformPoint(p);
    return Bounds(corners);
}

Rect ScrollRect::contentBounds() const {
    RectTransform* c = content_.Get();
    if (!c) return {};
    Vector2 corners[4];
    c->GetLocalCorners(corners);
    Affine2D m = c->LocalMatrix();
    for (auto& p : corners) p = m.Apply(p);
    Rect b = Bounds(corners);
    // Content smaller than the view behaves as view-sized, placed by its pivot.
    Rect view = viewBounds();
    Vector2 pivot = c->pivot();
    // Content 60 wide in a view of 100 grows by 40: pivot 0 adds it all on the right, pivot 1 all
    // on the left. Without this, short content would count as leaving an edge uncovered wherever
    // it sat.
    if (b.width < view.width) {
        b.x -= (view.width - b.width) * pivot.x;
        b.width = view.width;
    }
    if (b.height < view.height) {
        b.y -= (view.height - b.height) * pivot.y;
        b.height = view.height;
    }
    return b;
}

// Tests a move that has not happened yet; a zero delta checks the current place. If the content's
// top would be at 90 and the view's at 100, offset.y is 10.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset;
    if (movementType == MovementType::Unrestricted) return offset;
    Rect content = contentBounds(), view = viewBounds();
    if (horizontal) {
        float min = content.xMin() + delta.x, max = content.xMax() + delta.x;
        if (min > view.xMin())
            offset.x = view.xMin() - min;
        else if (max < view.xMax())
            offset.x = view.xMax() - max;
    }
    if (vertical) {
        float min = content.yMin() + delta.y, max = content.yMax() + delta.y;
        // Top first: short content sticks to the top.
        if (max < view.yMax())
            offset.y = view.yMax() - max;
        else if (min > view.yMin())
            offset.y = view.yMin() - min;
    }
    return offset;
}

float ScrollRect::NormalizedPosition(int axis) const {
    if (!content_.Get()) return 0;
    Rect content = contentBounds(), view = viewBounds();
    float hidden = Size(content, axis) - Size(view, axis);
    // Nothing is hidden, so there is no range to divide by; the answer is just one end or the
    // other.
    if (hidden <= 0) return Min(view, axis) > Min(content, axis) ? 1.0f : 0.0f;
    // Content 300 long starting at -50 in a view of 100 starting at 0 has 200 hidden, giving 0.25.
    // The result is not clamped, so overscroll goes outside 0..1.
    return (Min(view, axis) - Min(content, axis)) / hidden;
}

void ScrollRect::SetNormalizedPosition(Vector2 p) {
    SetNormalizedPosition(p.x, 0);
    SetNormalizedPosition(p.y, 1);
}

// Reverses NormalizedPosition(): with 200 hidden and the view starting at 0, a value of 0.25 puts
// the content's start at -50. It writes to the content directly, so it also works on an axis where
// dragging is disabled.
void ScrollRect::SetNormalizedPosition(float value, int axis) {
    RectTransform* c = content_.Get();
    if (!c) return;
    Rect content = contentBounds(), view = viewBounds();
    float hidden = Size(content, axis) - Size(view, axis);
    float targetMin = Min(view, axis) - value * hidden;
    Vector2 pos = c->anchoredPosition();
    float moved = targetMin - Min(content, axis);
    if (std::fabs(moved) > 1e-4f) {
        Set(pos, axis, Get(pos, axis) + moved);
        c->SetAnchoredPosition(pos);
        Set(velocity_, axis, 0);
    }
    NotifyIfMoved();
}

void ScrollRect::SetContentAnchoredPosition(Vector2 p) {
    RectTransform* c = content_.Get();
    if (!c) return;
    Vector2 cur = c->anchoredPosition();
    if (!horizontal) p.x = cur.x;
    if (!vertical) p.y = cur.y;
    if (p != cur) c->SetAnchoredPosition(p);
}

bool ScrollRect::LocalCursor(const PointerEventData& data, Vector2& out) const {
    RectTransform* c = content_.Get();
    if (!c) return false;
    Vector2 world = RectTransformUtility::ScreenToWorldPoint(c, data.position);
    out = c->parent() ? c->parent()->InverseTransformPoint(world) : world;
    return true;
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData&) {
    velocity_ = {};
}

void ScrollRect::OnBeginDrag(PointerEventData& data) {
    if (!isActiveAndEnabled() || !content_.Get()) return;
    // From where the finger went down, so the content stays under it past the drag threshold.
    PointerEventData press = data;
    press.position = data.pressPosition;
    if (!LocalCursor(press, pointerStart_)) return;
    // Paired with pointerStart_ and kept for the whole drag, so OnDrag() computes each position
    // afresh and rubber-banding does not build up between events.
    contentStart_ = content_->anchoredPosition();
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& data) {
    if (!dragging_ || !isActiveAndEnabled()) return;
    RectTransform* c = content_.Get();
    Vector2 cursor;
    if (!c || !LocalCursor(data, cursor)) return;
    Vector2 pos = contentStart_ + (cursor - pointerStart_);
    // The bounds reflect where the content is now, so the wanted position is passed as a
    // difference from it.
    Vector2 offset = CalculateOffset(pos - c->anchoredPosition());
    pos += offset;
    if (movementType == MovementType::Elastic) {
        Rect view = viewBounds();
        // The offset has already pulled the content back to the edge; this gives back a reduced
        // part of the overshoot. Dragged 100 too far in a view of 200, it rests about 43 past the
        // edge.
        if (offset.x != 0) pos.x -= RubberDelta(offset.x, view.width);
        if (offset.y != 0) pos.y -= RubberDelta(offset.y, view.height);
    }
    SetContentAnchoredPosition(pos);
}

void ScrollRect::OnEndDrag(PointerEventData&) {
    dragging_ = false;
}

void ScrollRect::OnDisable() {
    dragging_ = false;
    velocity_ = {};
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content_.Get();
    if (!c) return;
    float dt = Time::unscaledDeltaTime();
    Vector2 offset = CalculateOffset({});
    if (!dragging_ && dt > 0 && (offset != Vector2{} || velocity_ != Vector2{})) {
        Vector2 pos = c->anchoredPosition();
        for (int axis = 0; axis < 2; axis++) {
            float v = Get(velocity_, axis);
            // Spring-back does not depend on the inertia flag, so content past an edge returns
            // even with inertia off.
            if (movementType == MovementType::Elastic && Get(offset, axis) != 0) {
                float p = SmoothDamp(Get(pos, axis), Get(pos, axis) + Get(offset, axis), v, elasticity, dt);
                if (std::fabs(v) < 1) v = 0;
                Set(pos, axis, p);
            } else if (inertia) {
                // Raising the rate to dt makes the decay independent of frame rate: at 0.135, half
                // a second leaves about 37% of the speed.
                v *= std::pow(decelerationRate, dt);
                // Decay alone never reaches zero; cutting off slow speeds lets the content come to
                // rest and this block be skipped.
                if (std::fabs(v) < 1) v = 0;
                Set(pos, axis, Get(pos, axis) + v * dt);
            } else {
                v = 0;
            }
            Set(velocity_, axis, v);
        }
        if (movementType == MovementType::Clamped) pos += CalculateOffset(pos - c->anchoredPosition());
        SetContentAnchoredPosition(pos);
    }
    // Needs prevPosition_ from the previous pass, so it must run before NotifyIfMoved() overwrites
    // it. Blending by dt * 10, about a sixth per frame at 60 fps, smooths uneven pointer movement,
    // and holding still lets the speed fade before release.
    if (dragging_ && inertia && dt > 0 && hasPrev_) {
        Vector2 fresh = (c->anchoredPosition() - prevPosition_) / dt;
        velocity_ = Vector2::Lerp(velocity_, fresh, dt * 10);
    }
    NotifyIfMoved();
}

void ScrollRect::NotifyIfMoved() {
    RectTransform* c = content_.Get();
    if (!c) return;
    Vector2 pos = c->anchoredPosition();
    Rect content = contentBounds(), view = viewBounds();
    // A resize of the content or view counts too, since it can change the normalized position. The
    // first call only records a baseline.
    bool moved = !hasPrev_ || pos != prevPosition_ || Differs(content, prevContentBounds_) ||
                 Differs(view, prevViewBounds_);
    prevPosition_ = pos;
    prevContentBounds_ = content;
    prevViewBounds_ = view;
    bool first = !hasPrev_;
    hasPrev_ = true;
    // Fired after the state is stored, so a listener that scrolls again is compared with the
    // current values.
    if (moved && !first) onValueChanged.Invoke(normalizedPosition());
}

}  // namespace engine
