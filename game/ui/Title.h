#pragma once
// The level number header of the level screen: the localized "Level 42" text, and the
// number drawn in digit pictures on the picture's corner (only the digits it needs).
#include "engine/core/RunState.h"
#include <array>
#include <memory>
#include <string>

#include "engine/core/Component.h"

namespace engine {
class Image;
class Sprite;
class Text;
}  // namespace engine

namespace emblemix {

class Title : public engine::Behaviour {
public:
    static constexpr engine::RunSlot<Title> instance{};

    engine::Text* levelText = nullptr;
    // Thousands, hundreds, tens, units.
    std::array<engine::Image*, 4> lvImg{};
    // The digit pictures 0 to 9.
    std::array<std::shared_ptr<engine::Sprite>, 10> num{};
    // Space between the centres of two shown digits (design units).
    float digitStep = 34;

    // How many digit images `level` needs: 4 from 1000, 3 from 100, 2 from 10, else 1.
    static int DigitCount(int level);
    // The four digits (thousands first) of `level`, taken modulo 10000.
    static std::array<int, 4> Digits(int level);
    // The localized "Level XXX" text with `level` in place of {0} (after the text when the
    // translation has no {0}).
    static std::string LevelText(int level);
    // The digit pictures of "UI/digit_0".."UI/digit_9".
    static std::array<std::shared_ptr<engine::Sprite>, 10> LoadDigits();

    // Shows `level` in the text and the digits; 0 or less (no level to name) leaves the text
    // empty and hides the digits.
    void UpdateTitle(int level);

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace emblemix
