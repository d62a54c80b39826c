#pragma once
// Small builders the scene files share: a full-screen canvas with a background, and texts.
#include <string>

#include "engine/core/Math.h"

namespace engine {
class GameObject;
class RectTransform;
class Text;
class Transform;
}  // namespace engine

namespace emblemix::scenekit {

// A root canvas (1080 x 1920 design) with a background colour filling it.
engine::GameObject* CanvasWithBackground(const char* name, engine::Color background);
engine::RectTransform* Place(engine::GameObject* go, engine::Vector2 anchored, engine::Vector2 size);
engine::Text* AddText(engine::Transform* parent, const char* name, const std::string& s, int size,
                      engine::Vector2 at, engine::Vector2 box, engine::Color color);

}  // namespace emblemix::scenekit
