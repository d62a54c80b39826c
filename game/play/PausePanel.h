#pragma once
// The pause panel of a level: resume, restart, level select, menu and the sound and music
// switches. The panel manager opens and closes it.
#include "engine/core/RunState.h"
#include <memory>

#include "engine/core/Component.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Sprite;
class Text;
}  // namespace engine

namespace emblemix {

class PausePanel : public engine::Behaviour {
public:
    static constexpr engine::RunSlot<PausePanel> single{};

    engine::GameObject* btns = nullptr;
    engine::Button* soundbtn = nullptr;
    engine::Button* musicbtn = nullptr;
    // The switches' state labels.
    engine::Text* soundState = nullptr;
    engine::Text* musicState = nullptr;
    // The switches' faces: the icon shows the state.
    std::shared_ptr<engine::Sprite> soundOn, soundOff, musicOn, musicOff;
    // "Restart this level?": shown in place of `btns` until the player answers.
    engine::GameObject* confirm = nullptr;

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

    void OnSoundClick();
    void OnMusicClick();
    // Writes the "Sound" and "Music" switches into the labels and the icons.
    void RefreshSwitches();
    // Restart asks first: it throws away the letters placed and revealed.
    void AskRestart();
    void CancelRestart();
    void ConfirmRestart();
};

}  // namespace emblemix
