/*
 * Places UI rectangles by turning stored anchors, pivot, size delta and anchored position into a
 * rect and a local position on demand. No result is cached here: rect() asks parentRect(), which
 * asks the parent's rect(), so a size change higher up shows on the next read. Reads first run
 * SyncWithCanvas(), which overwrites the stored values while a root canvas drives the object. The
 * screen conversions at the end build on this, dividing pixels by the root canvas's scale factor
 * before applying the world-to-local matrix.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace engine {

GameObject* GameObject::CreateUI(std::string name, Transform* parent) {
    return CreateWith<RectTransform>(std::move(name), parent);
}

// Const because the getters call it, so the fields it writes are mutable. Centred anchors plus a
// position of half the size put the lower-left corner at the origin: an 800x600 canvas gets
// position (400, 300). A value set on a driven rect lasts only until the next read that syncs.
void RectTransform::SyncWithCanvas() const {
    if (!drivenBy_ || !drivenBy_->isRootCanvas()) return;
    Vector2 s = drivenBy_->size();
    anchorMin_ = anchorMax_ = pivot_ = {0.5f, 0.5f};
    sizeDelta_ = s;
    anchoredPosition_ = s * 0.5f;
}

Vector2 RectTransform::anchorMin() const {
    SyncWithCanvas();
    return anchorMin_;
}
Vector2 RectTransform::anchorMax() const {
    SyncWithCanvas();
    return anchorMax_;
}
Vector2 RectTransform::pivot() const {
    SyncWithCanvas();
    return pivot_;
}
Vector2 RectTransform::sizeDelta() const {
    SyncWithCanvas();
    return sizeDelta_;
}
Vector2 RectTransform::anchoredPosition() const {
    SyncWithCanvas();
    return anchoredPosition_;
}
void RectTransform::SetAnchorMin(Vector2 v) {
    anchorMin_ = v;
}
void RectTransform::SetAnchorMax(Vector2 v) {
    anchorMax_ = v;
}
void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    anchorMin_ = min;
    anchorMax_ = max;
}
void RectTransform::SetPivot(Vector2 v) {
    pivot_ = v;
}
void RectTransform::SetSizeDelta(Vector2 v) {
    sizeDelta_ = v;
}
void RectTransform::SetAnchoredPosition(Vector2 v) {
    anchoredPosition_ = v;
}

Rect RectTransform::parentRect() const {
    // The climb ends at a parent that is absent or a plain Transform; the empty rect then leaves
    // sizeDelta_ alone to decide the child's size.
    if (auto* p = dynamic_cast<const RectTransform*>(parent())) return p->rect();
    return {};
}

Rect RectTransform::rect() const {
    SyncWithCanvas();
    Vector2 ps = parentRect().size();
    float w = ps.x * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x;
    float h = ps.y * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y;
    return {-pivot_.x * w, -pivot_.y * h, w, h};
}

// Reads the fields without syncing, so localPosition() syncs first. With a parent rect from x =
// -100 to 100, anchors 0 to 1 and pivot 0.25, the fraction is 0.25 and the reference x is -50.
Vector2 RectTransform::AnchorReference() const {
    Rect pr = parentRect();
    Vector2 f{anchorMin_.x + (anchorMax_.x - anchorMin_.x) * pivot_.x,
              anchorMin_.y + (anchorMax_.y - anchorMin_.y) * pivot_.y};
    return {pr.x + pr.width * f.x, pr.y + pr.height * f.y};
}

Vector3 RectTransform::localPosition() const {
    SyncWithCanvas();
    Vector2 p = AnchorReference() + anchoredPosition_;
    return {p.x, p.y, localPosition_.z};
}

// Inverse of localPosition(): the reference point is subtracted here and added back there, so both
// must use the same anchors, pivot and parent rect.
void RectTransform::SetLocalPosition(Vector3 p) {
    anchoredPosition_ = Vector2{p.x, p.y} - AnchorReference();
    localPosition_.z = p.z;
}

// Solves the width formula of rect() for sizeDelta_. In a 400 wide parent with anchors 0 to 1,
// asking for 300 stores -100.
void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    Vector2 ps = parentRect().size();
    if (axis == Axis::Horizontal)
        sizeDelta_.x = size - ps.x * (anchorMax_.x - anchorMin_.x);
    else
        sizeDelta_.y = size - ps.y * (anchorMax_.y - anchorMin_.y);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    bool horizontal = edge == Edge::Left || edge == Edge::Right;
    bool far = edge == Edge::Right || edge == Edge::Top;  // measured from the max side
    float anchor = far ? 1.0f : 0.0f;
    if (horizontal) {
        anchorMin_.x = anchorMax_.x = anchor;
        sizeDelta_.x = size;
        // The pivot, not the edge, is what gets positioned. Right edge, inset 10, size 50, pivot
        // 0.5 gives -35, so the rect's right side ends at -10.
        anchoredPosition_.x = far ? -inset - size * (1 - pivot_.x) : inset + size * pivot_.x;
    } else {
        anchorMin_.y = anchorMax_.y = anchor;
        sizeDelta_.y = size;
        anchoredPosition_.y = far ? -inset - size * (1 - pivot_.y) : inset + size * pivot_.y;
    }
}

Vector2 RectTransform::offsetMin() const {
    SyncWithCanvas();
    return anchoredPosition_ - Vector2::Scale(sizeDelta_, pivot_);
}

Vector2 RectTransform::offsetMax() const {
    SyncWithCanvas();
    return anchoredPosition_ + Vector2::Scale(sizeDelta_, Vector2::one() - pivot_);
}

// Moves one corner and keeps offsetMax() fixed, because the position shift cancels the size change
// there. From size 100, position 0, pivot 0.5, setting -30 gives size 80 and position 10; the far
// side stays at 50.
void RectTransform::SetOffsetMin(Vector2 v) {
    Vector2 offset = v - offsetMin();
    sizeDelta_ -= offset;
    anchoredPosition_ += Vector2::Scale(offset, Vector2::one() - pivot_);
}

void RectTransform::SetOffsetMax(Vector2 v) {
    Vector2 offset = v - offsetMax();
    sizeDelta_ += offset;
    anchoredPosition_ += Vector2::Scale(offset, pivot_);
}

void RectTransform::StretchToParent() {
    anchorMin_ = {0, 0};
    anchorMax_ = {1, 1};
    sizeDelta_ = {0, 0};
    anchoredPosition_ = {0, 0};
}

void RectTransform::GetLocalCorners(Vector2 out[4]) const {
    Rect r = rect();
    out[0] = {r.xMin(), r.yMin()};
    out[1] = {r.xMin(), r.yMax()};
    out[2] = {r.xMax(), r.yMax()};
    out[3] = {r.xMax(), r.yMin()};
}

void RectTransform::GetWorldCorners(Vector2 out[4]) const {
    GetLocalCorners(out);
    Affine2D m = localToWorldMatrix();
    for (int i = 0; i < 4; i++) out[i] = m.Apply(out[i]);
}

namespace RectTransformUtility {

namespace {
float ScaleOf(const Transform* t) {
    const Canvas* c = Canvas::RootOf(t);
    return c ? c->scaleFactor() : 1.0f;
}
}  // namespace

Vector2 WorldToScreenPoint(const Transform* t, Vector2 world) {
    return world * ScaleOf(t);
}
Vector2 ScreenToWorldPoint(const Transform* t, Vector2 screen) {
    return screen / ScaleOf(t);
}

// On false, localPoint is left unwritten, so callers must test the result first.
bool ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vector2 screenPoint, Vector2& localPoint) {
    if (!rect || !Canvas::RootOf(rect)) return false;
    Affine2D inv = rect->worldToLocalMatrix();
    if (inv.a == 0 && inv.b == 0 && inv.c == 0 && inv.d == 0) return false;  // scaled to nothing
    localPoint = inv.Apply(ScreenToWorldPoint(rect, screenPoint));
    return true;
}

bool RectangleContainsScreenPoint(const RectTransform* rect, Vector2 screenPoint) {
    Vector2 local;
    if (!ScreenPointToLocalPointInRectangle(rect, screenPoint, local)) return false;
    Rect r = rect->rect();
    // Inclusive edges: a tap exactly on a border belongs to the rect.
    return local.x >= r.xMin() && local.x <= r.xMax() && local.y >= r.yMin() && local.y <= r.yMax();
}

Vector2 ScreenCenter(const RectTransform* rect) {
    return WorldToScreenPoint(rect, rect->TransformPoint(rect->rect().center()));
}

}  // namespace RectTransformUtility

}  // namespace engine
