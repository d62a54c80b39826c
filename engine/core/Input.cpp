/*
 * Keeps the keyboard, pointer and screen size state that the static Input and Screen calls share
 * through one InputState, fetched from the current Runtime on each call. The Feed calls record raw
 * events as held states and one-frame edges, the getters read them, and EndFrame wipes what
 * belongs to a single frame. Feeding must therefore come before the frame's reads, and EndFrame
 * after them. Key names are turned into codes and back through a table that follows the enum.
 */
#include "engine/core/Input.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "engine/core/Runtime.h"

namespace engine {
namespace {

struct InputState : Service {
    // Indexed by KeyCode value: held lasts from press to release, while down and up mark edges and
    // last until EndFrame.
    std::array<bool, static_cast<size_t>(KeyCode::Count)> held{}, down{}, up{};
    std::string text;
    bool mouseHeld = false, mouseDown = false, mouseUp = false;
    Vector2 mouse;
    std::vector<PointerEvent> pointers;
    // Events fed while a frame's events are being read go to the next frame.
    std::vector<PointerEvent> nextPointers;
    int screenWidth = 1080, screenHeight = 1920;
    int screenSizeVersion = 0;
};
InputState& State() { return Runtime::Current().Service<InputState>(); }

// Indexed by KeyCode value, so the order must match the enum exactly; a key added to one has to be
// added at the same place in the other.
const char* kNames[] = {"None", "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P",
                        "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z", "Alpha0", "Alpha1", "Alpha2", "Alpha3",
                        "Alpha4", "Alpha5", "Alpha6", "Alpha7", "Alpha8", "Alpha9", "Escape", "Backspace",
                        "Return", "Space", "Tab", "Delete", "LeftArrow", "RightArrow", "UpArrow", "DownArrow",
                        "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12"};

std::string Lower(std::string_view s) {
    std::string out(s);
    for (auto& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

KeyCode KeyCodeFromName(std::string_view name) {
    std::string n = Lower(name);
    // Relies on A to Z being consecutive in the enum: "c" gives A + 2, which is C. Digits work the
    // same way from Alpha0.
    if (n.size() == 1 && n[0] >= 'a' && n[0] <= 'z') return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (n[0] - 'a'));
    if (n.size() == 1 && n[0] >= '0' && n[0] <= '9')
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (n[0] - '0'));
    if (n == "back" || n == "esc") return KeyCode::Escape;
    if (n == "enter") return KeyCode::Return;
    if (n == "left") return KeyCode::LeftArrow;
    if (n == "right") return KeyCode::RightArrow;
    if (n == "up") return KeyCode::UpArrow;
    if (n == "down") return KeyCode::DownArrow;
    // Starts at 1 because None is also the result when nothing matches.
    for (int i = 1; i < static_cast<int>(KeyCode::Count); i++)
        if (Lower(kNames[i]) == n) return static_cast<KeyCode>(i);
    return KeyCode::None;
}

const char* KeyCodeName(KeyCode key) {
    int i = static_cast<int>(key);
    return i >= 0 && i < static_cast<int>(KeyCode::Count) ? kNames[i] : "None";
}

bool Input::GetKey(KeyCode key) { return State().held[static_cast<size_t>(key)]; }
bool Input::GetKeyDown(KeyCode key) { return State().down[static_cast<size_t>(key)]; }
bool Input::GetKeyUp(KeyCode key) { return State().up[static_cast<size_t>(key)]; }
const std::string& Input::inputString() { return State().text; }
bool Input::GetMouseButton(int button) { return button == 0 && State().mouseHeld; }
bool Input::GetMouseButtonDown(int button) { return button == 0 && State().mouseDown; }
bool Input::GetMouseButtonUp(int button) { return button == 0 && State().mouseUp; }
Vector2 Input::mousePosition() { return State().mouse; }
const std::vector<PointerEvent>& Input::pointerEvents() { return State().pointers; }

void Input::UseKeyDown(KeyCode key) {
    // Count is one past the last slot of the array, so it must not be used as an index.
    if (key == KeyCode::None || key == KeyCode::Count) return;
    State().down[static_cast<size_t>(key)] = false;
}

void Input::FeedKey(KeyCode key, bool down) {
    auto& g = State();
    auto i = static_cast<size_t>(key);
    if (i == 0 || i >= g.held.size()) return;
    if (down) {
        // A press counts only when the key was up, so repeated down events while it is held raise
        // no new edge, even after UseKeyDown took the first.
        if (!g.held[i]) g.down[i] = true;
        g.held[i] = true;
    } else {
        // A release without a recorded press is ignored. Press and release within one frame leave
        // both down and up set, with held false.
        if (g.held[i]) g.up[i] = true;
        g.held[i] = false;
    }
}

void Input::FeedText(const std::string& text) { State().text += text; }

void Input::FeedPointer(int pointerId, TouchPhase phase, Vector2 position) {
    auto& g = State();
    g.pointers.push_back({pointerId, phase, position});
    // Every pointer moves the mouse position, but only pointer 0 acts as the mouse button.
    g.mouse = position;
    if (pointerId == 0) {
        if (phase == TouchPhase::Began) {
            g.mouseDown = true;
            g.mouseHeld = true;
        } else if (phase == TouchPhase::Ended || phase == TouchPhase::Canceled) {
            g.mouseUp = true;
            g.mouseHeld = false;
        }
    }
}

void Input::EndFrame() {
    auto& g = State();
    // Held keys, the held button and the mouse position survive, since they last across frames.
    g.down.fill(false);
    g.up.fill(false);
    g.text.clear();
    g.mouseDown = g.mouseUp = false;
    g.pointers.clear();
}

int Screen::width() { return State().screenWidth; }
int Screen::height() { return State().screenHeight; }
int Screen::sizeVersion() { return State().screenSizeVersion; }
void Screen::SetSize(int width, int height) {
    auto& g = State();
    // Clamped before the comparison: asking for 0 x 1920 twice stores 1 x 1920 and raises the
    // version once.
    width = std::max(1, width);
    height = std::max(1, height);
    if (width == g.screenWidth && height == g.screenHeight) return;
    g.screenWidth = width;
    g.screenHeight = height;
    g.screenSizeVersion++;
}

}  // namespace engine
