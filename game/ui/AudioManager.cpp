/*
 * Defines the sound manager's static pointer, which starts out null.
 */
#include "game/ui/AudioManager.h"

namespace emblemix {
AudioManager* AudioManager::single = nullptr;
}  // namespace emblemix
