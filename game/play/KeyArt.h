#pragma once
// Small builders shared by the tile templates of the keyboard, the slots and the letters.
#include <memory>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace engine {
class Image;
class Sprite;
class Text;
}  // namespace engine

namespace emblemix::keyart {

// The letters' colour on every tile.
inline constexpr engine::Color kLetterColor = engine::Color::FromBytes(52, 58, 84);

std::shared_ptr<engine::Sprite> LoadSprite(std::string_view path);
// A UI child of `parent` with an Image of the sprite at `path` (may be empty).
engine::Image* AddImage(std::string_view name, engine::Transform* parent, engine::Vector2 size,
                        std::string_view path, bool raycast);
// A centred letter filling `parent`.
engine::Text* AddLetterText(engine::Transform* parent, int fontSize);
// The body's scale (uniform) of a transform.
void SetUniformScale(engine::Transform* t, float s);

}  // namespace emblemix::keyart
