#pragma once
// Picture mode: the picture riddles one after another, played with the level screen's
// keyboard and answer slots. A right answer goes on to the next riddle; the home button
// (or the back key) returns to the start screen. The riddle reached is kept in the profile.
#include "engine/core/RunState.h"
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {
class GameObject;
class Text;
class Transform;
}  // namespace engine

namespace emblemix {

class ActivityMask;
class LogoPicture;

class PictureControl : public engine::Behaviour {
public:
    static constexpr engine::RunSlot<PictureControl> single{};
    // Profile integer: the picture riddle the player plays next (from 1).
    static constexpr const char* kLevelKey = "PictureLevel";

    LogoPicture* logo = nullptr;
    engine::Text* title = nullptr;
    engine::Transform* KeysTrans = nullptr;
    engine::Transform* valueTrans = nullptr;
    // Shown instead of the play area once every riddle is solved.
    engine::GameObject* endScreen = nullptr;
    // Over the play area between a right answer and the next riddle.
    ActivityMask* mask = nullptr;
    int level = 1;

    // The number of picture riddles shipped (0 while they are not read yet).
    static int Count();
    // The header for riddle `level`: "Picture 3".
    static std::string TitleText(int level);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // A tile's letter goes into the slot under the cursor; a full row is checked.
    void TakeInto(int from, const std::string& value);
    void BackToHome();
    // Lays out riddle `level` (or the end once every riddle is solved).
    void ShowRiddle();
    // Test builds: fills in the answer.
    void Cheat();
    bool won() const { return won_; }

private:
    engine::Routine Begin();
    engine::Routine NextRiddle();
    // A full row: right goes on to the next riddle, wrong shakes.
    void Check();
    void HandleTyping();
    bool won_ = false;
};

}  // namespace emblemix
