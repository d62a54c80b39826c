#pragma once
// Keyboard and gamepad play: a focus ring over the tap targets a player can reach now
// (buttons, toggles, letter tiles: whatever a tap at its centre would press, so a panel
// on top takes the focus from what is under it). Tab steps through them in reading
// order, the arrows go to the nearest one that way, Enter presses the focused one as a
// tap would. The ring shows from the first Tab or arrow and hides on a pointer tap;
// until then Enter is the game's own.
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Service.h"

namespace engine {

class GameObject;

class FocusNavigator : public Service {
public:
    // The app calls this once before each frame, after the frame's input is fed.
    static void BeforeFrame();
    // The focused object while the ring shows, else null.
    static GameObject* focused();

    struct Target {
        GameObject* object;
        Rect screen;  // screen pixels, y up
    };
    // What the focus can go to now, in reading order (top row first, left to right).
    static std::vector<Target> Targets();
    // The target `direction` (a unit step: (1,0) right, (0,1) up) of `from`, or -1.
    static int Nearest(const std::vector<Target>& targets, Rect from, Vector2 direction);

    void LateUpdate() override;

private:
    void Step();
    // Ready: a tap at its centre presses it. Waiting: it is there but takes no tap for a
    // moment (scaled away, nothing hit). Covered: something else would take the tap, or it
    // is not interactable. Gone: destroyed or inactive.
    enum class State { Ready, Waiting, Covered, Gone };
    static State StateOf(GameObject* go);
    void PlaceRing();
    void HideRing();

    WeakRef<GameObject> focus_;
    bool shown_ = false;
    bool releasePending_ = false;
    Vector2 pressAt_;
    WeakRef<GameObject> ring_;
};

}  // namespace engine
