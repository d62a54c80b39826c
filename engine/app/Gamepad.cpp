/*
 * Maps button names to buttons, and button or stick input to lists of key presses and releases.
 * Button is a plain lookup without state, while Stick remembers the arrow held on each axis, so
 * one GamepadKeys must live across a stick's movements or its releases are lost.
 */
#include "engine/app/Gamepad.h"

#include <cmath>

namespace engine {

GamepadButton GamepadButtonFromName(std::string_view name) {
    if (name == "up") return GamepadButton::Up;
    if (name == "down") return GamepadButton::Down;
    if (name == "left") return GamepadButton::Left;
    if (name == "right") return GamepadButton::Right;
    if (name == "a") return GamepadButton::A;
    if (name == "b") return GamepadButton::B;
    if (name == "start") return GamepadButton::Start;
    return GamepadButton::None;
}

std::vector<std::pair<KeyCode, bool>> GamepadKeys::Button(GamepadButton button, bool down) const {
    KeyCode key = KeyCode::None;
    switch (button) {
        case GamepadButton::Up: key = KeyCode::UpArrow; break;
        case GamepadButton::Down: key = KeyCode::DownArrow; break;
        case GamepadButton::Left: key = KeyCode::LeftArrow; break;
        case GamepadButton::Right: key = KeyCode::RightArrow; break;
        case GamepadButton::A: key = KeyCode::Return; break;
        case GamepadButton::B:
        case GamepadButton::Start: key = KeyCode::Escape; break;
        case GamepadButton::None: break;
    }
    if (key == KeyCode::None) return {};
    return {{key, down}};
}

std::vector<std::pair<KeyCode, bool>> GamepadKeys::Stick(bool horizontal, float value) {
    int& held = stick_[horizontal ? 0 : 1];
    // Between the two thresholds the held arrow stays, so a trembling stick does not press again:
    // 0.6 presses, 0.4 changes nothing, 0.2 releases.
    int want = held;
    if (std::fabs(value) >= kPushed) want = value > 0 ? 1 : -1;
    else if (std::fabs(value) <= kReleased) want = 0;
    if (want == held) return {};
    auto arrow = [horizontal](int dir) {
        if (horizontal) return dir > 0 ? KeyCode::RightArrow : KeyCode::LeftArrow;
        return dir > 0 ? KeyCode::DownArrow : KeyCode::UpArrow;
    };
    std::vector<std::pair<KeyCode, bool>> out;
    // The old arrow is released before the opposite one is pressed: a horizontal jump from -1 to 1
    // gives LeftArrow up, then RightArrow down.
    if (held != 0) out.push_back({arrow(held), false});
    if (want != 0) out.push_back({arrow(want), true});
    held = want;
    return out;
}

}  // namespace engine
