#pragma once
// The player's key-value store as the game uses it: booleans kept as the integers 1 and 0,
// everything else passed straight through to engine::Prefs.
#include <string>
#include <string_view>

namespace emblemix {

class MPrefs {
public:
    static void SetBool(std::string_view key, bool value);
    // True only when the key exists and holds 1.
    static bool GetBool(std::string_view key);

    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);
    static int GetInt(std::string_view key, int def = 0);
    static float GetFloat(std::string_view key, float def = 0.0f);
    static std::string GetString(std::string_view key, std::string_view def = "");
    static void DeleteKey(std::string_view key);
    static bool HasKey(std::string_view key);

    // "Language": one of GameDataStore::languageNames. "English" when it was never stored or
    // holds another name (logged); SetLanguage refuses other names (logged).
    static void SetLanguage(std::string_view language);
    static std::string GetLanguage();
};

}  // namespace emblemix
