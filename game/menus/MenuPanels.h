#pragma once
// The start screen's small dialogs: the quit question (the back key on the start screen).
#include "engine/core/RunState.h"
#include "engine/core/Component.h"

namespace engine {
class Transform;
}

namespace emblemix {

class QuitPanel : public engine::Behaviour {
public:
    static constexpr engine::RunSlot<QuitPanel> single{};

    engine::Transform* yesbtn = nullptr;
    engine::Transform* nobtn = nullptr;

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

    // Stops the music and ends the game.
    void QuitGame();
    void Close();
};

}  // namespace emblemix
