#pragma once
// The layout tables of the daily wheel, the sign-in's wheel form (see game/ui/Layout.h).
#include <utility>
#include <vector>

#include "game/ui/Layout.h"

namespace emblemix::dailywheellayout {

// The panel: the wheel with its lights and pointer, the spin button, the prize overlay,
// the flip overlay and the hint.
const layout::Panel& Panel();
// One segment's prize (built under each segment's row on the disc).
layout::Table Segment();

// Every table above by name, for the layout sweep test.
std::vector<std::pair<const char*, layout::Table>> All();

}  // namespace emblemix::dailywheellayout
