// No ads yet: no interstitial is loaded, so none is shown.
#include "game/ads/AdRules.h"

namespace emblemix::adrules {

void LevelPassInterstitial(int /*level*/) {}

void ReportInterAdLevelPass(int /*level*/) {}

}  // namespace emblemix::adrules
