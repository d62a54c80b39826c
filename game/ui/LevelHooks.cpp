#include "game/ui/LevelHooks.h"

#include "game/play/GameControl.h"
#include "game/play/ValueParent.h"

namespace emblemix::levelhooks {

bool AnswerComplete() {
    return ValueParent::single && ValueParent::single->iscompleted;
}

bool GuideShowing() {
    return GameControl::single && GameControl::single->others_isGuide;
}

// The daily game comes with its own screen; until then its clock is never up.
bool DailyTimeUp() {
    return false;
}

bool HasLevelController() {
    return GameControl::single != nullptr;
}

void SetLevelEscape(bool on) {
    if (GameControl::single) GameControl::single->escape = on;
}

void SetLevelPause(bool on) {
    if (GameControl::single) GameControl::single->SetPause(on);
}

// The start screen gets its own coin panel later; only the level controller answers now.
void ShowCoinPanel() {
    if (GameControl::single) GameControl::single->ShowCoinPanel();
}

}  // namespace emblemix::levelhooks
