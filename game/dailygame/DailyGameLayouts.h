#pragma once
// The layout table of the daily word game's screen (see game/ui/Layout.h).
#include <utility>
#include <vector>

#include "game/ui/Layout.h"

namespace emblemix::dailygamelayout {

struct Tables {
    // Under the scene's canvas: the background, the header (home, coins, clock, progress),
    // the question card, the answer row, the boosts, the keyboard, the banners and the
    // test-build tools. The header and the card hang from the top edge, the rows below from
    // the bottom one, so taller windows open room in the middle.
    layout::Table screen;
    // Under the canvas again, after the panels: the layer coins fly in above them.
    layout::Table overPanels;
};

const Tables& DailyGame();

std::vector<std::pair<const char*, layout::Table>> All();

}  // namespace emblemix::dailygamelayout
