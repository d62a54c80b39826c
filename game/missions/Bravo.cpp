/*
 * Turns a solve time into a title number, both limits inclusive: 40 s gives 0, 40.5 s gives 1.
 */
#include "game/missions/Bravo.h"

#include "game/missions/Missions.h"

namespace emblemix::Bravo {

int TitleFor(float usedTime) {
    if (usedTime <= kExcellentSeconds) return 0;
    if (usedTime <= kGreatSeconds) return 1;
    return 2;
}

int Shown(float usedTime) {
    int title = TitleFor(usedTime);
    if (title == 0) missions::TriggerMission("Excellent");
    return title;
}

}  // namespace emblemix::Bravo
