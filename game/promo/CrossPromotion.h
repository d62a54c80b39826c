#pragma once
// What the level screen asks of the cross-promotion object (PushManager.h).
namespace emblemix::crosspromotion {

// The level controller's `pull`: hands on to the cross-promotion object's Pull.
void Pull();

}  // namespace emblemix::crosspromotion
