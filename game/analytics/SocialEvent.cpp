/*
 * Forwards ad events and one level milestone to sdk::Social, each with a single string parameter.
 * A report that goes out first passes through EnsureInit, so callers need no set-up order, and it
 * logs itself in test mode.
 */
#include "game/analytics/SocialEvent.h"

#include "engine/core/Log.h"
#include "game/profile/GameDataStore.h"
#include "game/profile/MPrefs.h"
#include "sdk/Social.h"

namespace emblemix {


namespace {
void EnsureInit() {
    // Init fills the three names together, so testing one covers them all; it runs again when the
    // SDK is ready but the names are still empty.
    if (!sdk::Social::IsInitialized() || SocialEvent::eventNameAdImpression->empty()) SocialEvent::Init();
}
}  // namespace

void SocialEvent::Init() {
    sdk::Social::Init();
    eventNameAdImpression = sdk::Social::EventNameAdImpression;
    eventNameAdClick = sdk::Social::EventNameAdClick;
    parameterNameAdType = sdk::Social::ParameterNameAdType;
}

void SocialEvent::Report_ADImpression(std::string_view adType) {
    EnsureInit();
    if (GameDataStore::TestMode) engine::Log::Infof("SocialEvent impression ", adType);
    sdk::Social::LogAppEvent(eventNameAdImpression, {{parameterNameAdType, std::string(adType)}});
}

void SocialEvent::Report_ADClick(std::string_view adType) {
    EnsureInit();
    if (GameDataStore::TestMode) engine::Log::Infof("SocialEvent click ", adType);
    sdk::Social::LogAppEvent(eventNameAdClick, {{parameterNameAdType, std::string(adType)}});
}

void SocialEvent::Report_AchievedLevel(int level) {
    if (level != 6 || MPrefs::GetBool("HasReportAchievedLevel")) return;
    EnsureInit();
    if (GameDataStore::TestMode) engine::Log::Infof("SocialEvent achieved level ", level);
    sdk::Social::LogAppEvent(sdk::Social::EventNameAchievedLevel,
                             {{std::string(sdk::Social::ParameterNameLevel), std::to_string(level)}});
    // Stored only after the event is handed over: a run that ends in between reports the level
    // again instead of losing it.
    MPrefs::SetBool("HasReportAchievedLevel", true);
}

}  // namespace emblemix
