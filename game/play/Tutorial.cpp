// No tutorial yet: only its step key is read.
#include "game/play/Tutorial.h"

#include "game/profile/MPrefs.h"
#include "game/profile/PlayerKeyManager.h"

namespace emblemix::tutorial {

int Step() {
    return MPrefs::GetInt(PlayerKeyManager::tutorialstep, 1);
}

void CheckAfterSetUp(int /*level*/) {}

}  // namespace emblemix::tutorial
