#include "engine/core/Input.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace engine {
namespace {

struct InputState {
    std::array<bool, static_cast<size_t>(KeyCode::Count)> held{}, down{}, up{};
    std::string text;
    bool mouseHeld = false, mouseDown = false, mouseUp = false;
    Vector2 mouse;
    std::vector<PointerEvent> pointers;
    // Events fed while a frame's events are being read go to the next frame.
    std::vector<PointerEvent> nextPointers;
};
InputState g;
int gWidth = 1080, gHeight = 1920;
int gSizeVersion = 0;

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
    if (n.size() == 1 && n[0] >= 'a' && n[0] <= 'z') return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (n[0] - 'a'));
    if (n.size() == 1 && n[0] >= '0' && n[0] <= '9')
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (n[0] - '0'));
    if (n == "back" || n == "esc") return KeyCode::Escape;
    if (n == "enter") return KeyCode::Return;
    if (n == "left") return KeyCode::LeftArrow;
    if (n == "right") return KeyCode::RightArrow;
    if (n == "up") return KeyCode::UpArrow;
    if (n == "down") return KeyCode::DownArrow;
    for (int i = 1; i < static_cast<int>(KeyCode::Count); i++)
        if (Lower(kNames[i]) == n) return static_cast<KeyCode>(i);
    return KeyCode::None;
}

const char* KeyCodeName(KeyCode key) {
    int i = static_cast<int>(key);
    return i >= 0 && i < static_cast<int>(KeyCode::Count) ? kNames[i] : "None";
}

bool Input::GetKey(KeyCode key) { return g.held[static_cast<size_t>(key)]; }
bool Input::GetKeyDown(KeyCode key) { return g.down[static_cast<size_t>(key)]; }
bool Input::GetKeyUp(KeyCode key) { return g.up[static_cast<size_t>(key)]; }
const std::string& Input::inputString() { return g.text; }
bool Input::GetMouseButton(int button) { return button == 0 && g.mouseHeld; }
bool Input::GetMouseButtonDown(int button) { return button == 0 && g.mouseDown; }
bool Input::GetMouseButtonUp(int button) { return button == 0 && g.mouseUp; }
Vector2 Input::mousePosition() { return g.mouse; }
const std::vector<PointerEvent>& Input::pointerEvents() { return g.pointers; }

void Input::FeedKey(KeyCode key, bool down) {
    auto i = static_cast<size_t>(key);
    if (i == 0 || i >= g.held.size()) return;
    if (down) {
        if (!g.held[i]) g.down[i] = true;
        g.held[i] = true;
    } else {
        if (g.held[i]) g.up[i] = true;
        g.held[i] = false;
    }
}

void Input::FeedText(const std::string& text) { g.text += text; }

void Input::FeedPointer(int pointerId, TouchPhase phase, Vector2 position) {
    g.pointers.push_back({pointerId, phase, position});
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
    g.down.fill(false);
    g.up.fill(false);
    g.text.clear();
    g.mouseDown = g.mouseUp = false;
    g.pointers.clear();
}

void Input::Reset() { g = InputState{}; }

int Screen::width() { return gWidth; }
int Screen::height() { return gHeight; }
int Screen::sizeVersion() { return gSizeVersion; }
void Screen::SetSize(int width, int height) {
    width = std::max(1, width);
    height = std::max(1, height);
    if (width == gWidth && height == gHeight) return;
    gWidth = width;
    gHeight = height;
    gSizeVersion++;
}

}  // namespace engine
