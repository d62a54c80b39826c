/*
 * Turns press state and interactability into a tint on the target graphic. Setters, pointer events
 * and enabling end in ApplyTransition, which works the colour out afresh from currentState.
 * Removing the tint is done apart, by writing white, because ApplyTransition returns early when
 * tinting is off or the control is inactive.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

void Selectable::SetInteractable(bool on) {
    interactable_ = on;
    // Drops a press in progress, so that switching the control back on does not show it pressed.
    if (!on) pointerDown_ = false;
    ApplyTransition();
}

bool Selectable::IsInteractable() const {
    return interactable_ && CanvasGroup::InteractableAt(transform());
}

void Selectable::SetTargetGraphic(Graphic* g) {
    if (Graphic* old = targetGraphic_.Get(); old && old != g) old->SetTintColor(Color::white());
    targetGraphic_ = g;
    // Records an explicit choice, null included, so a later Awake does not replace it.
    targetSet_ = true;
    ApplyTransition();
}

void Selectable::SetTransition(Transition t) {
    transition_ = t;
    if (Graphic* g = targetGraphic_.Get(); g && t == Transition::None) g->SetTintColor(Color::white());
    ApplyTransition();
}

void Selectable::SetColors(const ColorBlock& c) {
    colors_ = c;
    ApplyTransition();
}

Selectable::State Selectable::currentState() const {
    // Disabled wins over a held press, as pointerDown_ can stay set while a CanvasGroup blocks.
    if (!IsInteractable()) return State::Disabled;
    return pointerDown_ ? State::Pressed : State::Normal;
}

void Selectable::ApplyTransition() {
    Graphic* g = targetGraphic_.Get();
    if (!g || transition_ != Transition::ColorTint || !isActiveAndEnabled()) return;
    Color c = colors_.normalColor;
    switch (currentState()) {
        case State::Normal:
            c = colors_.normalColor;
            break;
        case State::Pressed:
            c = colors_.pressedColor;
            break;
        case State::Disabled:
            c = colors_.disabledColor;
            break;
    }
    // The multiplier scales alpha too: the default disabled colour with multiplier 2 gets alpha
    // 0.5 * 2 = 1.
    float m = colors_.colorMultiplier;
    g->SetTintColor({c.r * m, c.g * m, c.b * m, c.a * m});
}

void Selectable::OnPointerDown(PointerEventData& data) {
    if (!IsInteractable()) return;
    pointerDown_ = true;
    downPointer_ = data.pointerId;
    ApplyTransition();
}

void Selectable::OnPointerUp(PointerEventData& data) {
    // Only the latest pointer to press can release: if pointer 1 presses after pointer 0, lifting
    // 0 changes nothing.
    if (data.pointerId != downPointer_) return;
    pointerDown_ = false;
    downPointer_ = -1;
    ApplyTransition();
}

void Selectable::Awake() {
    if (!targetSet_) targetGraphic_ = GetComponent<Graphic>();
}

void Selectable::OnEnable() {
    ApplyTransition();
}

void Selectable::OnDisable() {
    pointerDown_ = false;
    if (Graphic* g = targetGraphic_.Get(); g && transition_ == Transition::ColorTint)
        g->SetTintColor(Color::white());
}

}  // namespace engine
