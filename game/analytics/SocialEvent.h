#pragma once
// Reports to the social-network app-events service: ad impressions, ad clicks and the
// level-6 milestone (once per installation, "HasReportAchievedLevel").
#include "engine/core/RunState.h"
#include <string>
#include <string_view>

namespace emblemix {

class SocialEvent {
public:
    // Initialises the service and reads its event and parameter names. The reports call
    // it themselves when needed.
    static void Init();

    static void Report_ADImpression(std::string_view adType);  // "rewarded" or "interstitial"
    static void Report_ADClick(std::string_view adType);
    static void Report_AchievedLevel(int level);

    static constexpr engine::RunValue<std::string> eventNameAdImpression{}, eventNameAdClick{}, parameterNameAdType{};
};

}  // namespace emblemix
