#pragma once
// The daily sign-in panel: a week of seven reward days. Days already signed this week are
// greyed with a check mark, today's is highlighted; the sign button pays today's coins, the
// double button first multiplies them for a rewarded video. Opened by the start screen and
// after a solved level when a new game day has begun (dailysignin::isDayPass).
#include "engine/core/RunState.h"
#include <array>
#include <memory>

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

// One day of the week.
class DailyReward : public engine::Behaviour {
public:
    engine::Image* bgImg = nullptr;
    std::shared_ptr<engine::Sprite> dayImg;
    std::shared_ptr<engine::Sprite> todayImg;
    engine::Text* dayText = nullptr;
    engine::Text* todayText = nullptr;
    engine::Text* rewardCount = nullptr;
    engine::Image* coin = nullptr;
    engine::GameObject* gou = nullptr;

    void SetDailyReward(int reward);
    void SetToday();
    void SetPastDay();
    // Back to a day still to come (the panel is reused on the next game day).
    void SetFutureDay();
};

class DailyPanel : public engine::Behaviour {
public:
    static constexpr engine::RunSlot<DailyPanel> single{};

    std::array<DailyReward*, 7> daily{};
    int n = 0;
    int total_singdays = 1;
    // A new game day has begun; the opener sets it.
    bool flag = false;
    engine::GameObject* doublebtn = nullptr;
    engine::Button* doubleButton = nullptr;
    engine::Image* doubleFace = nullptr;
    engine::Text* doubleLabel = nullptr;
    std::shared_ptr<engine::Sprite> doubleNormal;
    std::shared_ptr<engine::Sprite> doubleGrey;
    engine::GameObject* signbtn_red = nullptr;
    engine::GameObject* signbtn_green = nullptr;
    engine::GameObject* dailypanel = nullptr;
    bool dailyDouble = false;
    int from = 0;

    // Builds the hidden panel under `panels` (the panel manager's object).
    static DailyPanel* Create(engine::Transform* panels);
    // The openers' step: sets `flag` from the game day and opens the panel when one began.
    // Answers whether it opened.
    static bool ShowDaily();

    bool isDayPass();
    const std::array<int, 7>& num() const { return week_.num; }
    int adPower() const { return week_.adPower; }

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

    void Show();
    void SignIn();
    void OnDoubleClick();
    // The video for reason 0 was watched to the end.
    void DoubleDailyReward();
    // A rewarded video was closed without doubling.
    void CloseAds();
    void SetData();

private:
    void GreyDoubleButton();
    engine::Routine SignSequence();
    struct WeekCopy {
        std::array<int, 7> num{};
        int adPower = 2;
    } week_;
};

}  // namespace emblemix
