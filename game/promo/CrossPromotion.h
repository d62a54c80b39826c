#pragma once
// What the level screen asks of the cross-promotion strip. Not built yet: this seam answers
// for it, and the cross-promotion object replaces CrossPromotion.cpp.
namespace emblemix::crosspromotion {

// Pulls the promotion configuration (the level controller's `pull`). Nothing, for now.
void Pull();

}  // namespace emblemix::crosspromotion
