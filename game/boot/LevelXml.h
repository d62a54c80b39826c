#pragma once
// The enciphered XML level documents ("Level/English", "DailyChallenge",
// "PictureRiddles/test", ...): a root element with one child per level, "Level-1",
// "Level-2", ...; the level count is the number of the root's children.
#include <pugixml.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace emblemix {

class LevelXml {
public:
    // The biggest document we ship is well under a megabyte.
    static constexpr size_t kMaxBytes = size_t{32} << 20;

    // Loads the resource, deciphers and parses it. False, with a log line naming the
    // resource, when it is missing, oversized, does not decipher or is not XML.
    static bool Load(std::string_view resourcePath, pugi::xml_document& doc);
    // Parses deciphered text (also what Load does after deciphering).
    static bool Parse(std::string_view text, std::string_view name, pugi::xml_document& doc);

    // Element children of the root; 0 for an empty document.
    static int LevelCount(const pugi::xml_document& doc);
    // The root's child "Level-" + n (n counted from 1); empty when there is none.
    static pugi::xml_node Level(const pugi::xml_document& doc, int n);
    // Every level at once, in one pass over the root's children: entry n - 1 is the
    // first child "Level-" + n, for n = 1..LevelCount; empty for a missing one.
    // (Looking each one up by name made a long document quadratic to read.)
    static std::vector<pugi::xml_node> Levels(const pugi::xml_document& doc);
    // The text of `level`'s child element `name`; empty when it is absent.
    static std::string ChildText(pugi::xml_node level, const char* name);
};

}  // namespace emblemix
