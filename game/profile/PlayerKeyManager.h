/*
 * Holds the exact strings under which values sit in the profile store. Changing a string cuts
 * players off from what they have already stored under it.
 */
#pragma once
// Names of the profile keys that several screens share (sign-in, missions, settings).
#include <string_view>

namespace emblemix {

struct PlayerKeyManager {
    static constexpr std::string_view sound = "Sound";
    static constexpr std::string_view music = "Music";
    static constexpr std::string_view coin = "Total Coin";
    static constexpr std::string_view date = "Date";
    static constexpr std::string_view signdays = "Sign Days";
    // GameDataStore does not use this constant: it builds keys such as "EnglishLevel" from its own
    // literal.
    static constexpr std::string_view LEVEL = "Level";
    static constexpr std::string_view LANGUAGE = "Language";
    static constexpr std::string_view collectionCount = "CollectionCount";
    static constexpr std::string_view tutorialstep = "Tutorial Step";
    static constexpr std::string_view BONUS_COUNT = "Bonus Count";
    static constexpr std::string_view missionday = "Mission Day";
};

}  // namespace emblemix
