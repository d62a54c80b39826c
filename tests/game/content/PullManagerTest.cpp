// The level pull against a local content server: applying a level, versions, dropped
// languages, an app update, a server that fails in every way, and hostile names.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <set>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/profile/MPrefs.h"
#include "tests/game/content/PullTestKit.h"

using namespace pulltest;
using Fault = TestHttpServer::Fault;
using emblemix::MPrefs;

namespace {

using LevelPull = PullWorld;

size_t Occurrences(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) n++;
    return n;
}

TEST_F(LevelPull, AnItemEditsItsWordFileElementAndStoresItsPicture) {
    rm::ModifyItem item = Item(2, 7, 1, {"English"});
    Publish({item});
    PullManager* pull = RunPull();

    // Package 2, level 7 is main level (2 - 1) * 50 + 7 = 57, the word file's element 57.
    EXPECT_EQ(Word(57), "DOG");
    EXPECT_EQ(Word(57, "Left"), "left-English");
    EXPECT_EQ(Word(57, "Right"), "right-English");
    EXPECT_EQ(Word(57, "ID"), "2-7_English_v1");
    EXPECT_EQ(Word(57, "Key"), "DOGQZ");  // the old answer's letters at its head, replaced
    EXPECT_EQ(Word(124), "W124");
    EXPECT_EQ(Word(126), "W126");
    EXPECT_EQ(Stored("2-7_English.webp"), Picture(Shade(item, 0)));
    EXPECT_TRUE(fs::is_empty(data / "PullCache"));  // applied, so the download went

    rm::ModifyConfig local = LocalConfig();
    EXPECT_EQ(local.appVersion, 34);
    EXPECT_EQ(local.ModifyList, std::vector<rm::ModifyItem>{item});
    // Everything applied: one pass, one request at a time.
    EXPECT_TRUE(pull->isAllModified);
    EXPECT_EQ(pull->configPasses, 1);
    EXPECT_EQ(server.CountRequests(ServerPath("ServerConfig")), 1u);
    EXPECT_EQ(mostInFlight, 1u);
    // The document the pull keeps is the server's, with a byte-order mark.
    auto cache = engine::Files::ReadAll(data / "ServerConfig");
    ASSERT_TRUE(cache);
    EXPECT_TRUE(cache->starts_with("\xEF\xBB\xBF{"));
}

TEST_F(LevelPull, AnEqualVersionIsSkippedAndARaisedOneAppliedAgain) {
    Publish({Item(2, 7, 1, {"English"}, "DOG")});
    RunPull();
    ASSERT_EQ(Word(57), "DOG");

    // The same version on the next start: nothing is fetched but the configuration.
    RestartRun();
    server.ClearRequests();
    RunPull();
    EXPECT_EQ(server.Requests(), std::vector<std::string>{ServerPath("ServerConfig")});

    // Raised on the server: fetched and applied again, the picture overwritten.
    rm::ModifyItem raised = Item(2, 7, 2, {"English"}, "COW");
    Publish({raised});
    RestartRun();
    PullManager* pull = RunPull();
    EXPECT_EQ(Word(57), "COW");
    EXPECT_EQ(Stored("2-7_English.webp"), Picture(Shade(raised, 0)));
    EXPECT_EQ(LocalConfig().ModifyList, std::vector<rm::ModifyItem>{raised});
    EXPECT_TRUE(pull->isAllModified);
}

TEST_F(LevelPull, ALanguageTheNewVersionDropsLosesItsPicture) {
    Publish({Item(1, 3, 1, {"English", "Spanish"})});
    RunPull();
    ASSERT_TRUE(Stored("1-3_English.webp"));
    ASSERT_TRUE(Stored("1-3_Spanish.webp"));

    Publish({Item(1, 3, 2, {"English"})});
    RestartRun();
    RunPull();
    EXPECT_TRUE(Stored("1-3_English.webp"));
    EXPECT_FALSE(fs::exists(data / "ModifyAssets" / "1-3_Spanish.webp"));
}

TEST_F(LevelPull, AnAppUpdateEmptiesThePicturesAndStartsTheConfigurationAfresh) {
    // One level applied, one half downloaded (its Spanish picture is missing).
    rm::ModifyItem half = Item(1, 3, 1, {"English", "Spanish"});
    Publish({Item(2, 7, 1, {"English"}), half});
    server.Remove(ServerPath("1-3_Spanish_v1.webp"));
    RunPull();
    ASSERT_EQ(Word(57), "DOG");
    ASSERT_TRUE(Stored("2-7_English.webp"));
    ASSERT_TRUE(fs::exists(data / "PullCache" / "1-3_English_v1.webp"));

    version = "3.5";
    Publish({});
    RestartRun();
    PullManager* pull = RunPull();
    EXPECT_TRUE(fs::is_directory(data / "ModifyAssets"));
    EXPECT_TRUE(fs::is_empty(data / "ModifyAssets"));
    EXPECT_TRUE(fs::is_empty(data / "PullCache"));
    rm::ModifyConfig local = LocalConfig();
    EXPECT_EQ(local.appVersion, 35);
    EXPECT_TRUE(local.ModifyList.empty());
    EXPECT_EQ(Word(57), "CAT");  // the built-in word file, copied again
    // Nothing applied yet, so the pull goes on for all its passes.
    EXPECT_EQ(pull->configPasses, 5);
}

// A start killed after the word files' copy was due but before it was in place: the version is
// stored only with the copy, and a word file missing later is copied again, with what was
// applied to it. Either way the next pull's corrections reach the word file.
TEST_F(LevelPull, AWordFileCopyCutShortIsTakenAgainWithItsCorrections) {
    rm::ModifyItem first = Item(2, 7, 1, {"English"}, "DOG");
    Publish({first});
    // The state a kill left on earlier versions of the game: the version stored, no copy.
    MPrefs::SetInt("AppVersion", 34);
    RunPull();
    EXPECT_EQ(Word(57), "DOG");
    EXPECT_EQ(LocalConfig().ModifyList, std::vector<rm::ModifyItem>{first});

    // The copy lost once the level was applied: taken again, with the level applied to it.
    fs::remove(data / "WordFile" / "English.xml");
    RestartRun();
    RunPull();
    EXPECT_EQ(Word(57), "DOG");
    EXPECT_EQ(Word(58), "W58");

    // A copy that cannot be written leaves the version unstored, so the next start copies.
    version = "3.5";
    Publish({});
    fs::remove_all(data / "WordFile");
    std::ofstream(data / "WordFile") << "in the way";
    RestartRun();
    engine::Log::SetQuiet(true);
    RunPull();
    engine::Log::SetQuiet(false);
    EXPECT_EQ(MPrefs::GetInt("AppVersion"), 34);
    fs::remove(data / "WordFile");
    RestartRun();
    RunPull();
    EXPECT_EQ(MPrefs::GetInt("AppVersion"), 35);
    EXPECT_EQ(Word(57), "CAT");
}

// A server that fails in any way leaves what was applied, and the configuration cached by the
// last pass, as they were; the pull gives up after five passes, and frames go on throughout.
TEST_F(LevelPull, AFailingServerLeavesTheCachedContentAndStopsAfterFivePasses) {
    // Level 2-7 applied; 3-1 pending, its picture missing on the server.
    rm::ModifyItem applied = Item(2, 7, 1, {"English"});
    rm::ModifyItem pending = Item(3, 1, 1, {"English"}, "EMU");
    Publish({applied, pending});
    server.Remove(ServerPath(pending.WordItem.GetData("English")->textureID + ".webp"));
    PullManager* first = RunPull();
    ASSERT_EQ(first->configPasses, 5);
    ASSERT_EQ(Word(57), "DOG");
    const auto picture = Stored("2-7_English.webp");
    const auto wordFile = engine::Files::ReadAll(data / "WordFile" / "English.xml");
    const auto cache = engine::Files::ReadAll(data / "ServerConfig");
    const auto local = engine::Files::ReadAll(data / "ModifyConfig");
    ASSERT_TRUE(picture && wordFile && cache && local);

    struct Case {
        const char* name;
        Fault fault;
    };
    const Case cases[] = {
        {"500", Fault::Error500},
        {"truncated", Fault::Truncated},
        {"times out", Fault::Slow},
        {"never answers", Fault::Silent},
    };
    server.SetSlowSeconds(20);
    patient = false;
    configSeconds = pictureSeconds = "0.2";
    engine::Log::SetQuiet(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server.SetFault(c.fault, "/pull/");
        server.ClearRequests();
        RestartRun();
        float before = engine::Time::time();
        engine::LogCapture log;
        PullManager* pull = RunPull();
        // Counted on the game's side: the server may never see a request the game gave up on.
        EXPECT_EQ(pull->configPasses, 5);
        EXPECT_EQ(Occurrences(log.Text(), "configuration not fetched"), 5u);
        // From the cache, the pending level is tried in every pass and never applied.
        EXPECT_EQ(Occurrences(log.Text(), "Assets load failed :<p-l> 3-1"), 5u);
        EXPECT_EQ(mostInFlight, 1u);
        EXPECT_GT(engine::Time::time() - before, 4 * PullManager::kPassInterval);
        EXPECT_EQ(Stored("2-7_English.webp"), picture);
        EXPECT_EQ(engine::Files::ReadAll(data / "WordFile" / "English.xml"), wordFile);
        EXPECT_EQ(engine::Files::ReadAll(data / "ServerConfig"), cache);
        EXPECT_EQ(engine::Files::ReadAll(data / "ModifyConfig"), local);
        server.ReleaseHeld();
    }
}

// The time limits count real time: frames racing ahead of it (as headless runs go) never make
// a server that answers within the limit look silent.
TEST_F(LevelPull, TimeLimitsCountRealTimeNotFrameTime) {
    Publish({Item(2, 7, 1, {"English"})});
    server.SetSlowSeconds(0.4);
    server.SetFault(Fault::Slow, "/pull/");
    configSeconds = pictureSeconds = "5";
    patient = false;
    RestartRun();
    float before = engine::Time::time();
    PullManager* pull = RunPull();
    // Well past both limits in frame time, while the answers took 0.4 s each.
    EXPECT_GT(engine::Time::time() - before, 10.0f);
    EXPECT_EQ(pull->configPasses, 1);
    EXPECT_TRUE(pull->isAllModified);
    EXPECT_EQ(Word(57), "DOG");
}

TEST_F(LevelPull, NamesFromTheServerNeverReachOutsideTheirFolders) {
    const char* hostile[] = {"../../x", "../x", "..",   "a/b",        "/x",       "x\\y",
                             ".x",      "",     "a\nb", "%2e%2e%2fx", "x..y/../z"};
    std::vector<rm::ModifyItem> items;
    int level = 1;
    for (const char* id : hostile) {
        rm::ModifyItem item = Item(1, level++, 1, {"English"});
        item.WordItem.GetData("English")->textureID = id;
        items.push_back(item);
    }
    rm::ModifyItem badLanguage = Item(1, level++, 1, {"English"});
    badLanguage.ModifyLang = {"../../x"};
    items.push_back(badLanguage);
    rm::ModifyItem outOfRange = Item(-3, 7, 1, {"English"});
    items.push_back(outOfRange);
    rm::ModifyItem good = Item(1, 40, 1, {"English"});
    items.push_back(good);
    Publish(items, false);
    server.Put(ServerPath(good.WordItem.GetData("English")->textureID + ".webp"), Picture(9));
    // Were the names followed, these are what they would reach.
    server.Put("/pull/x.webp", Picture(1));
    server.Put("/x.webp", Picture(1));

    engine::Log::SetQuiet(true);
    engine::LogCapture log;
    RunPull();
    EXPECT_TRUE(log.Contains("level 1-1 skipped: the picture name \"../../x\"")) << log.Text();

    // Only the good level's picture was asked for, and only its files were written.
    std::set<std::string> asked;
    for (const std::string& path : server.Requests())
        if (!path.ends_with("ServerConfig")) asked.insert(path);
    EXPECT_EQ(asked, std::set<std::string>{ServerPath("1-40_English_v1.webp")});
    std::set<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(root))
        if (entry.is_regular_file()) files.insert(fs::relative(entry.path(), root).string());
    std::set<std::string> expected = {"data/ModifyAssets/1-40_English.webp", "data/ModifyConfig",
                                      "data/ServerConfig", "data/WordFile/English.xml",
                                      "streaming/English.xml"};
    for (const std::string& f : files) {
        if (!f.starts_with("data/prefs.db") && !f.starts_with("data/.lock")) {
            EXPECT_TRUE(expected.count(f)) << f;
        }
    }
    EXPECT_TRUE(files.count("data/ModifyAssets/1-40_English.webp"));
    EXPECT_EQ(LocalConfig().ModifyList, std::vector<rm::ModifyItem>{good});
}

// A picture is applied only when it is a picture and within the size limit; otherwise the
// level stays pending and nothing of it is stored.
TEST_F(LevelPull, APictureThatDoesNotDecodeOrIsTooLargeIsNotApplied) {
    struct Case {
        const char* name;
        std::string bytes;
    };
    std::string big = Picture(1);
    big += std::string(5000, '\0');  // a picture with junk after it, past the limit below
    const Case cases[] = {
        {"not a picture", "GIF89a and some more bytes"},
        {"half a picture", Picture(2).substr(0, Picture(2).size() / 2)},
        {"too large", big},
    };
    engine::Log::SetQuiet(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(data / "ModifyAssets");
        fs::remove(data / "ModifyConfig");
        fs::remove(data / "ServerConfig");
        rm::ModifyItem item = Item(2, 7, 1, {"English"});
        Publish({item}, false);
        server.Put(ServerPath("2-7_English_v1.webp"), c.bytes);
        RestartRun();
        engine::Settings::Set(emblemix::pull_settings::kPictureMaxBytes, "4000");
        PullManager* pull = RunPull();
        EXPECT_FALSE(fs::exists(data / "ModifyAssets" / "2-7_English.webp"));
        EXPECT_TRUE(LocalConfig().ModifyList.empty());
        EXPECT_EQ(pull->configPasses, 5);
    }
}

// The game's default: no server. The word files are copied and the local configuration
// made, one pass reads the cache, and nothing is asked of anyone.
TEST_F(LevelPull, WithoutAServerNothingIsFetched) {
    url.clear();
    Publish({Item(2, 7, 1, {"English"})});
    RestartRun();
    PullManager* pull = RunPull();
    EXPECT_TRUE(server.Requests().empty());
    EXPECT_EQ(pull->configPasses, 1);
    EXPECT_EQ(Word(57), "CAT");
    EXPECT_EQ(LocalConfig().appVersion, 34);
}

TEST(ResourceModifyDocuments, RoundTripWithAMarkAndDefaultsForMissingKeys) {
    rm::ModifyConfig config;
    config.appVersion = 34;
    rm::ModifyItem item;
    item.Package = 2;
    item.Level = 7;
    item.version = 3;
    item.ModifyLang = {"English", "Swedish"};
    item.WordItem.SetData("ÄLG", "l", "r", "2-7_Swedish_v3", "Swedish");
    config.ModifyList = {item};
    std::string doc = rm::ToDocument(config);
    EXPECT_TRUE(doc.starts_with("\xEF\xBB\xBF{\n"));
    EXPECT_LT(doc.find("\"ModifyList\""), doc.find("\"appVersion\""));
    std::string error;
    EXPECT_EQ(rm::ParseConfig(doc, error), config) << error;
    EXPECT_EQ(rm::ParseConfig(doc.substr(3), error), config) << "without the mark";

    struct Case {
        const char* text;
        bool ok;
        int appVersion;
        size_t items;
        std::vector<std::string> langs;  // of the first item
        int level;
    };
    const Case cases[] = {
        {"{}", true, 0, 0, {}, 0},
        {R"({"appVersion": 34})", true, 34, 0, {}, 0},
        {R"({"ModifyList": [{}]})", true, 0, 1, {"English"}, 0},  // every default
        {R"({"ModifyList": [{"Level": 4, "ModifyLang": null}], "appVersion": 1})",
         true,
         1,
         1,
         {"English"},
         4},
        {R"({"ModifyList": [{"ModifyLang": []}]})", true, 0, 1, {}, 0},
        {R"({"ModifyList": [{"Level": "4"}]})", false, 0, 0, {}, 0},
        {R"({"ModifyList": {}})", false, 0, 0, {}, 0},
        {R"({"ModifyList": [{"WordItem": {"English": {"word": 5}}}]})", false, 0, 0, {}, 0},
        {"[1, 2]", false, 0, 0, {}, 0},
        {"{\"appVersion\": 3", false, 0, 0, {}, 0},
        {"", false, 0, 0, {}, 0},
        // Whole numbers only, and only those an int holds: never truncated or wrapped.
        {R"({"appVersion": 34.0})", true, 34, 0, {}, 0},
        {R"({"appVersion": 1e50})", false, 0, 0, {}, 0},
        {R"({"appVersion": -1e50})", false, 0, 0, {}, 0},
        {R"({"appVersion": 2147483648})", false, 0, 0, {}, 0},
        {R"({"appVersion": 18446744073709551615})", false, 0, 0, {}, 0},
        {R"({"appVersion": true})", false, 0, 0, {}, 0},
        {R"({"ModifyList": [{"Level": 2.9}]})", false, 0, 0, {}, 0},
        {R"({"ModifyList": [{"Package": 1e20}]})", false, 0, 0, {}, 0},
        {R"({"ModifyList": [{"version": -2147483648}]})", true, 0, 1, {"English"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        error.clear();
        auto got = rm::ParseConfig(c.text, error);
        ASSERT_EQ(got.has_value(), c.ok) << error;
        if (!got) {
            EXPECT_FALSE(error.empty());
            continue;
        }
        EXPECT_EQ(got->appVersion, c.appVersion);
        ASSERT_EQ(got->ModifyList.size(), c.items);
        if (c.items) {
            EXPECT_EQ(got->ModifyList[0].ModifyLang, c.langs);
            EXPECT_EQ(got->ModifyList[0].Level, c.level);
        }
    }
}

// What the picture pass refuses before fetching anything. The documents' reader already
// refuses text that is not UTF-8, so these items are built directly.
TEST(LevelPullItems, UnsafeItemsAreNamedWithTheirFault) {
    struct Case {
        const char* name;
        std::function<void(rm::ModifyItem&)> spoil;
        const char* says;  // nullptr: safe
    };
    auto english = [](rm::ModifyItem& i) -> rm::LevelData& { return *i.WordItem.GetData("English"); };
    const Case cases[] = {
        {"plain", [](rm::ModifyItem&) {}, nullptr},
        {"accented", [&](rm::ModifyItem& i) { english(i).word = "LE\xC3\x93N"; }, nullptr},
        {"word not UTF-8", [&](rm::ModifyItem& i) { english(i).word = "LE\xC3N"; }, "not UTF-8"},
        {"left not UTF-8", [&](rm::ModifyItem& i) { english(i).left = "\xFF"; }, "not UTF-8"},
        {"right not UTF-8", [&](rm::ModifyItem& i) { english(i).right = "a\xC0\xAF"; }, "not UTF-8"},
        {"picture name", [&](rm::ModifyItem& i) { english(i).textureID = "../x"; }, "not a plain file name"},
        {"language", [](rm::ModifyItem& i) { i.ModifyLang = {"Klingon"}; }, "not a language"},
        {"package 0", [](rm::ModifyItem& i) { i.Package = 0; }, "names no level"},
        {"level 51", [](rm::ModifyItem& i) { i.Level = 51; }, "names no level"},
        {"level 0", [](rm::ModifyItem& i) { i.Level = 0; }, "names no level"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rm::ModifyItem item;
        item.Package = 2;
        item.Level = 7;
        item.WordItem.SetData("LION", "", "", "2-7_English_v1", "English");
        c.spoil(item);
        std::string why = PullManager::Unsafe(item);
        if (!c.says) {
            EXPECT_EQ(why, "");
        } else {
            EXPECT_NE(why.find(c.says), std::string::npos) << why;
        }
    }
}

TEST(ResourceModifyDocuments, RecordsByLanguageAndEntriesByLevel) {
    rm::WordItem words;
    EXPECT_TRUE(words.GetData("English"));
    EXPECT_FALSE(words.GetData("english"));  // exact names only
    EXPECT_FALSE(words.GetData("Russian"));
    words.SetData("W", "L", "R", "id", "Dutch");
    EXPECT_EQ(words.GetData("Dutch")->textureID, "id");

    rm::ModifyConfig config;
    rm::ModifyItem a, b, c;
    a.Package = 1, a.Level = 2, a.version = 1;
    b.Package = 2, b.Level = 1, b.version = 1;
    c = a;
    c.version = 2;
    config.Replace(a.Package, a.Level, a);
    config.Replace(b.Package, b.Level, b);
    EXPECT_TRUE(config.isContain(1, 2));
    EXPECT_FALSE(config.isContain(2, 2));
    config.Replace(c.Package, c.Level, c);  // the newer goes to the end, once
    ASSERT_EQ(config.ModifyList.size(), 2u);
    EXPECT_EQ(config.ModifyList[1], c);
    EXPECT_EQ(config.GetModifyItemFromLocal(a)->version, 2);
}

TEST(ResourceModifyDocuments, SafeNames) {
    for (const char* name : {"2-7_English_v1", "pic.webp", "a", "A_b-9.c"})
        EXPECT_TRUE(rm::IsSafeName(name)) << name;
    for (const char* name :
         {"", ".", "..", "../x", "a/b", "a\\b", ".hidden", "a..b", "a b", "a\nb", "é", "a:b"})
        EXPECT_FALSE(rm::IsSafeName(name)) << name;
    EXPECT_TRUE(rm::IsSafeName(std::string(100, 'a')));
    EXPECT_FALSE(rm::IsSafeName(std::string(101, 'a')));
}

}  // namespace
