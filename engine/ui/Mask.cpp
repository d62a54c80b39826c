/*
 * Reduces a rect's four world corners to an axis-aligned box, converts that box to screen pixels,
 * and uses the same pixels to clip drawing and to reject taps, so both agree on the visible area.
 */
#include "engine/ui/Mask.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/DrawContext.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform* RectMask2D::rectTransform() const {
    return dynamic_cast<RectTransform*>(transform());
}

Rect RectMask2D::WorldClipRect() const {
    auto* rt = rectTransform();
    if (!rt) return {};
    Vector2 c[4];
    rt->GetWorldCorners(c);
    // Takes the extremes of all four corners because rotation changes which is leftmost or lowest:
    // a 100 by 100 rect turned 45 degrees clips to about 141 by 141.
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (auto& p : c) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

Rect RectMask2D::ScreenClipRect() const {
    Rect w = WorldClipRect();
    Vector2 a = RectTransformUtility::WorldToScreenPoint(transform(), {w.x, w.y});
    Vector2 b = RectTransformUtility::WorldToScreenPoint(transform(), {w.xMax(), w.yMax()});
    return {a.x, a.y, b.x - a.x, b.y - a.y};
}

bool RectMask2D::ContainsScreenPoint(Vector2 p) const {
    Rect r = ScreenClipRect();
    return p.x >= r.xMin() && p.x <= r.xMax() && p.y >= r.yMin() && p.y <= r.yMax();
}

bool RectMask2D::PrepareDraw(DrawContext& context) const {
    return context.ClipTo(ScreenClipRect());
}

bool RectMask2D::PassesMasks(const Transform* t, Vector2 screenPoint) {
    // Nested masks must all contain the point, so the first miss ends the walk; a null `t` passes.
    for (; t; t = t->parent())
        for (auto* m : t->gameObject()->GetComponents<RectMask2D>())
            if (m->enabled() && !m->ContainsScreenPoint(screenPoint)) return false;
    return true;
}

}  // namespace engine
