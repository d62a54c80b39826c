// No special-level intro yet.
#include "game/play/SpecialLevels.h"

namespace emblemix::speciallevels {

void PlayIntro() {}

}  // namespace emblemix::speciallevels
