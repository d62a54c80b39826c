#pragma once
// The skip confirmation: says what a skip costs (or that it is free while the tutorial
// runs on the first levels) and skips on "yes".
#include "engine/core/RunState.h"
#include <functional>
#include <string>

#include "engine/core/Component.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace emblemix {

class CheckPanel : public engine::Behaviour {
public:
    static constexpr engine::RunSlot<CheckPanel> single{};

    engine::Text* txt = nullptr;
    engine::GameObject* panel = nullptr;
    // The panel's dark cover.
    engine::Image* zheim = nullptr;
    // What "yes" does on a screen without the level controller (the daily word game, where
    // a skip always costs coins); empty: the level controller's skip.
    std::function<void()> confirm;

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

    // The message for the current player and price (`charged`: the skip costs coins
    // whatever the tutorial says; `solved`: the level was solved before, which it says).
    static std::string Message(bool charged = false, bool solved = false);

    void CheckTrue();
    void Close();

private:
    void Hide();
};

}  // namespace emblemix
