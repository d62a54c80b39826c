#pragma once
// The built-in table of short interface strings per language. Eight languages carry every
// key; "Polish" and "Swedish" only the few their screens use, so lookups must expect gaps.
#include <map>
#include <string>
#include <string_view>

namespace emblemix {

class multiLangConst {
public:
    using Table = std::map<std::string, std::map<std::string, std::string, std::less<>>, std::less<>>;

    // Language name -> key -> text. Built once.
    static const Table& LangMap();
    // Throws std::out_of_range naming the language or key the table lacks.
    static const std::string& GetValue(std::string_view lang, std::string_view key);
    // The same without throwing: nullptr for a missing language or key.
    static const std::string* Find(std::string_view lang, std::string_view key);
};

}  // namespace emblemix
