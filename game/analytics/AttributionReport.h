#pragma once
// Level-count milestones for the attribution service.
#include <optional>
#include <string>

namespace emblemix {

class AttributionReport {
public:
    // Called with the number of every solved main level; only the milestones
    // (1, 2, 4, 7, ... 500) send their token.
    static void ReportWinCount(int count);
    // The token of a milestone from the settings; nullopt for other counts and for a
    // token that is not 6 lower-case letters or digits (logged).
    static std::optional<std::string> TokenFor(int count);
};

}  // namespace emblemix
