/*
 * Reads and writes the player's profile: levels, ratings, the install date and the app version.
 * Most progress keys begin with the current language, so each language has its own progress and a
 * change of language switches all of it at once. Level numbers are checked against HighestLevel on
 * every read, and bad ones are reported through LogStoredOutOfRange. Several getters store a
 * default when their key is missing, so reading can also write.
 */
#include "engine/core/RunState.h"
#include "game/profile/GameDataStore.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <map>
#include <mutex>

#include "engine/app/Settings.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "game/profile/DateTimeConvert.h"
#include "game/profile/MPrefs.h"
#include "game/profile/PlayerKeyManager.h"

namespace emblemix {

using engine::Log;

const std::vector<std::string> GameDataStore::language = {"English"};
// MPrefs accepts only these names as the language. "English" has to stay among them, since MPrefs
// falls back to it.
const std::vector<std::string> GameDataStore::languageNames = {
    "English", "German", "Spanish", "French", "Portuguese", "Italian", "Russian", "Dutch", "Polish", "Swedish"};

namespace {

// For English and level 12 the key is "English_RatedLevel_12".
std::string RatedKey(int level) {
    return GameDataStore::lang() + "_RatedLevel_" + std::to_string(level);
}

// A decimal number as the invariant culture writes it ("3.4"); blanks around it are fine,
// anything else after it is not.
std::optional<float> ParseDecimal(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    // std::from_chars does not accept a leading plus sign, so it is removed here.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    float value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text has to be used up: for "3.4.1" parsing stops at the second dot, and the
    // result is nullopt. std::from_chars also reads "inf" and "nan", which the last test rejects.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// The highest level a profile can hold: one past the last, once every level is solved.
// Before the table is read (or without one) a bound all the same, far past any table, so a
// loop up to a stored level always ends.
int HighestLevel() {
    int count = GameDataStore::levelCount ? GameDataStore::levelCount() : 0;
    // With 200 levels the highest is 201, the value of a player who has solved them all.
    return count > 0 ? count + 1 : GameDataStore::kMostLevels;
}

}  // namespace

void LogStoredOutOfRange(std::string_view key, int value, const std::string& range, int used) {
    // Getters run every frame; one line per bad value is enough.
    static constexpr engine::RunValue<std::mutex> mutex{};
    static constexpr engine::RunValue<std::map<std::string, int, std::less<>>> logged{};
    std::lock_guard lock(mutex.value());
    auto it = logged->find(key);
    // Only the last value logged for a key is remembered, so a key that goes from -1 to -2 and
    // back is logged three times.
    if (it != logged.end() && it->second == value) return;
    logged[std::string(key)] = value;
    Log::Warningf("profile: \"", key, "\" holds ", value, ", outside ", range, "; using ", used);
}

std::string GameDataStore::lang() {
    return MPrefs::GetLanguage();
}
int GameDataStore::level() {
    return level(lang());
}

int GameDataStore::level(const std::string& language) {
    std::string key = language + "Level";
    int stored = MPrefs::GetInt(key, 1);
    int highest = HighestLevel();
    if (stored >= 1 && stored <= highest) return stored;
    // The corrected level is returned but not stored, so a level above the bound counts again once
    // the table has grown to include it.
    int used = stored < 1 ? 1 : highest;
    LogStoredOutOfRange(key, stored, "1.." + std::to_string(highest), used);
    return used;
}

int GameDataStore::playingLevel() {
    std::string key = lang() + "PlayingLevel";
    // The first read fixes the playing level at the highest level reached; from then on it changes
    // only when it is stored anew.
    if (!MPrefs::HasKey(key)) MPrefs::SetInt(key, level());
    int stored = MPrefs::GetInt(key, 1);
    int highest = HighestLevel();
    if (stored >= 1 && stored <= highest) return stored;
    int used = level();
    LogStoredOutOfRange(key, stored, "1.." + std::to_string(highest), used);
    // Storing the repaired value means the next read finds a valid level and returns early.
    MPrefs::SetInt(key, used);
    return used;
}

void GameDataStore::SetPlayingLevel(int n) {
    Log::Infof("PlayingLevel ", n);
    MPrefs::SetInt(lang() + "PlayingLevel", n);
}

int GameDataStore::dailyIndex() {
    std::string key = lang() + "_DailyIndex";
    if (!MPrefs::HasKey(key)) MPrefs::SetInt(key, 1);
    return MPrefs::GetInt(key, 1);
}

void GameDataStore::SetDailyIndex(int n) {
    MPrefs::SetInt(lang() + "_DailyIndex", n);
}

bool GameDataStore::HasRated(int level) {
    return MPrefs::HasKey(RatedKey(level));
}
int GameDataStore::GetRated(int level) {
    return MPrefs::GetInt(RatedKey(level));
}
void GameDataStore::SetRated(int level, int value) {
    MPrefs::SetInt(RatedKey(level), value);
}
void GameDataStore::DeleteRated(int level) {
    MPrefs::DeleteKey(RatedKey(level));
}

int GameDataStore::InstallDays() {
    if (!MPrefs::HasKey("InstallTime")) return -1;
    std::string stored = MPrefs::GetString("InstallTime");
    engine::DateTime install = DateTimeConvert::ConvertToDateTime(stored);
    if (install == DateTimeConvert::MinValue())
        Log::Warningf("InstallTime \"", stored, "\" is not a date; counting from year 1");
    // The absolute value keeps the result at 0 or more when the clock is behind the install date,
    // so -1 can only mean a missing key. The cast drops the part day: 2.9 days give 2. An
    // unreadable date gives more than 700,000 days.
    return static_cast<int>(std::fabs(engine::Clock::Now().DaysSince(install)));
}

std::string GameDataStore::AppVersion() {
    return engine::Settings::Get("version");
}

bool GameDataStore::isNewPlayer() {
    if (!MPrefs::HasKey("StartVersion")) return false;
    auto running = ParseDecimal(AppVersion());
    auto start = ParseDecimal(MPrefs::GetString("StartVersion"));
    if (!running || !start) {
        Log::Warningf("isNewPlayer: versions \"", AppVersion(), "\" and \"",
                      MPrefs::GetString("StartVersion"), "\" are not both decimal numbers");
        return false;
    }
    // The tolerance is the smallest float above 0, so this is in effect a test for equality; "3.4"
    // and "3.40" count as the same version.
    return std::fabs(*running - *start) <= std::numeric_limits<float>::denorm_min();
}

std::optional<int> GameDataStore::VersionNumber(const std::string& version) {
    auto x = ParseDecimal(version);
    // Beyond this the number would not fit the stored int.
    if (!x || *x < 0 || *x > 1e6f) {
        Log::Errorf("the app version \"", version, "\" is not a decimal number like 3.4");
        return std::nullopt;
    }
    // The + 1 absorbs the float error of x * 100 (3.4f * 100 is 339.99998).
    return static_cast<int>(*x * 100.0f + 1.0f) / 10;
}

// Any difference counts as an update, a lower number too. Since the new number is stored here,
// VersionChanged answers false afterwards and has to be asked first. An unreadable version returns
// false and leaves the stored number alone.
bool GameDataStore::IsUpdateVersion() {
    auto v = VersionNumber(AppVersion());
    if (!v) return false;
    if (MPrefs::HasKey("AppVersion")) {
        int stored = MPrefs::GetInt("AppVersion");
        Log::Infof("AppVersion ", stored);
        if (stored == *v) {
            Log::Infof(*v);
            return false;
        }
        MPrefs::SetInt("AppVersion", *v);
        return true;
    }
    MPrefs::SetInt("AppVersion", *v);
    Log::Info("Update");
    return true;
}

bool GameDataStore::VersionChanged() {
    auto v = VersionNumber(AppVersion());
    if (!v) return false;
    return !MPrefs::HasKey("AppVersion") || MPrefs::GetInt("AppVersion") != *v;
}

bool GameDataStore::isHaslevelRate() {
    // The first read turns the switch on by storing 1; any other stored value means off.
    if (!MPrefs::HasKey("HasLevelRate")) MPrefs::SetInt("HasLevelRate", 1);
    return MPrefs::GetInt("HasLevelRate") == 1;
}

int GameDataStore::DailyID() {
    return MPrefs::GetInt("DailyID");
}

}  // namespace emblemix
