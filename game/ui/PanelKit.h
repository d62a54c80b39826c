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

// The panel background colour, and the mask's (solid black; the manager sets its alpha).
inline constexpr engine::Color kPanelColor{1.0f, 0.97f, 0.90f, 1.0f};

}  // namespace panelkit
}  // namespace emblemix
