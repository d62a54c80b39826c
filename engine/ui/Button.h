#pragma once
// A control that fires onClick when pressed and released on it.
#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Button : public Selectable, public IPointerClickHandler {
public:
    Event<> onClick;

    void OnPointerClick(PointerEventData& data) override;
};

}  // namespace engine
