#pragma once
// The layout tables of the "Start" scene and its dialogs (see game/ui/Layout.h).
#include <utility>
#include <vector>

#include "game/ui/Layout.h"

namespace emblemix::startlayout {

// Under the scene's canvas: the background, the title, the menu, the coin slot.
layout::Table Screen();
// Under the canvas again, after the panels: the layer coins fly in above them.
layout::Table OverPanels();
// The quit question, under its panel root.
layout::Table QuitPanel();

std::vector<std::pair<const char*, layout::Table>> All();

}  // namespace emblemix::startlayout
