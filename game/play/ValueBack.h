#pragma once
// A back plate of the answer row, for scenes that draw the slot plates on their own
// layer: placed by the phrase layout with the plates' steps (115 x 120, shrunk for one
// long word).
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class RectTransform;
}

namespace emblemix {

class ValueBack : public engine::Behaviour {
public:
    int index = 0;
    engine::RectTransform* light = nullptr;  // the plate's light

    // Names the plate "back-{i}" and places plate i of an answer of `length` letters
    // whose words are `split`.
    void Initial(int i, int length, const std::vector<std::string>& split);
};

}  // namespace emblemix
