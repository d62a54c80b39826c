/*
 * Shows a message at full opacity, waits, fades its canvas group to zero and then switches the
 * object off; StartFade keeps the delay so that ShowAgain can repeat it.
 */
#include "game/ui/HintObject.h"

#include "engine/core/GameObject.h"
#include "engine/tween/UiShortcuts.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace emblemix {

void HintObject::SetText(const std::string& text) {
    if (hintText) hintText->SetText(text);
}

void HintObject::StartFade(float delay) {
    delay_ = delay;
    // A fade still running would switch the object off in the middle of the new showing.
    if (tween && tween->IsActive()) tween->Kill();
    tween = nullptr;
    if (!groupCanvas) return;
    groupCanvas->SetAlpha(1);
    WeakRef<HintObject> self(this);
    tween = DOFade(groupCanvas, 0.0f, kFade)->SetDelay(delay)->SetTarget(this)->OnComplete([self] {
        if (HintObject* h = self.Get()) h->gameObject()->SetActive(false);
    });
}

void HintObject::Show(float delay) {
    if (!gameObject()->activeSelf()) gameObject()->SetActive(true);
    StartFade(delay);
}

void HintObject::ShowAgain() {
    if (!gameObject()->activeSelf()) gameObject()->SetActive(true);
    StartFade(delay_);
}

}  // namespace emblemix
