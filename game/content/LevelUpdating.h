#pragma once
// What the level screen asks of the new-level tracking. Not built yet: this seam answers for
// it, and the tracker replaces LevelUpdating.cpp.
namespace emblemix::levelupdating {

// The level has been seen, so its "new" mark goes. Logs "RemoveLevel " + level for now.
void RemoveLevel(int level);

}  // namespace emblemix::levelupdating
