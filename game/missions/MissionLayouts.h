#pragma once
// The layout tables of the mission panel and the mission toasts (see game/ui/Layout.h for how
// a table reads).
#include <utility>
#include <vector>

#include "game/ui/Layout.h"

namespace emblemix::missionlayout {

struct Tables {
    // The daily missions: the activity bar with its three boxes and their bonus boxes, and
    // six mission rows.
    layout::Panel missionPanel;
    // One mission row (built six times under the panel's list).
    layout::Table missionItem;
    // The completion toast of theme 0 ("toast") and of the other theme ("toast2").
    layout::Table toast;
    layout::Table toast2;
    // The button that opens the panel.
    layout::Table activityBtn;
};

const Tables& Missions();

// Every table above by name, for the layout sweep test.
std::vector<std::pair<const char*, layout::Table>> All();

}  // namespace emblemix::missionlayout
