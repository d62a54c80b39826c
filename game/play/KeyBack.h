#pragma once
// A back plate of the keyboard grid, for scenes that draw the grid's sockets themselves:
// seven to a row, two rows, the step following the screen's shape.
#include "engine/core/Component.h"

namespace emblemix {

class KeyBack : public engine::Behaviour {
public:
    static constexpr float kWidth = 127;
    static constexpr float kHeight = 135;

    int index = 0;

    // Names the plate "back-{index}" and places it.
    void Initial(int i);
    // Scale 1.077 and step 151 x 154 on screens at least 1.99 times as tall as wide, else
    // scale 1.045 and step 144 x 148; plate i at x = step * (i mod 7 when i > 6, else i)
    // - 3 step, y = 0 for the first seven and -row step after; size 127 x 135.
    void SetTransform();
};

}  // namespace emblemix
