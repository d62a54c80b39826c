#pragma once
// Base of interactive controls: the interactable flag and a colour-tint transition on a
// target graphic. The tint goes through Graphic::SetTintColor, never the graphic's color,
// so tweens and game code may change the color freely.
#include "engine/core/Object.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Selectable : public Behaviour, public IPointerDownHandler, public IPointerUpHandler {
public:
    enum class Transition { None, ColorTint };
    struct ColorBlock {
        Color normalColor = Color::white();
        Color pressedColor{0.784f, 0.784f, 0.784f, 1};
        Color disabledColor{0.784f, 0.784f, 0.784f, 0.5f};
        float colorMultiplier = 1;
    };
    enum class State { Normal, Pressed, Disabled };

    bool interactable() const { return interactable_; }
    void SetInteractable(bool on);
    // Own flag, and every CanvasGroup above allows interaction.
    bool IsInteractable() const;

    // Defaults to the Graphic on the same object.
    Graphic* targetGraphic() const { return targetGraphic_.Get(); }
    void SetTargetGraphic(Graphic* g);
    Transition transition() const { return transition_; }
    void SetTransition(Transition t);
    const ColorBlock& colors() const { return colors_; }
    void SetColors(const ColorBlock& c);

    State currentState() const;
    bool isPressed() const { return pointerDown_; }

    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    // A CanvasGroup may change interactability at any time; keep the tint in step.
    void LateUpdate() override { ApplyTransition(); }

protected:
    void ApplyTransition();

private:
    bool interactable_ = true;
    bool pointerDown_ = false;
    int downPointer_ = -1;
    WeakRef<Graphic> targetGraphic_;
    bool targetSet_ = false;
    Transition transition_ = Transition::ColorTint;
    ColorBlock colors_;
};

}  // namespace engine
