// The localization JSON files: one file read into the tables, then looked up the way the
// screens do.
#include <nlohmann/json.hpp>

#include "game/i18n/LanguageService.h"
#include "tests/fuzz/FuzzSupport.h"

using emblemix::Language::LanguageService;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    emblemix::fuzz::Run();
    LanguageService::Files->clear();
    LanguageService::StringsByFile->clear();
    LanguageService::Strings->clear();
    std::string_view text = emblemix::fuzz::Text(data, size);
    if (!LanguageService::AddJsonText("LevelScreen", text)) return 0;
    for (const auto& [key, value] : *LanguageService::Strings) {
        emblemix::fuzz::Check(LanguageService::GetStringByKey(key) == value, "a text is not found by its key");
        emblemix::fuzz::Check(LanguageService::GetFromFile("LevelScreen", key) == value,
                              "a text is not found in its file");
    }
    return 0;
}
