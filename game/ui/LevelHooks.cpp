/*
 * Keeps one pointer to the hooks in use; it falls back to a do-nothing default, never null.
 */
#include "game/ui/LevelHooks.h"

namespace emblemix {

namespace {

LevelHooks noLevelScreen;
LevelHooks* installed = &noLevelScreen;

}  // namespace

LevelHooks& LevelHooks::Current() {
    return *installed;
}

void LevelHooks::Install(LevelHooks* hooks) {
    installed = hooks ? hooks : &noLevelScreen;
}

}  // namespace emblemix
