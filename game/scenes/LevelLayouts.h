#pragma once
// The layout tables of the "Level" scene, the level select (see game/ui/Layout.h).
#include <utility>
#include <vector>

#include "game/ui/Layout.h"

namespace emblemix::levellayout {

struct Tables {
    // Under the scene's canvas: the background, the header with the back button and the two
    // titles, and the two views side by side (the page view starts off screen to the right).
    layout::Table screen;
    // One package of the package list, and one level of the page view.
    layout::Table packageRow;
    layout::Table levelRow;
};

const Tables& Level();

// Every table above by name, for the layout sweep test.
std::vector<std::pair<const char*, layout::Table>> All();

}  // namespace emblemix::levellayout
