#pragma once
// The first-run enrolment and the network-country checks the experiments (and the region
// plans) use. The data object forwards its InitTest, isTestArea and GetISOCountryCode here.
#include <string>
#include <vector>

namespace emblemix {

class Experiments {
public:
    // First-run enrolment, run once from the data object's new-player step: the one-time
    // bonus experiment for a 30 % share of players (always in cn and io), then the two ad
    // experiments.
    static void InitTest();

    // The network country equals one of `areas`, ignoring case.
    static bool isTestArea(const std::vector<std::string>& areas);
    // The network country equals `area` ignoring case, or test mode is on and it is "io".
    static bool isTestArea(const std::string& area);
    // Two lower-case letters, or "unknown" when the platform knows no network country.
    static std::string GetISOCountryCode();
};

}  // namespace emblemix
