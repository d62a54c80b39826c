/*
 * Reads a language's JSON files into two tables, one grouped by file and one merged, and answers
 * lookups from them. Localized and Format first reload when the stored language differs from the
 * loaded one, while GetStringByKey and GetFromFile search the tables as they stand. ReadJsonFiles
 * resets the tables and the language name together, then lets AddJsonText fill them file by file.
 */
#include "engine/core/RunState.h"
#include "game/i18n/LanguageService.h"

#include <algorithm>
#include <cctype>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/res/Resources.h"
#include "engine/res/TextAsset.h"
#include "game/profile/MPrefs.h"

namespace emblemix::Language {

using engine::Log;


namespace {

constexpr engine::RunValue<std::string> loadedLanguage{};

// Language names come from the store; they name a folder, so nothing but letters,
// digits and '_' may reach the path.
bool IsLanguageName(const std::string& name) {
    // The empty name needs its own test, because all_of is true for an empty range. Taking
    // unsigned char keeps isalnum defined for bytes above 127.
    return !name.empty() &&
           std::all_of(name.begin(), name.end(), [](unsigned char c) { return std::isalnum(c) || c == '_'; });
}

}  // namespace

void LanguageService::ReadJsonFiles() {
    ReadJsonFiles(MPrefs::GetLanguage());
}

void LanguageService::ReadJsonFiles(const std::string& language) {
    Files->clear();
    StringsByFile->clear();
    Strings->clear();
    // Set before the checks below, so after a failed read the tables are empty and still carry the
    // name of the language that was asked for.
    loadedLanguage = language;
    if (!IsLanguageName(language)) {
        Log::Errorf("Localization Files Not Found : ", language);
        return;
    }
    auto assets = engine::Resources::LoadAll<engine::TextAsset>("Localization/" + language);
    if (assets.empty()) {
        Log::Errorf("Localization Files Not Found : ", language);
        return;
    }
    for (const auto& asset : assets) AddJsonText(asset->name(), asset->text());
}

bool LanguageService::AddJsonText(const std::string& file, std::string_view text) {
    // With exceptions turned off, malformed text gives a discarded value. That is not an object,
    // so it leaves through the same exit as an array or a number.
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (!doc.is_object()) {
        Log::Errorf("Localization file is not a JSON object : ", loadedLanguage, "/", file);
        return false;
    }
    // Adding the same file name again keeps one entry in Files and extends the existing group.
    if (std::find(Files->begin(), Files->end(), file) == Files->end()) Files->push_back(file);
    auto& group = StringsByFile[file];
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        if (!it->is_string()) {
            Log::Warningf("Localization value is not a text : ", file, " : ", it.key());
            continue;
        }
        const std::string& value = it->get_ref<const std::string&>();
        group.emplace(it.key(), value);
        // emplace leaves a present key alone. If two files both define "Next", the merged table
        // keeps the first text, while each file's group keeps its own.
        if (!Strings->emplace(it.key(), value).second) Log::Warningf("Duplicate string : ", file, " : ", it.key());
    }
    return true;
}

const std::string& LanguageService::LoadedLanguage() {
    return loadedLanguage;
}

std::string LanguageService::GetStringByKey(std::string_view key, std::string_view fallback) {
    if (auto it = Strings->find(key); it != Strings->end()) return it->second;
    Log::Warningf("Localization Key Not Found ", loadedLanguage, " : ", key, " ");
    return std::string(fallback);
}

std::string LanguageService::Localized(std::string_view key, std::string_view fallback) {
    std::string language = MPrefs::GetLanguage();
    // The second test covers a matching name with nothing behind it, as after a failed read, and
    // tries the files again.
    if (LoadedLanguage() != language || Strings->empty()) ReadJsonFiles(language);
    return GetStringByKey(key, fallback);
}

std::string LanguageService::Format(std::string_view key, std::string_view fallback, std::string_view value) {
    std::string text = Localized(key, fallback);
    // Only the first mark is replaced: "Level {0}" with "7" gives "Level 7", and so does a plain
    // "Level", through the appended space.
    auto at = text.find("{0}");
    if (at == std::string::npos) return text + " " + std::string(value);
    return text.replace(at, 3, value);
}

std::string LanguageService::GetFromFile(std::string_view groupId, std::string_view key,
                                         std::string_view fallback) {
    auto file = StringsByFile->find(groupId);
    if (file == StringsByFile->end()) {
        Log::Warningf("Localization File Not Found : ", groupId);
        return std::string(fallback);
    }
    if (auto it = file->second.find(key); it != file->second.end()) return it->second;
    Log::Warningf("Localization Key Not Found : ", key);
    return std::string(fallback);
}

}  // namespace emblemix::Language
