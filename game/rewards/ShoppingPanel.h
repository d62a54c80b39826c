#pragma once
// The shop. This game sells nothing: the panel shows the balance, the video offer and the
// line that coins are earned by playing. It opens from the coin counter and from every
// boost the player cannot pay for.
#include "engine/core/RunState.h"
#include <memory>

#include "engine/core/Component.h"

namespace engine {
class Button;
class GameObject;
class Sprite;
class Text;
class Transform;
}  // namespace engine

namespace emblemix {

class ShoppingPanel : public engine::Behaviour {
public:
    static constexpr engine::RunSlot<ShoppingPanel> single{};

    // Coins a watched shop video pays.
    static constexpr int kReward = 15;

    // --- scene wiring ---
    // The video button and its usable look.
    engine::Button* button = nullptr;
    std::shared_ptr<engine::Sprite> normal_btn;
    // Shown while no video is ready.
    engine::GameObject* loading = nullptr;
    // Both must be present for the button to be switched.
    engine::GameObject* reward = nullptr;
    engine::GameObject* text = nullptr;
    // Says why there is no video button while videos cannot load at all; may be absent.
    engine::GameObject* unavailable = nullptr;
    // The balance (coin2 may be absent).
    engine::Text* coin1 = nullptr;
    engine::Text* coin2 = nullptr;
    // The shop's coin picture: where the reward's coins start.
    engine::Transform* cointrans = nullptr;

    // Builds the hidden shop panel under `panels` (the panel manager's object).
    static ShoppingPanel* Create(engine::Transform* panels);

    // The open step of the cannot-pay paths and the coin counter: refreshes the balance when
    // the shop is already open, else plays the click and opens it through the panel manager.
    // The caller decides first whether the level allows it (won, paused).
    static void OpenShop();
    // The shop of this scene is on screen.
    static bool IsOpen();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // The video button: requests video 3.
    void WacthAds();
    // Video 3 finished: 15 coins fly from the shop's coin picture; the shop's own balance
    // shows them after kBalanceDelay (when the counter starts counting them).
    void RewardPanelIn();
    static constexpr float kBalanceDelay = 1.0f;
    // Video 3 dismissed: waiting look until the next video is ready.
    void ButtonUnact();
    // A video is ready: usable look, when the shop is shown.
    void ButtonAct();
    // The close button.
    void ClosePanel();
    // Writes the stored balance into coin1 and coin2.
    void RefreshCoin();

    // ButtonUnact is waiting for the next ready video.
    bool waitingForVideo = false;

private:
    void SetUsable(bool usable);
};

}  // namespace emblemix
