// No new-level tracking yet: the call is only logged.
#include "game/content/LevelUpdating.h"

#include "engine/core/Log.h"

namespace emblemix::levelupdating {

void RemoveLevel(int level) {
    engine::Log::Infof("RemoveLevel ", level);
}

}  // namespace emblemix::levelupdating
