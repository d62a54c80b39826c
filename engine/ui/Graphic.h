#pragma once
// Something drawn in a canvas (it draws itself: see engine/render/Drawable.h), and the
// thing a tap can hit.
#include "engine/core/Math.h"
#include "engine/render/Drawable.h"

namespace engine {

class Canvas;
class RectTransform;

class Graphic : public Drawable {
public:
    Color color() const { return color_; }
    void SetColor(Color c) { color_ = c; }
    // A multiplier kept apart from color, so button state tints never fight tweens on color.
    // A graphic draws with DrawColor(), which includes it.
    Color tintColor() const { return tint_; }
    void SetTintColor(Color c) { tint_ = c; }

    bool raycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool on) { raycastTarget_ = on; }

    // Null when the object was not made with GameObject::CreateUI.
    RectTransform* rectTransform() const;
    // The root canvas this graphic is drawn by, or null.
    const Canvas* canvas() const;

    // color.a times every CanvasGroup alpha up the tree.
    float EffectiveAlpha() const;
    // color * tintColor, with alpha times the CanvasGroup alphas: what to draw.
    Color DrawColor() const;

    // True when the screen point (pixels, y up) is on this graphic: inside its rect (rotation
    // and scale included), inside every RectMask2D above it, and no CanvasGroup above it blocks
    // raycasts. Does not check raycastTarget or whether it is enabled.
    virtual bool Raycast(Vector2 screenPoint) const;

protected:
    Color color_ = Color::white();

private:
    Color tint_ = Color::white();
    bool raycastTarget_ = true;
};

}  // namespace engine
