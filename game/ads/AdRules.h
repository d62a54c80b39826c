#pragma once
// What the level screen asks of the ad placement rules. The ads are not built yet: this seam
// answers for them, and the ad rules replace AdRules.cpp. (Rewarded videos already go through
// their own seam, rewards/WacthAds.h.)
namespace emblemix::adrules {

// The level-pass interstitial, once per solved main level (`level` is the level controller's
// number at that moment). No interstitial is ever loaded, for now.
void LevelPassInterstitial(int level);
// The interstitial-interval experiment's report of a main level pass. Nothing, for now.
void ReportInterAdLevelPass(int level);

}  // namespace emblemix::adrules
