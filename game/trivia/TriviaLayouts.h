#pragma once
// The layout tables of the trivia screen and its end panel (see game/ui/Layout.h).
#include <utility>
#include <vector>

#include "game/ui/Layout.h"

namespace emblemix::trivialayout {

struct Tables {
    layout::Table screen;
    layout::Table overPanels;
    layout::Panel endPanel;
};

const Tables& Trivia();

std::vector<std::pair<const char*, layout::Table>> All();

}  // namespace emblemix::trivialayout
