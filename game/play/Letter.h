#pragma once
// A plain letter tile: the answer spelled out on the level complete panel and in the
// special-level entrance. It lays itself out like the answer slots.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine {
class Font;
class Image;
class RectTransform;
class Sprite;
class Text;
class Transform;
}  // namespace engine

namespace emblemix {

class Letter : public engine::Behaviour {
public:
    static constexpr float kSize = 88.2f;
    // The complete panel's steps.
    static constexpr float kStepX = 85;
    static constexpr float kStepY = 85;

    std::string value;  // one character (UTF-8)
    int keynum = -1;
    int valuenum = -1;
    std::string type;
    bool isHint = false;
    bool isScaled = false;
    bool interact = true;
    bool isClicked = false;

    engine::Image* letter = nullptr;  // the tile
    engine::Text* keyText = nullptr;
    std::shared_ptr<engine::Sprite> red, normal, green;
    std::shared_ptr<engine::Font> ARLRDBD, GenJyuuGothic_Bold, Arial_Unicode_Bold, AvenirNextLTPro_Bold;
    bool isFirstAwake = true;
    // Which rows DisableOthersKey / DisableOthersValue leave alone; the rows themselves.
    bool btns = false, keys = false, vals = false;
    engine::Transform* btnsRow = nullptr;  // the button row
    engine::Transform* keysRow = nullptr;  // the keyboard
    engine::Transform* valsRow = nullptr;  // the answer row

    float mid = 0;
    std::array<int, 2> lineLength{};
    std::array<int, 2> lineCount{};
    std::array<int, 2> midIndex{};
    int wordIndex = 0;
    std::string path = "Keys/";  // folder of the letter sprites

    // The tile template: a square tile with its letter.
    static engine::GameObject* CreatePrefab(engine::Transform* parent);

    void Awake() override;

    // Shows `text`; its first character becomes `value`.
    void InitLetter(const std::string& text);
    // The older save form: character `index` of `save` drawn with the sprite
    // path + character code; without the sprite the character shows as text (logged).
    void InitLetter(const std::string& save, int index);
    // Phrase layout of the letter at `valuenum`, tile size 88.2.
    void SetTransform(float xpadding, float ypadding, int valueLength, const std::vector<std::string>& phase,
                      int maxleng);
    // One row: x = (valuenum - (valueLength - 1) / 2) * xpadding, y = 0, tile size 88.2.
    void SetSTransform(float xpadding, float ypadding, int valueLength, int maxleng);
    void SetFont();
    // The answer row's buttons (DisableOthersKey) or the button row's (DisableOthersValue)
    // stop reacting, and the keyboard's letters lose `interact`.
    void DisableOthersKey();
    void DisableOthersValue();
    // Splits the words into at most two lines of at most 10 units (half a unit per word
    // gap) and finds the middle word of the line holding this letter.
    void GetPosBase(const std::vector<std::string>& phase);

    engine::RectTransform* rectTransform() const;
};

}  // namespace emblemix
