#pragma once
// The layout tables of the daily challenge: its panel (calendar, month boxes, play buttons),
// one calendar cell, and the start screen's challenge button extras (see game/ui/Layout.h).
#include <utility>
#include <vector>

#include "game/ui/Layout.h"

namespace emblemix::challengelayout {

struct Tables {
    // The panel: title, month row with its arrows, the calendar, the month's stars and boxes,
    // the quiz and word-game buttons.
    layout::Panel panel;
    // One calendar cell (built 42 times under the grid).
    layout::Table dayItem;
    // Built under the start screen's challenge button: its attention dot.
    layout::Table button;
    // The "unlocks after level 15" pop-up, built over the start screen's menu.
    layout::Table hint;
};

const Tables& Challenge();

// Calendar geometry: 7 columns of kCellW, rows kCellH apart, the first row kFirstRowY below
// the calendar background's top edge (under the weekday names).
inline constexpr float kCellW = 124;
inline constexpr float kCellH = 104;
inline constexpr float kFirstRowY = -150;

// Every table above by name, for the layout sweep test.
std::vector<std::pair<const char*, layout::Table>> All();

}  // namespace emblemix::challengelayout
