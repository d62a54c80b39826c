/*
 * Answers the level-hook questions from the answer slots and the game controller while this
 * behaviour lives, with false when either is absent.
 */
#include "game/dailygame/DailyGameHooks.h"

#include "engine/core/Singleton.h"
#include "game/dailygame/DailyGame.h"
#include "game/play/LevelScreenHooks.h"
#include "game/play/ValueParent.h"

namespace emblemix {

void DailyGameHooks::Awake() {
    LevelHooks::Install(this);
}

void DailyGameHooks::OnDestroy() {
    // Hooks another screen has already installed stay in place.
    if (LevelHooks::Installed() == this) InstallLevelScreenHooks();
}

bool DailyGameHooks::AnswerComplete() const {
    return engine::Optional(ValueParent::single) && ValueParent::single->iscompleted;
}

bool DailyGameHooks::DailyTimeUp() const {
    return engine::Optional(DailyGameCtrl::single) && DailyGameCtrl::single->RoundOver();
}

}  // namespace emblemix
