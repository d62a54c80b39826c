#pragma once
// One answer slot. An empty slot shows its back plate (and the cursor light when the next
// letter goes there); a filled one shows its letter on a body in one of three colours:
// normal, right (or revealed) and wrong.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"
#include "engine/ui/EventSystem.h"

namespace engine {
class Font;
class Image;
class Sprite;
class Text;
}  // namespace engine

namespace emblemix {

class Valuebtn : public engine::Behaviour, public engine::IPointerDownHandler {
public:
    // The template's size and the layout's steps.
    static constexpr float kWidth = 96;
    static constexpr float kHeight = 100;
    static constexpr float kStepX = 105;
    static constexpr float kStepY = 115;
    static constexpr int kMaxPerLine = 9;
    static constexpr float kAnimTime = 0.2f;
    static constexpr float kMoveTime = 0.25f;
    static constexpr float kFlashStep = 0.15f;
    static constexpr int kFlashChanges = 5;

    std::string letter;  // shown letter, "" when empty
    int valuenum = 0;
    int from = -1;  // the keyboard tile that filled it

    engine::Text* keyText = nullptr;
    engine::Image* colorImg = nullptr;    // the body
    engine::Image* keybackImg = nullptr;  // the empty slot's plate (a tap moves the cursor here)
    engine::Image* light = nullptr;       // the cursor light

    int colorstate = 0;  // 0 normal, 1 right or revealed, 2 wrong
    std::array<std::shared_ptr<engine::Sprite>, 3> colorsprite;
    std::shared_ptr<engine::Sprite> hintsprite;  // colour 1 of a revealed letter
    bool isActive = true;  // false for characters that are not letters
    bool isHint = false;

    engine::TweenPtr largenTween, minifyTween, moveTween;
    engine::TweenPtr flashTween, backTween;
    std::shared_ptr<engine::Font> ARLRDBD, GenJyuuGothic_Bold, Arial_Unicode_Bold, AvenirNextLTPro_Bold;
    int scount = 0;  // colour changes of the running flash

    // The slot template.
    static engine::GameObject* CreatePrefab(engine::Transform* parent);

    void Awake() override;

    // Slot i of `value` (the answer without spaces) whose words are `phase`.
    void Init(int i, const std::string& value, const std::vector<std::string>& phase);
    // A character that is not a capital A-Z is shown from the start, fixed and right.
    void CheckKey(const std::string& value);
    // Places the slot by the phrase layout (scaled down for a one-word answer of more
    // than `maxleng` letters).
    void SetTransform(float xpadding, float ypadding, int valueLength, const std::vector<std::string>& phase,
                      int maxleng);
    void SetValue(const std::string& text);
    void SetFrom(int from);
    // Filled by a reveal: fixed, grown, flashing in colour 1, saved as a hint.
    void SetHint();
    // Shows colour `color`; with `flash` it alternates with colour 0 every 0.15 s, five
    // changes in all, ending on the colour (a hint slot never flashes in colour 2).
    void ChangeColor(int color, bool flash);
    void Setlight(bool on);
    // The body for colour `color`: a revealed letter shows its own mark for colour 1.
    const std::shared_ptr<engine::Sprite>& SpriteOf(int color) const;
    void LargenAnim();
    void MinifyAnim();
    // The same, calling `done` once the body has shrunk.
    void MinifyAnim(engine::TweenCallback done);
    // Moves the body to `target` (local) in 0.25 s, out-back.
    void MoveAnim(engine::Vector3 target);
    // Sends the slot away; when done it is active again and, with `destroy`, destroyed.
    void Reset(bool destroy);
    // A tap on the letter: ignored while shrinking, when empty, fixed, a hint, or when the
    // answer is complete; otherwise the letter goes back to the keyboard.
    void OnPointerDown(engine::PointerEventData& data) override;
    void OnPointerDown();
    void OnClickKey();
    // A tap on the empty plate: the cursor moves here.
    void OnClickBack();

    // Filled (a letter shows), right or wrong.
    bool IsFilled() const { return !letter.empty(); }
    void SetFont();
};

}  // namespace emblemix
