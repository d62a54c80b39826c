/*
 * Builds UI tweens by giving DOTween::To a getter, a setter and an end value, then binding the
 * result to the component. The lambdas hold raw pointers, so SetTarget() on that same component is
 * essential: it lets the tween die before it calls into a destroyed one. A null component yields
 * an already killed handle, so chained settings still work.
 */
#include "engine/tween/UiShortcuts.h"

#include "engine/tween/Shortcuts.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// Alpha is part of the written colour, so a DOFade() running on the same graphic competes with
// this tween for it.
TweenPtr DOColor(Graphic* g, Color to, float duration) {
    if (!g) return detail::RefusedTween("DOColor");
    return DOTween::To<Color>([g] { return g->color(); }, [g](Color c) { g->SetColor(c); }, to, duration)
        ->SetTarget(g);
}

TweenPtr DOFade(Graphic* g, float to, float duration) {
    if (!g) return detail::RefusedTween("DOFade");
    // The colour is read again at each write, so red, green and blue set elsewhere during the fade
    // are kept.
    return DOTween::To<float>([g] { return g->color().a; },
                              [g](float a) { g->SetColor(g->color().WithAlpha(a)); }, to, duration)
        ->SetTarget(g);
}

TweenPtr DOFade(CanvasGroup* group, float to, float duration) {
    if (!group) return detail::RefusedTween("DOFade");
    return DOTween::To<float>([group] { return group->alpha(); }, [group](float a) { group->SetAlpha(a); },
                              to, duration)
        ->SetTarget(group);
}

TweenPtr DOFillAmount(Image* image, float to, float duration) {
    if (!image) return detail::RefusedTween("DOFillAmount");
    // Nothing here clamps the value, so an overshooting ease such as Back can hand the setter
    // amounts beyond the end.
    return DOTween::To<float>([image] { return image->fillAmount(); },
                              [image](float v) { image->SetFillAmount(v); }, to, duration)
        ->SetTarget(image);
}

// Both axes are written together, so a change made elsewhere to one of them lasts only until the
// next step.
TweenPtr DOAnchorPos(RectTransform* rt, Vector2 to, float duration) {
    if (!rt) return detail::RefusedTween("DOAnchorPos");
    return DOTween::To<Vector2>([rt] { return rt->anchoredPosition(); },
                                [rt](Vector2 v) { rt->SetAnchoredPosition(v); }, to, duration)
        ->SetTarget(rt);
}

TweenPtr DOAnchorPosX(RectTransform* rt, float to, float duration) {
    if (!rt) return detail::RefusedTween("DOAnchorPosX");
    return DOTween::To<float>([rt] { return rt->anchoredPosition().x; },
                              [rt](float x) {
                                  // Only x is animated; y is fetched at write time, which lets a
                                  // DOAnchorPosY() with its own ease run alongside.
                                  rt->SetAnchoredPosition({x, rt->anchoredPosition().y});
                              },
                              to, duration)
        ->SetTarget(rt);
}

TweenPtr DOAnchorPosY(RectTransform* rt, float to, float duration) {
    if (!rt) return detail::RefusedTween("DOAnchorPosY");
    return DOTween::To<float>([rt] { return rt->anchoredPosition().y; },
                              [rt](float y) {
                                  rt->SetAnchoredPosition({rt->anchoredPosition().x, y});
                              },
                              to, duration)
        ->SetTarget(rt);
}

// The getter runs when the tween starts, so a size set during the delay becomes the start value.
TweenPtr DOSizeDelta(RectTransform* rt, Vector2 to, float duration) {
    if (!rt) return detail::RefusedTween("DOSizeDelta");
    return DOTween::To<Vector2>([rt] { return rt->sizeDelta(); }, [rt](Vector2 v) { rt->SetSizeDelta(v); },
                                to, duration)
        ->SetTarget(rt);
}

}  // namespace engine
