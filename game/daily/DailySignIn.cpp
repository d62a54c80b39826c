// No daily sign-in yet: a new day never begins.
#include "game/daily/DailySignIn.h"

namespace emblemix::dailysignin {

bool isDayPass() {
    return false;
}

}  // namespace emblemix::dailysignin
