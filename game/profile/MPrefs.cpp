#include "game/profile/MPrefs.h"

#include "engine/store/Prefs.h"
#include "game/profile/PlayerKeyManager.h"

namespace emblemix {

using engine::Prefs;

void MPrefs::SetBool(std::string_view key, bool value) {
    Prefs::SetInt(key, value ? 1 : 0);
}
bool MPrefs::GetBool(std::string_view key) {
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

void MPrefs::SetLanguage(std::string_view language) {
    Prefs::SetString(PlayerKeyManager::LANGUAGE, language);
}
std::string MPrefs::GetLanguage() {
    return Prefs::GetString(PlayerKeyManager::LANGUAGE, "English");
}

}  // namespace emblemix
