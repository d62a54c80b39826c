#pragma once
// The data object's storage: the profile accessors, class-wide, reading the key-value
// store directly so they work before (and without) the data object. Every game folder may
// read them; the data object itself (boot/GameData) adds start-up and the level records.
#include "engine/core/RunState.h"
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace emblemix {

class GameDataStore {
public:
    // The test-build switch many screens read; on with --test-mode.
    static constexpr engine::RunValue<bool> TestMode{false};
    // Languages the game ships levels for.
    static const std::vector<std::string> language;
    // Every language a player may have: the languages of the interface text table
    // (multiLangConst). "Language" holds one of these; they name files and folders.
    static const std::vector<std::string> languageNames;

    // The number of main levels: the level table's reader installs this (the table lives
    // a layer up). Null, or 0 before the table is read, bounds the levels at kMostLevels.
    static constexpr engine::RunValue<int (*)()> levelCount{nullptr};
    static constexpr int kMostLevels = 100000;

    // Stored numbers are checked when read; a value outside its range is logged (once
    // per key and value) and this fallback is used instead:
    //   level         below 1 -> 1; past the level count + 1 (every level solved) -> count + 1
    //                 (kMostLevels while there is no table)
    //   playingLevel  outside 1..count + 1 -> the highest level, which is stored
    static std::string lang();
    static int level();
    // The same for another language's key (language + "Level").
    static int level(const std::string& language);
    static int playingLevel();
    static void SetPlayingLevel(int n);
    static int dailyIndex();
    static void SetDailyIndex(int n);

    static bool HasRated(int level);
    static int GetRated(int level);
    static void SetRated(int level, int value);
    static void DeleteRated(int level);

    // Whole days between "InstallTime" and now, either way round; -1 without the key.
    static int InstallDays();
    // True when the running version equals "StartVersion"; false without it.
    static bool isNewPlayer();
    // The app version as the number kept in "AppVersion": 3.4 -> 34. nullopt (logged)
    // when the version is not a decimal number.
    static std::optional<int> VersionNumber(const std::string& version);
    // True once per new app version (and on the first call ever); stores the number.
    static bool IsUpdateVersion();
    // Whether IsUpdateVersion would answer true, without storing anything.
    static bool VersionChanged();
    // The running app version string (the "version" setting).
    static std::string AppVersion();

    static bool isHaslevelRate();
    static int DailyID();
};

// The log line of a stored number outside its range, once per key and value.
void LogStoredOutOfRange(std::string_view key, int value, const std::string& range, int used);

}  // namespace emblemix
