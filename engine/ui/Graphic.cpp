/*
 * Answers what colour to draw a graphic with and whether a point hits it, by asking the canvas
 * groups and masks above it on each call.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform* Graphic::rectTransform() const {
    return dynamic_cast<RectTransform*>(transform());
}

const Canvas* Graphic::canvas() const {
    return Canvas::RootOf(transform());
}

float Graphic::EffectiveAlpha() const {
    // Leaves out the tint's alpha, which DrawColor() does multiply in.
    return color_.a * CanvasGroup::AlphaAt(transform());
}

Color Graphic::DrawColor() const {
    Color c = color_ * tint_;
    c.a *= CanvasGroup::AlphaAt(transform());
    return c;
}

bool Graphic::Raycast(Vector2 screenPoint) const {
    auto* rt = rectTransform();
    // All tests must pass; a graphic without a RectTransform is never hit.
    return rt && RectTransformUtility::RectangleContainsScreenPoint(rt, screenPoint) &&
           RectMask2D::PassesMasks(transform(), screenPoint) && CanvasGroup::BlocksRaycastsAt(transform());
}

}  // namespace engine
