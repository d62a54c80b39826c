#pragma once
// The layout table of the "Picture" scene, picture mode (see game/ui/Layout.h).
#include <utility>
#include <vector>

#include "game/ui/Layout.h"

namespace emblemix::picturelayout {

// Under the level screen's canvas rows: the header with the home button, the picture, the
// answer row and the keyboard where the level screen has them, and the end of the riddles.
layout::Table Screen();

// Every table above by name, for the layout sweep test.
std::vector<std::pair<const char*, layout::Table>> All();

}  // namespace emblemix::picturelayout
