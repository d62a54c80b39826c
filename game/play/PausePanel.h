#pragma once
// The pause panel of a level: resume, restart, level select, menu and the sound and music
// switches. The panel manager opens and closes it.
#include "engine/core/Component.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace emblemix {

class PausePanel : public engine::Behaviour {
public:
    static PausePanel* single;

    engine::GameObject* btns = nullptr;
    engine::Button* soundbtn = nullptr;
    engine::Button* musicbtn = nullptr;
    // The switches' state labels.
    engine::Text* soundState = nullptr;
    engine::Text* musicState = nullptr;

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

    void OnSoundClick();
    void OnMusicClick();
    // Writes the "Sound" and "Music" switches into the labels.
    void RefreshSwitches();
};

}  // namespace emblemix
