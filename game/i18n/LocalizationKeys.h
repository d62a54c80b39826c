#pragma once
// Every key the game looks up in the localization text files. Each shipped language must
// define all of them (a test checks this), so a screen never falls back to an empty text.
#include <array>
#include <string_view>

namespace emblemix::localization_keys {

// Level-complete title, level rating, level title, skip confirmation, end of content,
// daily challenge lock, mission toast, mission panel, lucky wheel.
inline constexpr std::array<std::string_view, 17> kScreenTexts = {
    "Excellent",      "Great",           "Good",       "LevelRateText",      "FeedbackText", "Level XXX",
    "ItemCheck_long", "ItemCheck_short", "ComingSoon", "UnlockAfterLevel15", "MissionDone",
    "MissionsTitle",  "MissionActivity", "MissionGo",  "MissionsButton", "WheelTitle", "WheelSpin",
};

// The level screens' own labels, keyed by their English text: the pause panel and its
// restart question, the skip confirmation, the complete panel, the coin box, the shop, the
// gift and the video button.
inline constexpr std::array<std::string_view, 31> kLevelScreenTexts = {
    "Paused",
    "Continue",
    "Menu",
    "Restart",
    "Levels",
    "Restart this level?",
    "The letters you placed or revealed will be lost.",
    "Skip level",
    "Skip",
    "Cancel",
    "Next",
    "WELL DONE!",
    "Tap to open",
    "FREE",
    "Coin Shop",
    "Your coins",
    "Watch a video",
    "Watch",
    "Videos are not available yet",
    "Coins are earned by playing",
    "Solve levels to fill the coin box, and watch videos for more.",
    "Keep playing",
    "A gift for you!",
    "Short of coins? Take this one-time gift!",
    "Free gift",
    "Free",
    "coins",
    "reveal",
    "reveals",
    "remove",
    "Claim",
};

// Texts the level screens' code fills in: the switches' states and the end of the levels.
inline constexpr std::array<std::string_view, 6> kLevelScreenStates = {
    "Sound: On", "Sound: Off", "Music: On", "Music: Off", "EndSolved", "EndSolvedOne",
};

// Texts with a "{0}" to fill in: level number, price, mission name, levels solved.
inline constexpr std::array<std::string_view, 6> kFormats = {"Level XXX",   "ItemCheck_long", "ItemCheck_short",
                                                             "MissionDone", "EndSolved",      "EndSolvedOne"};

// The nine missions' English texts: their identity and their localization key.
inline constexpr std::array<std::string_view, 9> kMissionTexts = {
    "Solve 3 levels",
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

// The menus: start screen, settings, rating, quit, themes.
inline constexpr std::array<std::string_view, 25> kMenuTexts = {"MenuPlay", "MenuLevels", "Tagline", "QuitTitle", "QuitText", "Yes", "No", "SettingsTitle", "Sound", "Music", "LanguageBtn", "Contact", "Privacy", "ThemeBtn", "OK", "RateTitle", "RateText", "RateBtn", "ThemeTitle", "ThemeName0", "ThemeName1", "ThemeNewTitle", "ThemeOffer0", "ThemeOffer1", "ThemeTry"};

inline constexpr std::array<std::string_view, 12> kMonthNames = {
    "JANUARY", "FEBRUARY", "MARCH",     "APRIL",   "MAY",      "JUNE",
    "JULY",    "AUGUST",   "SEPTEMBER", "OCTOBER", "NOVEMBER", "DECEMBER",
};

// The daily sign-in panel ("SignDay" has a "{0}": the day's number) and the trivia.
inline constexpr std::array<std::string_view, 10> kDailyTexts = {
    "DailyRewardTitle", "SignSubtitle", "SignDay",        "SignToday",      "SignCollect",
    "SignHint",         "TriviaTitle",  "TriviaTimeUp",   "TriviaWellDone", "TriviaTryAgain"};

// The reward panels: the welcome gift, the picture-mode ticket and picture mode, the daily
// wheel ("TicketText" and "PictureTitle" have a "{0}").
inline constexpr std::array<std::string_view, 13> kRewardTexts = {
    "WelcomeTitle", "WelcomeText", "WelcomeClaim",  "TicketTitle", "TicketText",      "TicketVideo",      "TicketGo",
    "PictureButton", "PictureTitle", "PictureDone", "PictureHome", "DailyWheelTitle", "DailyWheelCollect"};

// The daily word game (its other texts are the trivia's).
inline constexpr std::array<std::string_view, 2> kDailyGameTexts = {"DailyGameTitle", "DailyGameHint"};

// The daily challenge panel: its play buttons, its rule and the weekday initials.
inline constexpr std::array<std::string_view, 12> kChallengeTexts = {
    "ChallengeQuiz", "ChallengeFree", "ChallengeReplay", "ChallengeWordGame", "ChallengeRule", "WeekdaySun",
    "WeekdayMon",    "WeekdayTue",    "WeekdayWed",      "WeekdayThu",        "WeekdayFri",    "WeekdaySat"};

// A special level's intro banner.
inline constexpr std::array<std::string_view, 1> kSpecialTexts = {"SpecialTitle"};

}  // namespace emblemix::localization_keys
