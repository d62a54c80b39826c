#pragma once
// The simple mask and the entrances that pair with it: older panels (the no-connection
// notice, the address panel, the level screen's picture view and special-level panel) open
// over it without the panel manager.
#include "engine/core/RunState.h"
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/ui/EventSystem.h"

namespace engine {
class GameObject;
class Image;
class Text;
class Transform;
}  // namespace engine

namespace emblemix {

// An older mask that covers one target panel without the manager (class-wide `instance` is
// the first one that wakes). Taps on it close the target.
class PanelMask : public engine::Behaviour, public engine::IPointerClickHandler {
public:
    static constexpr engine::RunSlot<PanelMask> instance{};

    engine::GameObject* targetPanel = nullptr;
    bool isopening = false;
    bool interact = false;

    void SetTarget(engine::GameObject* panel);
    engine::GameObject* GetTarget() const { return targetPanel; }
    void ClosePanel(bool isdestroy);
    void OnPointerClick(engine::PointerEventData& data) override;

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
};

// Panel entrances: the ones that pair with PanelMask, and the special level's complete-panel
// entrance (SuccessPanelIn), which the scene's UIAnim object runs. That entrance drives the
// level screen, so it is defined with it (game/play/SuccessPanelIn.cpp).
class UIAnim : public engine::Behaviour {
public:
    static constexpr engine::RunSlot<UIAnim> instance{};

    // The star spawned on each letter of the special level's word.
    engine::Prefab star;
    // Played when the word is complete (the title's punch).
    std::string sound = "speciallevel";

    void Awake() override;
    void OnDestroy() override;

    // Waits for the end of the frame, then grows `panel` (0.3 s) over `mask`.
    static void PanelIn(engine::GameObject* panel, engine::GameObject* mask, engine::GameObject* coinpanel);
    // The same at once, with a 0.25 s grow.
    static void PanelIn(engine::GameObject* panel, engine::GameObject* mask);
    // No mask: grows `panel` to `scale` in 0.25 s.
    static void PanelIn(engine::GameObject* panel, float scale);

    // The special entrance's panel scale on a screen of height / width `aspect`: 1 from 16:9
    // up, smaller on wider screens down to 0.75 at 4:3, and 0.75 for anything wider.
    static float PanelScale(float aspect);
    // The letters' size factor for a first phrase of `length` characters.
    static float LetterScale(int length);
    // The special level's complete-panel entrance: the panel pops up, the word is spelled out
    // letter by letter with a star on each, the title punches, the bar fills, the buttons come.
    engine::Routine SuccessPanelIn(engine::GameObject* panel, engine::GameObject* nextbtn, engine::GameObject* adbtn,
                                   engine::Image* slider, engine::Text* text, int level, engine::Transform* wordPos,
                                   engine::GameObject* title);
};

}  // namespace emblemix
