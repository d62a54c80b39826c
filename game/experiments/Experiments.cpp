/*
 * Decides which first-run experiments are started and answers whether the network country is in a
 * given area. The country code is normalised first, and both area checks compare against that
 * form.
 */
#include "game/experiments/Experiments.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/platform/Platform.h"
#include "game/profile/GameDataStore.h"
#include "game/experiments/ExperimentCatalogue.h"

namespace emblemix {

namespace {

std::string Lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

// "unknown" stands for no country at all, so it never counts as an area.
bool CountryIs(const std::string& code, std::string_view area) {
    return code != "unknown" && code == Lower(area);
}

}  // namespace

// Values 40 to 69 are the 30 that admit a player to the bonus experiment; cn and io get in
// whatever the draw. The two ad experiments start regardless of it.
void Experiments::InitTest() {
    int r = engine::Random::Range(0, 100);
    engine::Log::Infof("InitTest ", r);
    if ((r >= 40 && r <= 69) || isTestArea(std::vector<std::string>{"cn"}) || isTestArea(std::string("io")))
        OneTimeBonusTest::InitTest();
    ActivityAdTest::InitTest();
    DailyChallengeAdTest::InitTest();
}

bool Experiments::isTestArea(const std::vector<std::string>& areas) {
    std::string code = GetISOCountryCode();
    return std::any_of(areas.begin(), areas.end(), [&](const std::string& a) { return CountryIs(code, a); });
}

bool Experiments::isTestArea(const std::string& area) {
    std::string code = GetISOCountryCode();
    return CountryIs(code, area) || (GameDataStore::TestMode && code == "io");
}

// Whitespace goes before the empty test, so a blank code also becomes "unknown", and " US " gives
// "us". CountryIs lowers only the area and relies on this result being lower case.
std::string Experiments::GetISOCountryCode() {
    std::string code = Lower(engine::Platform::NetworkCountry());
    code.erase(std::remove_if(code.begin(), code.end(), [](unsigned char c) { return std::isspace(c); }),
               code.end());
    return code.empty() ? "unknown" : code;
}

}  // namespace emblemix
