#pragma once
// Tween shortcuts on UI components. Like the transform shortcuts, each tween targets its
// component (DOKill(component) stops it; it dies quietly with it).
#include "engine/core/Math.h"
#include "engine/tween/DOTween.h"

namespace engine {

class CanvasGroup;
class Graphic;
class Image;
class RectTransform;

TweenPtr DOColor(Graphic* g, Color to, float duration);
// The colour's alpha only.
TweenPtr DOFade(Graphic* g, float to, float duration);
TweenPtr DOFade(CanvasGroup* group, float to, float duration);
TweenPtr DOFillAmount(Image* image, float to, float duration);
TweenPtr DOAnchorPos(RectTransform* rt, Vector2 to, float duration);
TweenPtr DOAnchorPosX(RectTransform* rt, float to, float duration);
TweenPtr DOAnchorPosY(RectTransform* rt, float to, float duration);
TweenPtr DOSizeDelta(RectTransform* rt, Vector2 to, float duration);

}  // namespace engine
