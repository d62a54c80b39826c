#pragma once
// Building blocks for pop-up panels, shared by every screen that makes one.
#include "engine/core/Math.h"
#include "game/ui/Layout.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace emblemix {

class Panel;

namespace panelkit {

// A hidden pop-up root under `parent` (usually the panel manager's object): a rounded
// light background of `size` design units, centred, carrying a Panel at scale 0.
engine::GameObject* CreatePanel(const char* name, engine::Transform* parent, engine::Vector2 size,
                                engine::Vector2 at = {});
// CreatePanel from a panel layout, with its rows built on it; the caller wires them and then
// switches the root on (its Panel registers with the manager and hides it again).
layout::Built BuildPanel(engine::Transform* parent, const layout::Panel& panel);

// A notice over every panel of the scene, below the curtain: a canvas of its own with a
// dark mask (a tap on it closes the notice) and the panel, both hidden until opened.
struct Notice {
    layout::Built ui;
    engine::GameObject* mask = nullptr;
};
Notice BuildNotice(const char* canvasName, const layout::Panel& panel);
// Shows the mask and grows the notice in; the mask closes it.
void OpenNotice(engine::GameObject* notice, engine::GameObject* mask);

}  // namespace panelkit
}  // namespace emblemix
