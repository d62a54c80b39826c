#pragma once
// The one-time gift: offered to a player short of coins for a boost, once. A free choice pays
// 30 coins and one reveal; a video choice pays 50 coins, two reveals and one decoy removal.
// Whichever is taken first spends the gift for good ("HasClaimOneTimeBonus"). Owned boosts go
// through the boost buttons (their badges pop); without them the owned counts are raised.
#include "engine/core/RunState.h"
#include "engine/core/Component.h"

namespace engine {
class Button;
class GameObject;
class Transform;
}  // namespace engine

namespace emblemix {

class OneTimeBonus : public engine::Behaviour {
public:
    static constexpr engine::RunSlot<OneTimeBonus> single{};

    static constexpr const char* kClaimedKey = "HasClaimOneTimeBonus";
    static constexpr int kFreeCoins = 30;
    static constexpr int kFreeReveals = 1;
    static constexpr int kVideoCoins = 50;
    static constexpr int kVideoReveals = 2;
    static constexpr int kVideoRemovals = 1;
    // Delay before an owned-item badge pops.
    static constexpr float kItemDelay = 0.4f;

    // --- scene wiring ---
    // The layouts with and without the video choice.
    engine::GameObject* Ad_mode = nullptr;
    engine::GameObject* noAd_mode = nullptr;
    engine::Button* adbtn = nullptr;

    // Builds the hidden gift panel under `panels` (the panel manager's object).
    static OneTimeBonus* Create(engine::Transform* panels);

    // --- the gift flag ---
    static bool hasClaimed();
    static void SetHasClaimed(bool cl);

    // The cannot-pay step's choice: the gift is unclaimed and the player's "OneTimeBonusTest"
    // group offers it.
    static bool ShouldOffer();
    // The cannot-pay step: opens the gift panel when it should be offered and this scene has
    // one, answering true; otherwise answers false and the caller opens the shop.
    static bool TryOpen();

    OneTimeBonus();
    ~OneTimeBonus() override;

    void Awake() override;
    // Picks the layout again, so a panel the manager opens directly shows the right one.
    void OnEnable() override;
    void OnDestroy() override;

    // Picks the layout by video readiness, then opens the panel.
    void Open();
    // The free choice.
    void ChoseBonusA();
    // The video choice: requests video 8 when unclaimed and a video is ready.
    void ChoseBonusB();
    // Video 8 finished.
    void GetBonusB();
    // Video 8 dismissed: the video choice stops being usable.
    void ChangeBtn();
    // The close button: leaves the gift unclaimed.
    void ClosePanel();

private:
    // Shows Ad_mode when a video is ready, else noAd_mode.
    void ChooseLayout();
};

}  // namespace emblemix
