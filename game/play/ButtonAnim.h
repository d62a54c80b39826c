#pragma once
// Press feedback of a button: the target shrinks a little while pressed and springs back
// on release or when the pointer leaves.
#include "engine/core/Component.h"
#include "engine/tween/Tween.h"
#include "engine/ui/EventSystem.h"

namespace engine {
class Transform;
}

namespace emblemix {

class ButtonAnim : public engine::Behaviour,
                   public engine::IPointerDownHandler,
                   public engine::IPointerUpHandler,
                   public engine::IPointerExitHandler {
public:
    // Defaults to this object's own transform.
    engine::Transform* target = nullptr;
    // Pressed scale, as a factor of the rest scale.
    float s = 0.95f;
    // Rest scale (the target's x scale when this wakes).
    float s0 = 0;

    void Awake() override;
    void OnPointerDown(engine::PointerEventData& data) override;
    void OnPointerUp(engine::PointerEventData& data) override;
    void OnPointerExit(engine::PointerEventData& data) override;

private:
    void ScaleTo(float factor);
    engine::TweenPtr tween_;
};

}  // namespace emblemix
