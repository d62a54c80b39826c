#pragma once
// What the level screen asks of the ad placement rules (AdManager.h). Rewarded videos go
// through their own seam, rewards/WacthAds.h, which the ad rules answer.
namespace emblemix::adrules {

// The level-pass interstitial, once per solved main level (`level` is the level controller's
// number at that moment): none up to highest level 6, the first of a run at once, later ones
// 30 s after the last.
void LevelPassInterstitial(int level);
// The interstitial-interval experiment's report of a main level pass (the experiment is off).
void ReportInterAdLevelPass(int level);

}  // namespace emblemix::adrules
