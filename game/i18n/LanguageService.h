#pragma once
// The localization text files: every JSON file under "Localization/<language>/" among the
// built-in resources holds key -> text members; the file name is its group id.
#include "engine/core/RunState.h"
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace emblemix::Language {

class LanguageService {
public:
    // Group ids in the order they were read (the resource system's: by name).
    static constexpr engine::RunValue<std::vector<std::string>> Files{};
    static constexpr engine::RunValue<std::map<std::string, std::map<std::string, std::string, std::less<>>, std::less<>>> StringsByFile{};
    // Over all files; where files share a key, the first file read wins.
    static constexpr engine::RunValue<std::map<std::string, std::string, std::less<>>> Strings{};

    // (Re)loads the files of the stored language ("Language").
    static void ReadJsonFiles();
    static void ReadJsonFiles(const std::string& language);
    // Adds one file's texts (group id `file`) to the tables; false, with a log line, when the
    // text is not a JSON object. Members that are not texts are logged and passed over.
    static bool AddJsonText(const std::string& file, std::string_view text);
    // The language the tables were last read for.
    static const std::string& LoadedLanguage();

    // The text of `key` over all files, or `fallback` (logged).
    static std::string GetStringByKey(std::string_view key, std::string_view fallback = "");
    // GetStringByKey in the stored language, read first when another one is loaded.
    static std::string Localized(std::string_view key, std::string_view fallback);
    // Localized, with `value` in place of its "{0}" (after the text when it has none).
    static std::string Format(std::string_view key, std::string_view fallback, std::string_view value);
    // The text of `key` in one file, or `fallback` (logged).
    static std::string GetFromFile(std::string_view groupId, std::string_view key,
                                   std::string_view fallback = "");
};

}  // namespace emblemix::Language
