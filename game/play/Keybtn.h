#pragma once
// One letter tile of the keyboard. Tapping it sends its letter to the answer slot under
// the cursor and shrinks the tile away; when the letter comes back the tile grows again
// in place. The back plate marks the tile's place while its letter is in the answer.
#include <memory>
#include <string>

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

class Keybtn : public engine::Behaviour, public engine::IPointerDownHandler {
public:
    // Tile size and the grid steps (local units of the keyboard).
    static constexpr float kSize = 140;
    static constexpr float kStepX = 151;
    static constexpr float kStepY = 154;
    // Grow, shrink and plate animations.
    static constexpr float kAnimTime = 0.25f;

    std::string letter;  // one character (UTF-8)
    int keynum = 0;
    bool isClicked = false;
    bool isDele = false;
    bool isActive = true;

    engine::Image* keyImg = nullptr;      // the tile's tap area
    engine::Image* colorImg = nullptr;    // the body: what shrinks and grows
    engine::Image* keybackImg = nullptr;  // the slot-shaped back plate
    engine::Text* keyText = nullptr;
    engine::Vector3 position{};

    std::shared_ptr<engine::Sprite> normal, green;
    std::shared_ptr<engine::Font> ARLRDBD, GenJyuuGothic_Bold, Arial_Unicode_Bold, AvenirNextLTPro_Bold;

    engine::TweenPtr largenTween, minifyTween;
    engine::TweenPtr backTween;

    // The tile template: the subtree a keyboard instantiates for each tile.
    static engine::GameObject* CreatePrefab(engine::Transform* parent);
    // Where tile i of n sits on the keyboard.
    static engine::Vector3 TilePosition(int i, int n);

    void Awake() override;

    // Places tile i of `count`, shows `letter` in the language's font, resets the flags.
    void Init(int i, const std::string& letter, int count);
    void SetValue(const std::string& letter);
    // A tap: ignored when inactive or placed, or when the answer is complete or full.
    void OnPointerDown(engine::PointerEventData& data) override;
    void OnPointerDown();
    // Places the letter: TakeIn, then hands it to the level controller (or the daily game's).
    void OnClick();
    // In the answer: key_active 1 (saved), shrink.
    void TakeIn();
    // Back on the keyboard: grow.
    void TakeOut();
    // Removed (a decoy, or the tile a reveal used): key_active 2 (saved), tile and plate shrink.
    void DeleteSelf();
    // Sends the tile away (tile and plate shrink); when done the tile is active again and,
    // with `destroy`, destroyed.
    void Reset(bool destroy);
    // Grows the tile, and its plate unless the tile was removed.
    void Appear();
    // The revealed look.
    void FirstHint();
    void LargenAnim(float t);
    void MinifyAnim(float t);

    // The font for the current language.
    void SetFont();
};

}  // namespace emblemix
