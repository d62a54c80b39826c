/*
 * Passes typed reads and writes on to engine::Prefs, and guards the one value that needs checking,
 * the player's language. A name is checked against GameDataStore::languageNames both when it is
 * stored and when it is read, so a bad name already in the store does not get through either.
 */
#include "engine/core/RunState.h"
#include "game/profile/MPrefs.h"

#include <algorithm>
#include <mutex>

#include "engine/core/Log.h"
#include "engine/core/Utf8.h"
#include "engine/store/Prefs.h"
#include "game/profile/GameDataStore.h"
#include "game/profile/PlayerKeyManager.h"

namespace emblemix {

using engine::Prefs;

void MPrefs::SetBool(std::string_view key, bool value) {
    Prefs::SetInt(key, value ? 1 : 0);
}
bool MPrefs::GetBool(std::string_view key) {
    // Only a stored 1 is true; a missing key or any other number reads as false.
    return Prefs::HasKey(key) && Prefs::GetInt(key, 0) == 1;
}

void MPrefs::SetInt(std::string_view key, int value) {
    Prefs::SetInt(key, value);
}
void MPrefs::SetFloat(std::string_view key, float value) {
    Prefs::SetFloat(key, value);
}
void MPrefs::SetString(std::string_view key, std::string_view value) {
    Prefs::SetString(key, value);
}
int MPrefs::GetInt(std::string_view key, int def) {
    return Prefs::GetInt(key, def);
}
float MPrefs::GetFloat(std::string_view key, float def) {
    return Prefs::GetFloat(key, def);
}
std::string MPrefs::GetString(std::string_view key, std::string_view def) {
    return Prefs::GetString(key, def);
}
void MPrefs::DeleteKey(std::string_view key) {
    Prefs::DeleteKey(key);
}
bool MPrefs::HasKey(std::string_view key) {
    return Prefs::HasKey(key);
}

namespace {
// The language names file paths (saves, resources), so only the table's names may reach them.
bool KnownLanguage(std::string_view name) {
    const auto& table = GameDataStore::languageNames;
    // The match is exact, so "english" is not a known language.
    return std::find(table.begin(), table.end(), name) != table.end();
}
}  // namespace

void MPrefs::SetLanguage(std::string_view language) {
    if (!KnownLanguage(language)) {
        engine::Log::Errorf("SetLanguage: \"", engine::Utf8::Escape(language), "\" is not one of the game's languages; not stored");
        // The language stored before stays in force.
        return;
    }
    Prefs::SetString(PlayerKeyManager::LANGUAGE, language);
}
std::string MPrefs::GetLanguage() {
    std::string stored = Prefs::GetString(PlayerKeyManager::LANGUAGE, "English");
    // A known name returns before the lock is taken, so ordinary reads never wait for each other
    // here.
    if (KnownLanguage(stored)) return stored;
    static constexpr engine::RunValue<std::mutex> mutex{};
    static constexpr engine::RunValue<std::string> logged{};
    std::lock_guard lock(mutex.value());
    // The warning is repeated only when the bad name changes, since this getter runs each time a
    // language key is built.
    if (logged != stored) {
        logged = stored;
        engine::Log::Warningf("profile: \"Language\" holds \"", engine::Utf8::Escape(stored),
                              "\", not one of the game's languages; using English");
    }
    // The stored name is left as it is. Until a known one is stored, progress is read and written
    // under the English keys.
    return "English";
}

}  // namespace emblemix
