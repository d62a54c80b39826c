#pragma once
// A gamepad as keys: the d-pad and the left stick are the arrow keys (they move the
// focus), A is Enter (it presses), B is the back key, Start is the back key too (it
// pauses a level). The stick repeats nothing: it presses its arrow once when pushed past
// the half and lets go when back near the middle.
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Input.h"

namespace engine {

enum class GamepadButton { None, Up, Down, Left, Right, A, B, Start };

// "up", "down", "left", "right", "a", "b", "start"; None otherwise.
GamepadButton GamepadButtonFromName(std::string_view name);

class GamepadKeys {
public:
    static constexpr float kPushed = 0.5f;
    static constexpr float kReleased = 0.25f;

    // The key changes one button press or release makes.
    std::vector<std::pair<KeyCode, bool>> Button(GamepadButton button, bool down) const;
    // The key changes of one stick axis moving to `value` (-1 left/up .. 1 right/down).
    std::vector<std::pair<KeyCode, bool>> Stick(bool horizontal, float value);

private:
    int stick_[2] = {0, 0};  // per axis: -1, 0 or 1, the arrow held
};

}  // namespace engine
