#pragma once
// The special levels' intro. Not built yet (no level is special, GameCommon::isSpcialLevel):
// this seam answers for it, and the intro object replaces SpecialLevels.cpp.
namespace emblemix::speciallevels {

// The banner over the board and, the first time, the cursor tip. Nothing, for now.
void PlayIntro();

}  // namespace emblemix::speciallevels
