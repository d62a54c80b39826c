#pragma once
// Clips the drawing and the taps of everything below to this object's rect (used for
// ScrollRect viewports). Drawing is clipped to the axis-aligned bounds of the world corners.
#include "engine/core/Math.h"
#include "engine/render/Drawable.h"

namespace engine {

class RectTransform;

class RectMask2D : public Drawable {
public:
    RectTransform* rectTransform() const;
    // Axis-aligned bounds of the rect in canvas world units / in screen pixels (y up).
    Rect WorldClipRect() const;
    Rect ScreenClipRect() const;
    bool ContainsScreenPoint(Vector2 screenPoint) const;
    // Whether every enabled mask above (and on) `t` lets the point through.
    static bool PassesMasks(const Transform* t, Vector2 screenPoint);

    bool PrepareDraw(DrawContext& context) const override;
};

}  // namespace engine
