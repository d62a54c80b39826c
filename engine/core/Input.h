#pragma once
// Keyboard and pointer state of the current frame. The app (or the automation driver)
// feeds raw events before the frame runs; game code and the UI read them here.
// Pointer positions are in screen pixels with y growing upwards, like the engine the
// game was designed for.
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

enum class KeyCode {
    None, A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    Escape, Backspace, Return, Space, Tab, Delete, LeftArrow, RightArrow, UpArrow, DownArrow,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12, Count
};
// "a", "Escape", "back" (= Escape), "Return"/"enter", "F1"...; None when unknown.
KeyCode KeyCodeFromName(std::string_view name);
const char* KeyCodeName(KeyCode key);

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct PointerEvent {
    int pointerId = 0;
    TouchPhase phase = TouchPhase::Began;
    Vector2 position;  // screen pixels, y up
};

class Input {
public:
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    // Letters typed this frame (text input, not key codes).
    static const std::string& inputString();
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static Vector2 mousePosition();
    // Pointer events of this frame in arrival order (the UI dispatches them).
    static const std::vector<PointerEvent>& pointerEvents();

    // Feeding (app and driver only). Events fed before a frame belong to that frame.
    static void FeedKey(KeyCode key, bool down);
    static void FeedText(const std::string& text);
    static void FeedPointer(int pointerId, TouchPhase phase, Vector2 screenPosition);
    // Takes this frame's press of `key` away from everyone after the caller (the keyboard
    // focus uses the Enter that pressed its button). The key stays held.
    static void UseKeyDown(KeyCode key);
    // Called by the runtime after a frame: clears the per-frame states.
    static void EndFrame();
};

// The window's drawable size in pixels.
class Screen {
public:
    static int width();
    static int height();
    static void SetSize(int width, int height);
    // Goes up by one whenever the size changes (a window resize, a display-scale change), so
    // a layout that depends on the screen's shape can tell it must be done again.
    static int sizeVersion();
    static bool fullScreen() { return false; }
};

}  // namespace engine
