#pragma once
// The layout tables of the ui folder (see Layout.h for how a table reads): the test builds'
// diagnostic overlays, the no-connection notice and the address notice.
#include <utility>
#include <vector>

#include "game/ui/Layout.h"

namespace emblemix::uilayout {

struct Tables {
    // Under the overlays' own canvas: the frame-rate line across the top, the analytics log
    // in the top-left corner with its Clear button, and the log panel with its toggle.
    layout::Table diagnostics;
    // The notice a feature that needs the network shows when there is none.
    layout::Panel noConnect;
    // The address the desktop could not open, to copy (Contact us, Privacy Policy, rating).
    layout::Panel address;
};

const Tables& Ui();

// Every table above by name, for the layout sweep test.
std::vector<std::pair<const char*, layout::Table>> All();

}  // namespace emblemix::uilayout
