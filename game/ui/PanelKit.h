#pragma once
// Building blocks for pop-up panels, shared by every screen that makes one.
#include "engine/core/Math.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace emblemix {

class Panel;

namespace panelkit {

// A hidden pop-up root under `parent` (usually the panel manager's object): a rounded
// light background of `size` design units, centred, carrying a Panel at scale 0.
engine::GameObject* CreatePanel(const char* name, engine::Transform* parent, engine::Vector2 size);

}  // namespace panelkit
}  // namespace emblemix
