/*
 * Turns the network country into the three plan numbers, which stay in static fields for other
 * code to read. The country is fetched once per InitPolicy call, and a later change has no effect
 * until it runs again.
 */
#include "game/experiments/PolicyManager.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Log.h"
#include "game/experiments/Experiments.h"

namespace emblemix {

void PolicyManager::SetPolicy(int act, int box, int price) {
    activityPlanID = act;
    boxrewardPlanID = box;
    itempricePlanID = price;
    engine::Log::Infof("Act: ", act, ", box: ", box, ", price: ", price);
}

// Comparing both ranges end to end makes codes of different length unequal, so "us" does not match
// "usa".
bool PolicyManager::isCountry(std::string_view countryIso, std::string_view country) {
    return std::equal(countryIso.begin(), countryIso.end(), country.begin(), country.end(),
                      [](unsigned char a, unsigned char b) { return std::tolower(a) == std::tolower(b); });
}

// countryIso must be set first because the lambda reads it. A country outside the table, "unknown"
// included, gets plan 0 throughout.
void PolicyManager::InitPolicy() {
    countryIso = Experiments::GetISOCountryCode();
    using C = CountryIsoStr;
    constexpr std::string_view activityOnly[] = {
        C::the_United_State, C::South_Africa, C::Nigeria, C::the_United_Kingdom,
        C::Pakistan,         C::Jamaica,      C::Ghana,   C::Canada};
    auto is = [](std::string_view country) { return isCountry(countryIso, country); };
    if (is(C::India))
        SetPolicy(1, 0, 0);
    else if (is(C::Philippines))
        SetPolicy(1, 1, 0);
    else if (std::any_of(std::begin(activityOnly), std::end(activityOnly), is))
        SetPolicy(1, 0, 0);
    else
        SetPolicy(0, 0, 0);
}

}  // namespace emblemix
