#pragma once
// The daily wheel: the sign-in as a spin instead of the week of rewards (the setting
// "dailySignIn" = "wheel" picks it; the week is the default). Once per game day the player
// spins six segments of coins or boosts and collects the prize; each segment alternates
// between a low and a high prize every time it is won, and flips its look to show it.
#include "engine/core/RunState.h"
#include <array>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Sprite;
class Text;
class Transform;
}  // namespace engine

namespace emblemix {

class ActivityMask;
class DailyPanel;

class DailyLunpanTest : public engine::Behaviour {
public:
    static constexpr engine::RunSlot<DailyLunpanTest> single{};

    // Per segment: the kind (0 coins, 1 reveal-letter boosts, 2 remove-decoys boosts), the
    // low and the high prize, and the weight of its chance in percent.
    static constexpr std::array<int, 6> type = {0, 1, 0, 1, 0, 2};
    static constexpr std::array<int, 6> reward1 = {20, 1, 30, 2, 40, 1};
    static constexpr std::array<int, 6> reward2 = {40, 2, 60, 3, 80, 2};
    static constexpr std::array<float, 6> lev = {20, 20, 15, 15, 15, 15};
    // Stored once the hint about the flip has been shown, so it shows once.
    static constexpr const char* kTipsKey = "LunpanTips";
    // The setting that chooses the sign-in's form, and its value for this one.
    static constexpr const char* kFormSetting = "dailySignIn";
    static constexpr const char* kWheelForm = "wheel";

    // How often segment i has been paid.
    static std::string CountKey(int i);
    static int Count(int i);
    // The prize of segment i after `count` wins: the low one for an even count.
    static int RewardFor(int i, int count) { return count % 2 ? reward2[i] : reward1[i]; }
    // Counts segment i once more and pays its prize as it stood (coins fly from `from`, the
    // origin when null); answers the count before.
    static int PaySegment(int i, engine::Transform* from);
    // Whether the settings choose this form of the sign-in.
    static bool Chosen();

    engine::Transform* zhuanpan = nullptr;
    DailyPanel* daily = nullptr;
    std::array<engine::GameObject*, 6> item{};
    std::array<engine::Image*, 6> itemBg{};
    std::array<engine::Image*, 6> itemImgs{};
    std::array<engine::Text*, 6> itemTxt{};
    std::array<std::shared_ptr<engine::Sprite>, 6> highreward, lowreward;
    std::array<std::shared_ptr<engine::Sprite>, 3> typeSprite;
    engine::Image* changeAnim = nullptr;
    engine::Image* changeItem = nullptr;
    engine::Text* changeTxt = nullptr;
    engine::Image* blingbling = nullptr;
    engine::Image* animMask = nullptr;
    engine::GameObject* gettingMask = nullptr;
    engine::Image* gettingItem = nullptr;
    engine::Text* gettingReward = nullptr;
    engine::Button* collectBtn = nullptr;
    engine::Button* spinBtn = nullptr;
    engine::GameObject* tip = nullptr;
    engine::GameObject* TipmaskHole = nullptr;
    engine::Image* lightimg = nullptr;
    std::array<std::shared_ptr<engine::Sprite>, 2> lights;
    // Over the wheel while it turns and pays: taps reach nothing under it.
    ActivityMask* cover = nullptr;
    std::array<int, 6> reward{};
    bool doing = false;
    bool chouing = false;
    int index = -1;

    // Builds the hidden panel under `panels`; it opens in place of `daily`'s week.
    static DailyLunpanTest* Create(engine::Transform* panels, DailyPanel* daily);

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

    void InitLunpan();
    void ChouJiang();
    void GetReward();
    void Close();
    void Sign();

private:
    void RefreshSegment(int i);
    void TurnEnded();
    engine::Routine CollectSequence(int count, int i);
    engine::Routine ChangeAnim(int count, int i);
    bool tipShowing_ = false;
    bool tipTapped_ = false;
};

}  // namespace emblemix
