#pragma once
// The social-network app-events service: ad impressions, ad clicks and one level
// milestone, into the "social.jsonl" sink. Event and parameter names are the SDK's own
// constants, as a published SDK defines them.
#include <string_view>

#include "sdk/EventSink.h"

namespace sdk {

class Social {
public:
    static constexpr std::string_view EventNameAdImpression = "ad_impression";
    static constexpr std::string_view EventNameAdClick = "ad_click";
    static constexpr std::string_view EventNameAchievedLevel = "level_achieved";
    static constexpr std::string_view ParameterNameAdType = "ad_type";
    static constexpr std::string_view ParameterNameLevel = "level";

    static void Init();
    static bool IsInitialized();
    static void LogAppEvent(std::string_view name, const EventParams& params);

    static EventSink& Sink();
};

}  // namespace sdk
