#pragma once
// The welcome gift: on the very first start the start screen opens this box panel; its claim
// button opens the reward box, which pays the starting coins and closes the panel. "FirstTime"
// says the gift was given, so it is never offered again.
#include "engine/core/RunState.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine {
class Button;
class Text;
class Transform;
}  // namespace engine

namespace emblemix {

class BoxAnim;

class CoinBox : public engine::Behaviour {
public:
    static constexpr engine::RunSlot<CoinBox> single{};
    static constexpr const char* kGivenKey = "FirstTime";

    engine::Button* claim = nullptr;
    BoxAnim* boxanim = nullptr;
    // Where the paid coins start their flight.
    engine::Transform* coinfrom = nullptr;
    engine::Text* rewardtxt = nullptr;

    // Builds the hidden panel under `panels` (the panel manager's object).
    static CoinBox* Create(engine::Transform* panels);
    // The gift's coins: by the price group when the player has one, else by the region's
    // price plan.
    static int Amount();
    // Whether the gift is still to be offered.
    static bool Offered();

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

    void OnClaimBtnClick();
    void AddCoin();
    void Close();

private:
    void Unsubscribe();
    int opened_ = -1;
    int ended_ = -1;
};

}  // namespace emblemix
