#include "game/play/ButtonAnim.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Shortcuts.h"

using namespace engine;

namespace emblemix {

void ButtonAnim::Awake() {
    if (!target) target = transform();
    s0 = target->localScale().x;
}

void ButtonAnim::ScaleTo(float factor) {
    if (!target) return;
    // A button built at scale 0 (it grows in later) learns its rest scale when first pressed.
    if (s0 <= 0) s0 = target->localScale().x;
    if (s0 <= 0) return;
    if (tween_ && tween_->IsActive()) tween_->Kill();
    tween_ = DOScale(target, factor * s0, 0.1f);
}

void ButtonAnim::OnPointerDown(PointerEventData&) {
    ScaleTo(s);
}

void ButtonAnim::OnPointerUp(PointerEventData&) {
    ScaleTo(1);
}

void ButtonAnim::OnPointerExit(PointerEventData&) {
    ScaleTo(1);
}

}  // namespace emblemix
