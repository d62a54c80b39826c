#pragma once
// The mission panel: today's six missions as rows, the activity bar, the three activity
// boxes (5, 10 and 20 coins at 30, 70 and 100 points) and, after each box is opened, a bonus
// box that pays more coins for a rewarded video.
#include "engine/core/RunState.h"
#include <array>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/tween/Tween.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Sprite;
class Text;
class Transform;
}  // namespace engine

namespace emblemix {

class Mission;
class MissionPanel;

class MissionItem : public engine::Behaviour {
public:
    // Position of its mission in the day's list.
    int index = -1;
    engine::Image* icon = nullptr;
    engine::Text* mission_name = nullptr;
    engine::Image* slider = nullptr;
    engine::Text* progress = nullptr;
    engine::Text* reward = nullptr;
    engine::Image* button = nullptr;
    engine::GameObject* gou = nullptr;
    engine::GameObject* gou_grey = nullptr;
    engine::GameObject* go = nullptr;

    // The look of a mission's button.
    enum class Look { Grey, Green, Orange };
    static Look LookOf(const Mission& mission);

    void Init(const Mission& mission, int index);
    void OnClick();
    void GetReward();
    void Go();
};

class ActivityBox : public engine::Behaviour {
public:
    int index = 1;  // 1 to 3
    engine::Button* btn = nullptr;
    engine::GameObject* label = nullptr;
    bool collectable = false;

    // A box whose bonus box has paid as well: greyed and faded, plainly used.
    static constexpr engine::Color kUsedLook{0.55f, 0.55f, 0.6f, 0.5f};

    // Collectable (shakes) or collected; then the bonus box's rule.
    void ShowCollectable();
    void ShowCollected();
    void ShowLocked();
    void OnClick();
};

class ActivityAdBox : public engine::Behaviour {
public:
    int index = 0;  // 0 to 2: the bonus box after activity box index + 1
    int reward = 0;  // coins it pays after the video
    engine::Button* btn = nullptr;
    void OnClick();
};

// The button that opens the mission panel; it shows while the day's missions are loaded, and
// wiggles with its bubble while a mission or an activity box waits to be collected.
class ActivityBtn : public engine::Behaviour {
public:
    static constexpr engine::RunSlot<ActivityBtn> single{};

    engine::GameObject* face = nullptr;
    engine::GameObject* bubble = nullptr;
    bool isAnim = false;

    // Builds the button under `parent` (hidden until missions are loaded).
    static ActivityBtn* Create(engine::Transform* parent);
    // Whether a done mission is not collected yet, or an activity box is reached but closed.
    static bool SomethingToCollect();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    // Pops the button in after `delay` seconds.
    void Show(float delay);
    void OnClick();

private:
    engine::Routine Wiggle();
    engine::TweenPtr tween_;
    bool shown_ = false;
};

class MissionPanel : public engine::Behaviour {
public:
    static constexpr engine::RunSlot<MissionPanel> single{};

    // Coins of the bonus boxes.
    static constexpr std::array<int, 3> kAdBoxCoins = {10, 20, 30};
    // Rewarded-video reason of the bonus boxes, and the video source reported when one opens.
    static constexpr int kAdReason = 7;
    static constexpr int kAdSource = 4;

    std::vector<MissionItem*> MissionItems;
    std::array<ActivityBox*, 4> Boxes{};  // index 1 to 3
    std::array<ActivityAdBox*, 3> AdBoxes{};
    engine::Image* Activity_slider = nullptr;
    engine::Text* activityCount = nullptr;
    engine::Transform* panel = nullptr;
    bool x = false;
    int index = -1;

    // Builds the hidden panel under `panels` (the panel manager's object).
    static MissionPanel* Create(engine::Transform* panels);
    // Opens the panel of this scene through the panel manager; false when there is none.
    static bool OpenPanel();

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

    void UpdatePanel();
    void Close();
    void OnClickAdBox(int j);
    void EarnAdBoxReward();
    // Shows each box by the bar's fill (0 to 1).
    void ShowBoxes(float fill);

private:
    float shownFill_ = 0;
};

}  // namespace emblemix
