#pragma once
// The layout tables of the "Game" scene (see game/ui/Layout.h for how a table reads).
#include <utility>
#include <vector>

#include "game/ui/Layout.h"

namespace emblemix::gamelayout {

// Under the scene's canvas: the background and the box the level screen fills.
layout::Table Canvas();
// Under "GameUI": the header, the picture, the answer, the boosts, the keyboard, the time
// banner and the test-build tools. The picture and header hang from the top edge, the rows
// below from the bottom one, so taller windows open room in the middle.
layout::Table LevelScreen();
// Under the canvas again, after the panels: the layer coins fly in above them.
layout::Table OverPanels();

// Every table above by name, for the layout sweep test.
std::vector<std::pair<const char*, layout::Table>> All();

}  // namespace emblemix::gamelayout
