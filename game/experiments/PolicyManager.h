#pragma once
// Region plans: three small numbers derived from the network country that change a few
// prices and rewards. All plans stay 0 until InitPolicy runs (at start-up, next to the
// first-run enrolment).
#include "engine/core/RunState.h"
#include <string>
#include <string_view>

namespace emblemix {

// Named network country codes.
struct CountryIsoStr {
    static constexpr std::string_view India = "in";
    static constexpr std::string_view Philippines = "ph";
    static constexpr std::string_view the_United_State = "us";
    static constexpr std::string_view South_Africa = "za";
    static constexpr std::string_view Nigeria = "ng";
    static constexpr std::string_view the_United_Kingdom = "gb";
    static constexpr std::string_view Pakistan = "pk";
    static constexpr std::string_view Jamaica = "jm";
    static constexpr std::string_view Ghana = "gh";
    static constexpr std::string_view Canada = "ca";
    static constexpr std::string_view China = "cn";
    static constexpr std::string_view defaultIso = "io";
};

class PolicyManager {
public:
    // The network country the plans were derived from.
    static constexpr engine::RunValue<std::string> countryIso{};
    static constexpr engine::RunValue<int> activityPlanID{0};   // read by no feature
    static constexpr engine::RunValue<int> boxrewardPlanID{0};  // level-complete box
    static constexpr engine::RunValue<int> itempricePlanID{0};  // boost prices and coin box without a cost group

    static void SetPolicy(int act, int box, int price);
    static bool isCountry(std::string_view countryIso, std::string_view country);
    // Reads the network country and sets the plans from the country table.
    static void InitPolicy();
};

}  // namespace emblemix
