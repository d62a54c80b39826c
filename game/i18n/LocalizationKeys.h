#pragma once
// Every key the game looks up in the localization text files. Each shipped language must
// define all of them (a test checks this), so a screen never falls back to an empty text.
#include <array>
#include <string_view>

namespace emblemix::localization_keys {

// Level-complete title, level rating, level title, skip confirmation, end of content,
// daily challenge lock, mission toast.
inline constexpr std::array<std::string_view, 11> kScreenTexts = {
    "Excellent",      "Great",           "Good",       "LevelRateText",      "FeedbackText", "Level XXX",
    "ItemCheck_long", "ItemCheck_short", "ComingSoon", "UnlockAfterLevel15", "MissionDone",
};

// Texts with a "{0}" to fill in: level number, price, mission name.
inline constexpr std::array<std::string_view, 4> kFormats = {"Level XXX", "ItemCheck_long", "ItemCheck_short",
                                                             "MissionDone"};

// The nine missions' English texts: their identity and their localization key.
inline constexpr std::array<std::string_view, 9> kMissionTexts = {
    "Solve 5 levels",
    "Use a hint once",
    "Play for 5 minutes",
    "Solve 10 levels",
    "Solve 3 levels in under 40 seconds",
    "Watch 2 videos",
    "Play for 15 minutes",
    "Solve 20 levels",
    "Solve 5 levels in under 40 seconds",
};

inline constexpr std::array<std::string_view, 6> kTutorialTexts = {"GuideText1", "GuideText2", "GuideText5",
                                                                   "GuideText6", "GuideText7", "GuideText8"};

inline constexpr std::array<std::string_view, 12> kMonthNames = {
    "JANUARY", "FEBRUARY", "MARCH",     "APRIL",   "MAY",      "JUNE",
    "JULY",    "AUGUST",   "SEPTEMBER", "OCTOBER", "NOVEMBER", "DECEMBER",
};

}  // namespace emblemix::localization_keys
