#pragma once
// The first-run tutorial of the "Game" scene. On level 1 a pointing hand and a tip bubble
// show how to put a letter into the answer and take it back; on level 2 they show the reveal
// and remove-decoys buttons, and the tutorial ends when level 2 is solved. Its progress is the
// profile's "Tutorial Step": 1 on a new profile, 3 once level 1's answer was completed, -1
// when it is over (any negative value means over).
//
// While a step waits for the player only what it points at reacts. That is one tap filter
// (`tutorial::LetsTile`, `tutorial::LetsSlot`) which the keyboard tiles, the answer slots and
// the desktop's typed letters all go through, so typing cannot get round the guide.
#include "engine/core/RunState.h"
#include <array>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"

namespace engine {
class Image;
class Sprite;
class Text;
class Transform;
}  // namespace engine

namespace emblemix {

namespace tutorial {

// What the running step lets the player touch.
enum class Guide : std::uint8_t {
    Free,      // no step waits: everything reacts
    Keyboard,  // the keyboard tiles the step left active; not the answer's letters
    Answer,    // the answer's letters; no keyboard tile
    Buttons,   // only the boost buttons: neither tiles nor letters
};

// A tap on a keyboard tile (whose own `isActive` is `tileActive`) passes the guide.
constexpr bool LetsTile(Guide guide, bool tileActive) {
    return tileActive && (guide == Guide::Free || guide == Guide::Keyboard);
}
// A tap on a letter of the answer passes the guide.
constexpr bool LetsSlot(Guide guide) {
    return guide == Guide::Free || guide == Guide::Answer;
}

// The guide of the scene's tutorial; Free when there is none.
Guide Current();
// The stored "Tutorial Step" (1 on a new profile, -1 once the tutorial is over).
int Step();
// The step check after a level is set up: (re)starts the scene's tutorial check.
void CheckAfterSetUp(int level);
// The first of `keys` (the keyboard's letters in tile order) that is the first letter of
// `answer` (case does not matter); -1 when none is.
int FirstLetterTile(const std::vector<std::string>& keys, const std::string& answer);

}  // namespace tutorial

// The pointing hand a step copies onto its target: it bobs between `up` and `down` (local
// places) for as long as it lives.
class GuideHand : public engine::Behaviour {
public:
    // How far above `down` the hand rises (local units).
    static constexpr float kRise = 26;
    engine::Vector3 up{}, down{};
    bool rising = true;

    void Start() override;
    void Update() override;
};

// The tip bubble: the character's head and the card with the step's text.
class Tips : public engine::Behaviour {
public:
    engine::Image* head = nullptr;
    engine::Image* frame = nullptr;
    engine::Text* tipsText = nullptr;
    // The characters the experiment can pick for the head.
    std::vector<std::shared_ptr<engine::Sprite>> chatSprite;
    engine::Vector3 headStart{}, frameStart{};
    engine::Color textColor{};
    float startY = 0;

    // The bubble's height above the screen's bottom edge per step, by the screen's shape:
    // pos1 for 2:1 and taller, pos3 for 3:2 and wider (drawn at 0.8), pos2 otherwise.
    // Level 2's steps (2 on) speak over the keyboard, which they darken, not over the
    // picture the player is guessing; the decoy step (3), which shows the keyboard, speaks
    // over its lower row, and the taller screens' keyboard sits higher.
    static constexpr std::array<float, 7> pos1 = {700, 1180, 397, 217, 397, 397, 397};
    static constexpr std::array<float, 7> pos2 = {650, 1100, 330, 150, 330, 330, 330};
    static constexpr std::array<float, 7> pos3 = {650, 1100, 330, 150, 330, 330, 330};

    struct Place {
        int table = 2;  // 1, 2 or 3
        float y = 0;
        float scale = 1;
    };
    // Where the bubble goes for `step` on a screen of `height` x `width`.
    static Place PlaceFor(int step, float height, float width);

    void Awake() override;
    // Follows the rows when a banner comes or goes while the bubble shows.
    void Update() override;
    // Places the bubble for `step`, risen with the rows when a banner lifts them (it points
    // at them: it must not sit on the keyboard).
    void SetPosition(int step);
    // Slides the bubble in and fades `mask` up to its darkness.
    void Show(engine::Image* mask);
    // Fades `mask` out and sends the bubble up and away; both end hidden.
    void Hide(engine::Image* mask);

private:
    // The step the bubble is placed for (-1 once it leaves) and the lift it was placed with.
    int placedStep_ = -1;
    float placedLift_ = 0;
};

class Tutorial : public engine::Behaviour {
public:
    static constexpr engine::RunSlot<Tutorial> instance{};

    // --- scene wiring ---
    // Darkening: 0 over the keyboard step, 1 over the answer step, 2 over the button steps.
    std::array<engine::Image*, 3> mask{};
    engine::Transform* Keys = nullptr;     // the keyboard
    engine::Transform* Values = nullptr;   // the answer slots
    engine::Transform* ValuePlate = nullptr;  // the plate behind them
    engine::Transform* Buttons = nullptr;  // the row of boost buttons
    engine::Transform* Panels = nullptr;   // the question line over the answer
    engine::Transform* Pic = nullptr;      // the picture
    // The price tags: reveal, remove decoys, tip, skip.
    engine::GameObject* coin1 = nullptr;
    engine::GameObject* coin2 = nullptr;
    engine::GameObject* coin3 = nullptr;
    engine::GameObject* coin4 = nullptr;
    // Makes one pointing hand (the scene's hand template, copied).
    engine::Prefab hand;
    Tips* tips = nullptr;
    engine::Text* tiptext = nullptr;
    engine::Transform* hintbtn = nullptr;   // reveal
    engine::Transform* clearbtn = nullptr;  // remove decoys
    engine::Transform* leftbtn = nullptr;
    engine::Transform* rightbtn = nullptr;

    // --- state ---
    int step = -1;
    std::string lang;
    tutorial::Guide guide = tutorial::Guide::Free;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Reads the stored step and starts the guide the level needs (stopping any earlier one);
    // waits for the level to be set up first.
    void Check();
    void CheckTutorial();
    engine::Routine tutorial_1();
    engine::Routine tutorial_2();
    void Step0();
    void Step1();
    void Step2();
    void Step3();
    void Step4();
    void Step5();
    void Step6();
    // A pointing hand on `target`, made under `parent`.
    engine::GameObject* CreateHand(engine::Transform* target, engine::Transform* parent);
    // Every answer position's tile in the revealed look.
    void ShowAnswer();

private:
    engine::Routine CheckWhenReady();
    // The step's text, darkening and bubble place; `front` are brought before the mask, in order.
    void Present(int maskIndex, int place, const char* textKey, std::initializer_list<engine::Transform*> front);
    void SetText(const char* key);
    void DropHand();
    // Lifts whatever a step left behind: hand, masks, bubble, the layers' drawing order.
    void EndGuide();
    void SetTags(bool shown, bool all);

    engine::Coroutine check_, guide_;
    engine::GameObject* hand_ = nullptr;
    // The level screen's layers in their drawing order, before any step reordered them.
    std::vector<engine::Transform*> order_;
};

}  // namespace emblemix
