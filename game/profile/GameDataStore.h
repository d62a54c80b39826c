#pragma once
// The data object's storage: the profile accessors, class-wide, reading the key-value
// store directly so they work before (and without) the data object. Every game folder may
// read them; the data object itself (boot/GameData) adds start-up and the level records.
#include <optional>
#include <string>
#include <vector>

namespace emblemix {

class GameDataStore {
public:
    // The test-build switch many screens read; on with --test-mode.
    static bool TestMode;
    // Languages the game ships levels for.
    static const std::vector<std::string> language;

    static std::string lang();
    static int level();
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
    // The running app version string (the "version" setting).
    static std::string AppVersion();

    static bool isHaslevelRate();
    static int DailyID();
};

}  // namespace emblemix
