#pragma once
// The things the content is made of: one per emoji of the picture groups (animals, food,
// places, activities, objects, flags...), with their CLDR names and keywords in each
// language and their Twemoji picture.
#include <array>
#include <filesystem>
#include <string>
#include <vector>

namespace contentgen {

enum Lang { kEnglish = 0, kSpanish = 1, kPortuguese = 2, kLangCount = 3 };
inline constexpr std::array<const char*, kLangCount> kLocaleDirs{"en", "es", "pt"};

struct Names {
    std::string label;              // e.g. "red apple", "France" (flag prefix dropped)
    std::vector<std::string> tags;  // CLDR keywords
};

struct Thing {
    std::string hexcode;   // "1F34E"
    std::string group;     // "food-drink"
    std::string subgroup;  // "food-fruit"
    int order = 0;         // emojibase order
    double version = 0;    // emoji version that added it
    std::array<Names, kLangCount> names;
    std::filesystem::path svg;      // the picture shown while playing
    std::filesystem::path fullSvg;  // a second view (the whole animal for "cat face"), or empty
    std::string slug;               // file name stem: "red-apple"
    bool IsFlag() const { return group == "flags"; }
    bool IsCountry() const { return subgroup == "country-flag" || subgroup == "subdivision-flag"; }
};

// Reads emojibase-data and @twemoji/svg from `nodeModules`. Throws std::runtime_error
// with a clear message when the sources are missing or not what we expect.
std::vector<Thing> LoadCatalog(const std::filesystem::path& nodeModules);

}  // namespace contentgen
