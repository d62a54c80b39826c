// The localization text files and the built-in string table.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <span>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/res/Paths.h"
#include "engine/store/Prefs.h"
#include "game/i18n/LanguageService.h"
#include "game/i18n/LocalizationKeys.h"
#include "game/i18n/multiLangConst.h"
#include "game/profile/GameDataStore.h"
#include "tests/game/support/TestWorld.h"

using namespace emblemix;
using Language::LanguageService;
namespace fs = std::filesystem;

namespace {

// Fixture for tests that write their own language files. WriteResource puts files under dir /
// "res", but they are read only once a test points engine::Paths at that folder.
// EveryShippedLanguageHasEveryKeyTheGameAsksFor doesn't do so and reads from the resources root
// already in force.
struct LocalizationFiles : emblemix::testing::TestWorld {
    // The test's own resources are in dir / "res"; the store next to them.
    const fs::path& dir = root;

    // These base members are set in the constructor because gtest calls SetUp only after the
    // fixture is built, so TestWorld::SetUp already finds the final values.
    LocalizationFiles() : TestWorld("l10n") {
        data = root;
        prefsFile = root / "prefs.db";
        streaming.clear();
    }
    // The base class sets up first; "res" is then made even when it stays empty, so a test can
    // name it as the resources root before it writes a file.
    void SetUp() override {
        TestWorld::SetUp();
        fs::create_directories(dir / "res");
    }
    // The parent folders are made first because an ofstream doesn't create them and would fail
    // without a word. The stream is a temporary, so the file is flushed and closed before the
    // method returns and can be read at once.
    void WriteResource(const std::string& relative, const std::string& text) {
        fs::path p = dir / "res" / relative;
        fs::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << text;
    }
};

}  // namespace

TEST_F(LocalizationFiles, FirstFileReadWinsADuplicateAndTheWarningNamesTheSecond) {
    WriteResource("Localization/English/a_Tutorial.json", R"({"GuideText1": "first", "GuideText2": "two"})");
    WriteResource("Localization/English/b_Extra.json", R"({"GuideText1": "second", "Other": "o"})");
    // The trailing comma and the missing brace make this invalid JSON. Its "GuideText1" must
    // neither replace "first" nor count as a loaded text.
    WriteResource("Localization/English/c_Broken.json", R"({"GuideText1": "third", )");
    engine::Paths::SetResourcesRoot(dir / "res");
    // Quiet mode must leave the capture working, since the expectations below read the messages
    // from it.
    engine::Log::SetQuiet(true);
    engine::LogCapture log;
    LanguageService::ReadJsonFiles("English");
    engine::Log::SetQuiet(false);

    // The names carry neither folder nor extension, and c_Broken is missing because a file that
    // fails to parse isn't listed. The order matters: a_Tutorial comes first, which is why its
    // "GuideText1" wins the shared lookup.
    EXPECT_EQ(LanguageService::Files, (std::vector<std::string>{"a_Tutorial", "b_Extra"}));
    EXPECT_EQ(LanguageService::GetStringByKey("GuideText1"), "first");
    EXPECT_EQ(LanguageService::GetStringByKey("Other"), "o");
    // Each file keeps its own text.
    EXPECT_EQ(LanguageService::GetFromFile("b_Extra", "GuideText1"), "second");
    EXPECT_TRUE(log.Contains("Duplicate string : b_Extra : GuideText1"));
    EXPECT_FALSE(log.Contains("Duplicate string : a_Tutorial"));
    // A damaged file is reported and skipped; the others stay usable.
    EXPECT_TRUE(log.Contains("c_Broken"));
}

TEST_F(LocalizationFiles, MissingFolderFileOrKeyFallsBackWithItsMessage) {
    // Expected misses: the misses are what this test checks.
    ExpectLogged("Localization Key Not Found");
    ExpectLogged("Localization File Not Found");
    engine::Paths::SetResourcesRoot(dir / "res");
    WriteResource("Localization/Spanish/Common.json", R"({"ComingSoon": "Pronto"})");
    struct Case {
        const char* language;
        // The lookup is a function so that it runs after the row's language is loaded; a plain
        // string here would be computed while the table is built, before any load.
        std::function<std::string()> lookup;
        const char* expected;
        const char* message;
    };
    // Without a fallback argument a miss gives an empty string, with one it gives "fb". The last
    // two rows have Spanish loaded, so there the miss is about the file name or about the key
    // inside an existing file.
    const Case cases[] = {
        {"Klingon", [] { return LanguageService::GetStringByKey("ComingSoon"); }, "",
         "Localization Files Not Found : Klingon"},
        {"Klingon", [] { return LanguageService::GetStringByKey("ComingSoon", "fb"); }, "fb",
         "Localization Key Not Found Klingon : ComingSoon "},
        {"../Spanish", [] { return LanguageService::GetStringByKey("ComingSoon"); }, "",
         "Localization Files Not Found : ../Spanish"},
        {"Spanish", [] { return LanguageService::GetStringByKey("ComingSoon"); }, "Pronto", ""},
        {"Spanish", [] { return LanguageService::GetFromFile("Nope", "ComingSoon", "fb"); }, "fb",
         "Localization File Not Found : Nope"},
        {"Spanish", [] { return LanguageService::GetFromFile("Common", "Nope", "fb"); }, "fb",
         "Localization Key Not Found : Nope"},
    };
    for (const Case& c : cases) {
        engine::Log::SetQuiet(true);
        // The capture covers both the load and the lookup, so the expected message may come from
        // either. A new one for each row keeps an earlier row's message from satisfying a later
        // check.
        engine::LogCapture log;
        LanguageService::ReadJsonFiles(c.language);
        std::string got = c.lookup();
        engine::Log::SetQuiet(false);
        EXPECT_EQ(got, c.expected) << c.language << " " << c.message;
        // An empty message marks the row that expects a hit, Spanish "ComingSoon", where there is
        // no message to look for.
        if (*c.message) {
            EXPECT_TRUE(log.Contains(c.message)) << log.Text();
        }
    }
}

// Every key the game asks for, in every shipped language: present, not empty, no
// duplicates between files, and the formats keep their "{0}".
TEST_F(LocalizationFiles, EveryShippedLanguageHasEveryKeyTheGameAsksFor) {
    namespace k = localization_keys;
    std::vector<std::string_view> keys;
    // The lists differ in length and so in type; wrapping them as spans gives them the one common
    // type that a braced list in a for loop needs.
    for (auto list : {std::span<const std::string_view>(k::kScreenTexts),
                      std::span<const std::string_view>(k::kLevelScreenTexts),
                      std::span<const std::string_view>(k::kLevelScreenStates),
                      std::span<const std::string_view>(k::kMissionTexts),
                      std::span<const std::string_view>(k::kTutorialTexts),
                      std::span<const std::string_view>(k::kMenuTexts),
                      std::span<const std::string_view>(k::kMonthNames),
                      std::span<const std::string_view>(k::kDailyTexts),
                      std::span<const std::string_view>(k::kRewardTexts),
                      std::span<const std::string_view>(k::kDailyGameTexts),
                      std::span<const std::string_view>(k::kChallengeTexts),
                      std::span<const std::string_view>(k::kSpecialTexts)})
        keys.insert(keys.end(), list.begin(), list.end());

    for (const char* language : {"English", "Spanish", "Portuguese"}) {
        engine::LogCapture log;
        LanguageService::ReadJsonFiles(language);
        EXPECT_FALSE(log.Contains("Duplicate")) << language << ": " << log.Text();
        // "Localization" is the common start of the not-found messages for files, a file or a key,
        // so this one search covers them all.
        EXPECT_FALSE(log.Contains("Localization")) << language << ": " << log.Text();
        for (std::string_view key : keys) {
            // The table is searched directly because GetStringByKey answers a missing key with an
            // empty string, which would look the same as an empty entry. The check after it must
            // be an ASSERT, as the next line reads through the iterator.
            auto it = LanguageService::Strings->find(key);
            ASSERT_NE(it, LanguageService::Strings.end()) << language << " lacks " << key;
            EXPECT_FALSE(it->second.empty()) << language << " " << key;
        }
        // Only the presence of "{0}" is checked, not its place, since word order differs between
        // languages.
        EXPECT_NE(LanguageService::GetStringByKey("SignDay").find("{0}"), std::string::npos) << language;
        for (std::string_view key : {"TicketText", "PictureTitle"})
            EXPECT_NE(LanguageService::GetStringByKey(key).find("{0}"), std::string::npos)
                << language << " " << key;
        for (std::string_view key : k::kFormats)
            EXPECT_NE(LanguageService::GetStringByKey(key).find("{0}"), std::string::npos)
                << language << " " << key;
    }
}

TEST(BuiltInStrings, EightFullLanguagesAndTwoWithTheFewKeysTheirScreensUse) {
    const auto& table = multiLangConst::LangMap();
    const auto& english = table.at("English");
    ASSERT_EQ(english.size(), 17u);
    const std::set<std::string> few = {"Level", "privacy",  "quit",     "Rate",
                                       "Get10", "Package-", "Language", "loading"};
    ASSERT_EQ(table.size(), 10u);
    // Equal sizes together with the search in the loop below prove that both sides hold the same
    // languages: ten distinct table keys, each found in a list of ten, leave no room for an extra
    // or repeated name.
    ASSERT_EQ(GameDataStore::languageNames.size(), table.size());
    for (const auto& [language, rows] : table) {
        // A set makes the comparison with the expected keys independent of the order of the rows.
        std::set<std::string> keys;
        for (const auto& [key, text] : rows) {
            keys.insert(key);
            EXPECT_FALSE(text.empty()) << language << " " << key;
        }
        EXPECT_NE(std::find(GameDataStore::languageNames.begin(), GameDataStore::languageNames.end(), language),
                  GameDataStore::languageNames.end())
            << language << " is not among the languages a player may have";
        bool partial = language == "Polish" || language == "Swedish";
        if (partial) {
            EXPECT_EQ(keys, few) << language;
        } else {
            for (const auto& [key, text] : english)
                EXPECT_TRUE(keys.count(key)) << language << " lacks " << key;
            // With each English key already found, an equal count rules out extras: 17 keys
            // present out of 17 in all means the same set.
            EXPECT_EQ(keys.size(), english.size()) << language;
        }
        // The coin offer keeps its two colour runs whatever the language.
        EXPECT_EQ(rows.at("Get10").rfind("<color=#3a3733>", 0), 0u) << language;
        EXPECT_NE(rows.at("Get10").find("</color><color=#bd2800>15</color>"), std::string::npos) << language;
    }
    EXPECT_EQ(multiLangConst::GetValue("Swedish", "quit"), "Vill du verkligen avsluta?");
    // GetValue throws both for a key that a known language lacks, as "Play" isn't among Polish's
    // eight, and for an unknown language. Find reports a missing key with a null pointer instead,
    // so its callers must check the result.
    EXPECT_THROW(multiLangConst::GetValue("Polish", "Play"), std::out_of_range);
    EXPECT_THROW(multiLangConst::GetValue("Klingon", "Level"), std::out_of_range);
    EXPECT_EQ(multiLangConst::Find("Swedish", "Skip"), nullptr);
}
