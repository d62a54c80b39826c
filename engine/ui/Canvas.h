#pragma once
// The root of a UI tree, scaled to the screen.
//
// Units: under a root canvas, world units are design units with (0,0) at the canvas's
// lower-left corner and y up. The canvas rect is size() large, so its centre is at size()/2.
// A screen pixel (origin bottom-left, y up) = world unit * scaleFactor(); the renderer flips
// y for SDL. The scale factor blends the width and height ratios logarithmically:
//   exp2(lerp(log2(screenW / refW), log2(screenH / refH), matchWidthOrHeight)).
//
// Put a Canvas on a root object made with GameObject::CreateUI. A Canvas on an object inside
// another canvas is part of that canvas (it does not resize itself nor draw separately).
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Drawable.h"

namespace engine {

class RectTransform;

class Canvas : public Behaviour {
public:
    Vector2 referenceResolution() const { return referenceResolution_; }
    void SetReferenceResolution(Vector2 r);
    // 0 = match width, 1 = match height. With a match rule, the rule's answer for the
    // current screen, so the canvas follows every resize at once.
    float matchWidthOrHeight() const;
    void SetMatchWidthOrHeight(float m) { match_ = Mathf::Clamp01(m); }
    // Chooses the match from the screen's size in pixels (an empty rule drops it).
    void SetMatchRule(std::function<float(int width, int height)> rule) { matchRule_ = std::move(rule); }
    // Higher draws on top and gets taps first.
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }

    float scaleFactor() const;
    // The canvas size in design units (screen size / scaleFactor).
    Vector2 size() const;
    RectTransform* rectTransform() const;
    bool isRootCanvas() const;
    // The outermost canvas this one belongs to (itself for a root canvas).
    const Canvas* rootCanvas() const;

    Vector2 ScreenToCanvas(Vector2 screenPx) const { return screenPx / scaleFactor(); }
    Vector2 CanvasToScreen(Vector2 canvasPoint) const { return canvasPoint * scaleFactor(); }

    // The root canvas a transform is drawn by, or null.
    static const Canvas* RootOf(const Transform* t);
    // Active root canvases in drawing order: by sortingOrder, then creation order.
    static std::vector<Canvas*> All();
    // The same as trees for the renderer, each with its scale factor (a DrawRoots source).
    static void DrawRootsOf(std::vector<DrawRoot>& out);

    // The log-blended factor, for callers that have no canvas (tests, tools).
    static float ScaleFactorFor(Vector2 screen, Vector2 reference, float match);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Creation order, for ties in sortingOrder.
    long long serial() const { return serial_; }

private:
    Vector2 referenceResolution_{1080, 1920};
    float match_ = 0.5f;
    std::function<float(int, int)> matchRule_;
    int sortingOrder_ = 0;
    long long serial_ = 0;
};

}  // namespace engine
