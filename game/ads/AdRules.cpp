// The level screen's questions to the ad rules, answered by the ad manager of the run.
#include "game/ads/AdRules.h"

#include "engine/core/Log.h"
#include "game/ads/AdManager.h"

namespace emblemix::adrules {

void LevelPassInterstitial(int level) {
    if (!AdManager::instance) {
        engine::Log::Info("# Show FullAds # (no ad manager)");
        return;
    }
    AdManager::instance->ShowLevelPassInterAd(level);
}

// The interval experiment is off: the interval is the fixed 30 s, and nothing is reported.
void ReportInterAdLevelPass(int /*level*/) {}

}  // namespace emblemix::adrules
