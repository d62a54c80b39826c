#pragma once
// The layout tables of the daily panels (see game/ui/Layout.h for how a table reads).
#include <utility>
#include <vector>

#include "game/ui/Layout.h"

namespace emblemix::dailylayout {

struct Tables {
    // The weekly sign-in: seven day items, the double-by-video button and the sign buttons.
    layout::Panel dailyPanel;
    // One day item of the sign-in (built under each day's row).
    layout::Table dayItem;
};

const Tables& Daily();

// Every table above by name, for the layout sweep test.
std::vector<std::pair<const char*, layout::Table>> All();

}  // namespace emblemix::dailylayout
