#pragma once
// The level complete panel: the solved picture with its word spelled in tiles, a title
// chosen by the time taken, the bar towards the next coin box (which opens every few
// first-time solves), the like/dislike rating, the watch-a-video offer and the next button.
#include "engine/core/RunState.h"
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"

namespace engine {
class Button;
class Image;
class Sprite;
class Text;
class Transform;
}  // namespace engine

namespace emblemix {

class BoxAnim;
class LogoPicture;

// The next-level button: a green look and a red one (shown while the video offer is up).
class nextbtn : public engine::Behaviour {
public:
    engine::GameObject* BtnNext_Green = nullptr;
    engine::GameObject* BtnNext_Red = nullptr;

    void OnClick();
    void State_x();
    void State_normal();
};

// The like/dislike widget. Both thumb sets are driven together.
class LevelRateTest : public engine::Behaviour {
public:
    engine::Text* text = nullptr;
    engine::Image* likeimg = nullptr;
    engine::Image* dislikeimg = nullptr;
    std::shared_ptr<engine::Sprite> like_normal, like_white, dislike_normal, dislike_white;
    engine::Image* likeimg2 = nullptr;
    engine::Image* dislikeimg2 = nullptr;
    std::shared_ptr<engine::Sprite> like_normal2, like_white2, dislike_normal2, dislike_white2;
    int level = 0;
    std::string lang;
    std::string panelType = "successPanel";
    engine::Vector2 small{878, 842};
    engine::Vector2 big{878, 1055};

    void Init(int level, const std::string& lang);
    void like();
    void dislike();
    void Like() { like(); }
    void Dislike() { dislike(); }
    void Show() {}

private:
    void Choose(bool liked);
    // Where the thumbs sit before a choice moves one to the middle.
    std::vector<float> homeX_;
};

class SuccessPanel : public engine::Behaviour {
public:
    // How far Next moves left while the video offer stands beside it (clear of the mascot).
    static constexpr float kNextBesideVideo = 195;
    static constexpr engine::RunSlot<SuccessPanel> single{};

    int level = 0;
    bool hasReward = false;
    engine::Image* slider = nullptr;
    engine::Text* text = nullptr;
    engine::Transform* wordPos = nullptr;
    engine::GameObject* nextbtn_ = nullptr;
    engine::GameObject* adbtn = nullptr;
    std::shared_ptr<engine::Sprite> adbtnsprite, adbtn_x;
    engine::GameObject* title = nullptr;
    engine::Text* title_text = nullptr;
    std::shared_ptr<engine::Sprite> titles[3];
    engine::Image* like = nullptr;
    engine::Image* dislike = nullptr;
    engine::GameObject* levelratetest = nullptr;
    LogoPicture* logo = nullptr;
    engine::Text* realWord = nullptr;
    std::shared_ptr<engine::Sprite> nextbtn_red, nextbtn_normal;
    engine::GameObject* lama1 = nullptr;
    engine::GameObject* lama2 = nullptr;
    engine::GameObject* lighting = nullptr;
    float x = 1;
    float t = 0;
    engine::Text* cointext = nullptr;
    BoxAnim* boxAnim = nullptr;

    // What the title shows for a solve.
    struct Title {
        int image;        // 0 excellent, 1 great, 2 good
        const char* key;  // localization key of the word
    };
    static Title TitleFor(bool isGetBonus, float usedTime);

    // The coin-box bar of one solve: where it starts, where it fills to, what the label says
    // at the end and whether the box opens.
    struct Bar {
        int startCount;  // shown before the fill
        float startFill;
        float target;
        int endCount;  // shown once the fill is done (only when the solve paid a bonus)
        bool opensBox;
    };
    static Bar BarFor(int bonus, int per, bool isGetBonus, bool hasReward);
    static std::string BarLabel(int count, int per);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnDestroy() override;

    void SetPicture(const std::string& picname, const std::string& realWord);
    void CloseSuccess(float t);
    void ResetWord();
    void Like();
    void Dislike();
    void OnAdClick();
    void RewardPanelIn();
    void ChangeBtn();
    // The coin box opened: pays what it holds.
    virtual void AddCoin();
    void ClearSlider();
    void RefreshCoin();
    void onLanguageChanged(const std::string& lang);
    void SetBravo();
    void SetRate();
    // Every button under the level controller off (remembered), or the remembered ones on.
    void SetInteractableUnderController(bool on);
    // Centres the word's tiles under `wordPos` and shrinks them until they fit its rect.
    static void FitWordIn(engine::Transform* wordPos);

protected:
    engine::Routine LamaAnim();
    void Unsubscribe();
    int openedHandler_ = 0;
    int endHandler_ = 0;

private:
    engine::Routine OpenAnimCo();
    engine::Routine SliderToZero();
    engine::Routine GetCoinBox();
    void FitWord();

    engine::Coroutine slider_;
    std::vector<engine::WeakRef<engine::Button>> disabledButtons_;
};

}  // namespace emblemix
