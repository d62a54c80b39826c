/*
 * Checks the player's stored profile: its creation at a first start, the moving of old ratings to
 * keys per language, and the getters that turn stored text and numbers into usable values. The
 * tests put values into Prefs, call GameData, GameCommon, MPrefs or DateTimeConvert, and then look
 * at both the returned value and what is left in the store, because several getters also write.
 * Most level data is kept under keys that begin with the language, so the selected language
 * decides which entries a call touches. Time comes from the fixture's clock, which stands at 1
 * March 2026, 10:00.
 */
#include <climits>
#include <optional>

#include "game/profile/DateTimeConvert.h"
#include "game/profile/GameCommon.h"
#include "game/boot/GameData.h"
#include "game/profile/MPrefs.h"
#include "tests/game/boot/BootTestKit.h"

using namespace emblemix;
using engine::Prefs;

namespace {

// Adds nothing to the boot world; the name just groups these tests.
struct Profile : boottest::BootWorld {};

TEST_F(Profile, FirstStartCreatesTheProfileInEnglishForAnUnlistedDeviceLanguage) {
    // German is not offered and must fall back to English. English itself runs through the same
    // checks, so both devices have to end with the same profile.
    for (const char* device : {"German", "English"}) {
        SCOPED_TRACE(device);
        // An empty store is what makes each round a first start.
        Prefs::DeleteAll();
        engine::LogCapture log;
        auto rt2 = std::make_unique<engine::Runtime>();
        ConfigureRun();
        // The override must be in place before Ensure, which is the call that creates the profile
        // and chooses its language.
        engine::Platform::SetDeviceLanguageOverride(device);
        GameData::Ensure();
        EXPECT_EQ(Prefs::GetString("Language"), "English");
        EXPECT_EQ(Prefs::GetString("InstallLanguage"), "English");
        EXPECT_EQ(Prefs::GetString("StartVersion"), "1.0");
        EXPECT_EQ(Prefs::GetString("InstallTime"), "03/01/2026 10:00:00");
        for (const char* key : {"Total Coin", "Bonus Count"}) {
            // The fallback of -1 tells a stored 0 from an absent key; with the usual 0 the two
            // would look alike.
            EXPECT_TRUE(Prefs::HasKey(key)) << key;
            EXPECT_EQ(Prefs::GetInt(key, -1), 0) << key;
        }
        for (const char* key : {"EnglishLevel", "Sound", "Music", "Tutorial Step"})
            EXPECT_EQ(Prefs::GetInt(key), 1) << key;
        // The first-run enrolment is scheduled, not run inside the data object's wake-up.
        EXPECT_FALSE(log.Contains("OnNewPlayer"));
        rt2->StepFrames(2);
        EXPECT_TRUE(log.Contains("OnNewPlayer"));
        EXPECT_TRUE(log.Contains("InitTest"));
    }
}

TEST_F(Profile, SecondStartKeepsTheProfileAndMigratesOldRatingsAfterOneSecond) {
    Prefs::SetInt("Total Coin", 35);
    Prefs::SetString("Language", "English");
    Prefs::SetString("InstallLanguage", "English");
    Prefs::SetString("StartVersion", "0.9");
    Prefs::SetString("InstallTime", "02/01/2026 08:00:00");
    // The highest level bounds the migration: ratings 2 and 5 lie within 1..7 and are moved, while
    // 9 lies beyond and keeps its old key.
    Prefs::SetInt("EnglishLevel", 7);
    Prefs::SetInt("Sound", 0);
    Prefs::SetInt("Music", 0);
    Prefs::SetInt("Bonus Count", 2);
    Prefs::SetInt("Tutorial Step", -1);
    Prefs::SetInt("RatedLevel_2", 1);
    Prefs::SetInt("RatedLevel_5", 0);
    Prefs::SetInt("RatedLevel_9", 1);  // beyond the highest level: not the player's rating
    // The whole store is kept for comparison, so a default that was needlessly written again with
    // another value would show up.
    auto before = Prefs::ToJson();

    engine::LogCapture log;
    GameData::Ensure();
    EXPECT_EQ(Prefs::ToJson(), before);  // every default existed: nothing is rewritten
    rt->StepFrames(55);                  // 0.92 s: not yet
    EXPECT_TRUE(Prefs::HasKey("RatedLevel_2"));
    // Ten more frames make 65, about 1.08 s at 60 frames a second, which takes the run past the
    // one-second delay.
    rt->StepFrames(10);
    EXPECT_FALSE(Prefs::HasKey("RatedLevel_2"));
    EXPECT_FALSE(Prefs::HasKey("RatedLevel_5"));
    EXPECT_EQ(Prefs::GetInt("English_RatedLevel_2", -5), 1);
    // A rating of 0 is moved like any other, so the migration must go by whether the key exists
    // and not by its value. The fallback of -5 is no stored rating and would expose a missing key.
    EXPECT_EQ(Prefs::GetInt("English_RatedLevel_5", -5), 0);
    EXPECT_TRUE(Prefs::HasKey("RatedLevel_9"));
    EXPECT_FALSE(log.Contains("OnNewPlayer"));
    for (const char* key :
         {"Total Coin", "StartVersion", "InstallTime", "Sound", "Tutorial Step", "EnglishLevel"})
        EXPECT_EQ(Prefs::ToJson()[key], before[key]) << key;
}

TEST_F(Profile, SecondStartWithoutALanguageFallsBackToEnglish) {
    // A stored coin balance is what marks the profile as already existing, so this start fills in
    // missing defaults without being treated as an installation.
    Prefs::SetInt("Total Coin", 3);
    GameData::Ensure();
    EXPECT_EQ(Prefs::GetString("Language"), "English");
    EXPECT_FALSE(Prefs::HasKey("InstallLanguage"));  // only a first start writes the install data
    EXPECT_EQ(Prefs::GetInt("Bonus Count", -1), 0);
}

// Walks through the stop rule. Level 1 has just an old key and is moved; level 2 already has its
// English key, which ends the walk; level 3 is never reached and keeps its old key. An existing
// new key is thus taken as a sign that the rest was dealt with.
TEST_F(Profile, MigrationStopsAtTheFirstLevelAlreadyMigrated) {
    Prefs::SetInt("EnglishLevel", 10);
    Prefs::SetInt("RatedLevel_1", 1);
    Prefs::SetInt("English_RatedLevel_2", 0);  // migrated by an earlier run
    Prefs::SetInt("RatedLevel_3", 1);
    // This runs the migration directly, without the one-second delay of a normal start.
    GameData::test();
    EXPECT_EQ(Prefs::GetInt("English_RatedLevel_1", -5), 1);
    EXPECT_TRUE(Prefs::HasKey("RatedLevel_3"));
    EXPECT_FALSE(Prefs::HasKey("English_RatedLevel_3"));
}

// The migration runs up to the stored level as its getter clamps it: a damaged store's
// largest int (or any huge level) ends at once instead of looping for ever.
TEST_F(Profile, MigrationUpToADamagedStoredLevelEnds) {
    // With a limit of the largest int, a loop that counts while i <= limit could never end, as no
    // int is greater. The second value is an ordinary large number that would merely take very
    // long.
    for (int stored : {std::numeric_limits<int>::max(), 50'000'000}) {
        SCOPED_TRACE(stored);
        Prefs::SetInt("EnglishLevel", stored);
        Prefs::SetInt("RatedLevel_4", 1);
        GameData::test();
        EXPECT_EQ(Prefs::GetInt("English_RatedLevel_4", -5), 1);
        EXPECT_FALSE(Prefs::HasKey("RatedLevel_4"));
        // If this key stayed, the next round would find level 4 already migrated, stop there and
        // leave the old key in place.
        Prefs::DeleteKey("English_RatedLevel_4");
    }
}

// The missing balance works as a tripwire: had the second object set up the profile, Total Coin
// would be back in the store. The instance pointer must also still name the first object.
TEST_F(Profile, ASecondDataObjectIsRefusedAndChangesNothing) {
    GameData* first = GameData::Ensure();
    Prefs::DeleteKey("Total Coin");  // would look like a first start to a second InitData
    auto* go = engine::GameObject::Create("Another");
    go->AddComponent<GameData>();
    rt->StepFrames(1);
    EXPECT_EQ(GameData::instance, first);
    EXPECT_FALSE(Prefs::HasKey("Total Coin"));
}

TEST_F(Profile, PlayingLevelStartsAtTheHighestLevelOfEachLanguage) {
    Prefs::SetString("Language", "English");
    Prefs::SetInt("EnglishLevel", 12);
    // The first read finds no playing level, takes the highest level and stores it. From then on
    // the two are independent: after the playing level is set to 5, raising the highest level to
    // 13 does not move it.
    EXPECT_EQ(GameData::playingLevel(), 12);
    EXPECT_EQ(Prefs::GetInt("EnglishPlayingLevel"), 12);
    GameData::SetPlayingLevel(5);
    Prefs::SetInt("EnglishLevel", 13);
    EXPECT_EQ(GameData::playingLevel(), 5);

    // Switching language switches to another set of keys, so the English values 13 and 5 do not
    // show up here.
    Prefs::SetString("Language", "Spanish");
    Prefs::SetInt("SpanishLevel", 4);
    EXPECT_EQ(GameData::level(), 4);
    EXPECT_EQ(GameData::playingLevel(), 4);
    // The daily index also stores its starting value of 1 when it is first read.
    EXPECT_EQ(GameData::dailyIndex(), 1);
    EXPECT_TRUE(Prefs::HasKey("Spanish_DailyIndex"));
    GameData::SetDailyIndex(8);
    EXPECT_EQ(GameData::dailyIndex(), 8);
}

TEST_F(Profile, RatingsAreKeptPerLanguageAndLevel) {
    Prefs::SetString("Language", "English");
    EXPECT_FALSE(GameData::HasRated(12));
    // A rating of -1 still counts as rated, since HasRated asks whether there is an entry and not
    // whether the rating is positive. Removing a rating therefore takes DeleteRated; storing a
    // neutral number would not do.
    GameData::SetRated(12, -1);
    EXPECT_EQ(Prefs::GetInt("English_RatedLevel_12", 7), -1);
    EXPECT_TRUE(GameData::HasRated(12));
    EXPECT_EQ(GameData::GetRated(12), -1);
    Prefs::SetString("Language", "Spanish");
    EXPECT_FALSE(GameData::HasRated(12));
    Prefs::SetString("Language", "English");
    GameData::DeleteRated(12);
    EXPECT_FALSE(GameData::HasRated(12));
}

// Reading is not free of side effects: the level-rate flag and the coin balance are written to the
// store on first read, while DailyID is left absent. Code that tests HasKey has to allow for
// earlier reads.
TEST_F(Profile, FirstReadDefaults) {
    EXPECT_EQ(GameData::lang(), "English");
    EXPECT_EQ(GameData::level(), 1);
    EXPECT_TRUE(GameData::isHaslevelRate());
    EXPECT_EQ(Prefs::GetInt("HasLevelRate"), 1);
    Prefs::SetInt("HasLevelRate", 0);
    EXPECT_FALSE(GameData::isHaslevelRate());
    EXPECT_EQ(GameData::DailyID(), 0);
    EXPECT_FALSE(Prefs::HasKey("DailyID"));  // read only
    EXPECT_EQ(GameCommon::totalCoin(), 0);
    EXPECT_TRUE(Prefs::HasKey("Total Coin"));
    // Without an install time the answer is -1, which cannot be confused with 0 for an
    // installation less than a day old. Without a start version the player is not counted as new.
    EXPECT_EQ(GameData::InstallDays(), -1);
    EXPECT_FALSE(GameData::isNewPlayer());
}

TEST_F(Profile, BooleansAreTheIntegersOneAndZero) {
    EXPECT_FALSE(MPrefs::GetBool("Flag"));
    MPrefs::SetBool("Flag", true);
    EXPECT_EQ(Prefs::GetInt("Flag", 7), 1);
    EXPECT_TRUE(MPrefs::GetBool("Flag"));
    MPrefs::SetBool("Flag", false);
    EXPECT_EQ(Prefs::GetInt("Flag", 7), 0);
    // Just the integer 1 reads as true. Another non-zero number is false, and so is the text "1",
    // because the entry then holds a string and not an integer.
    Prefs::SetInt("Flag", 2);
    EXPECT_FALSE(MPrefs::GetBool("Flag"));
    Prefs::SetString("Flag", "1");
    EXPECT_FALSE(MPrefs::GetBool("Flag"));
}

// A version becomes ten times its value, rounded to a whole number: 3.4 gives 34, and 2.99 gives
// 29.9 and so 30. Spaces around it are ignored. Text that is not one plain decimal number, a
// negative or a huge value gives no number at all, which callers must handle apart from 0.
TEST_F(Profile, VersionNumbersKeepOneDecimal) {
    struct Case {
        const char* version;
        std::optional<int> number;
    };
    const Case cases[] = {{"3.3", 33},
                          {"3.4", 34},
                          {"1.0", 10},
                          {"1", 10},
                          {"10.1", 101},
                          {"2.99", 30},
                          {" 4.2 ", 42},
                          {"0.1.0", std::nullopt},
                          {"", std::nullopt},
                          {"3,4", std::nullopt},
                          {"v3.4", std::nullopt},
                          {"-1", std::nullopt},
                          {"1e30", std::nullopt}};
    engine::Log::SetQuiet(true);
    for (const auto& c : cases) EXPECT_EQ(GameData::VersionNumber(c.version), c.number) << c.version;
}

TEST_F(Profile, AnUpdateIsReportedOncePerVersion) {
    engine::Settings::Set("version", "3.3");
    // The question changes the answer: a call that returns true also stores the version, here 33,
    // so the next call returns false. Code that needs the result twice has to keep it.
    EXPECT_TRUE(GameData::IsUpdateVersion());  // never seen: stored
    EXPECT_EQ(Prefs::GetInt("AppVersion"), 33);
    EXPECT_FALSE(GameData::IsUpdateVersion());
    engine::Settings::Set("version", "3.4");
    EXPECT_TRUE(GameData::IsUpdateVersion());
    EXPECT_EQ(Prefs::GetInt("AppVersion"), 34);
    EXPECT_FALSE(GameData::IsUpdateVersion());
    // A version that is not a number never counts as an update and stores nothing.
    engine::Log::SetQuiet(true);
    engine::Settings::Set("version", "0.1.0");
    EXPECT_FALSE(GameData::IsUpdateVersion());
    EXPECT_EQ(Prefs::GetInt("AppVersion"), 34);
}

TEST_F(Profile, ANewPlayerRunsTheVersionTheyInstalled) {
    struct Case {
        const char* start;
        const char* running;
        bool isNew;
    };
    // Versions are compared as numbers, so 1.00 and 1.0 both become 10 and match. If either side
    // is not a number the player is not new, even though the other side is readable.
    const Case cases[] = {{"1.0", "1.0", true},  {"1.00", "1.0", true},  {"0.9", "1.0", false},
                          {"1.0", "1.1", false}, {"junk", "1.0", false}, {"1.0", "0.1.0", false}};
    engine::Log::SetQuiet(true);
    for (const auto& c : cases) {
        Prefs::SetString("StartVersion", c.start);
        engine::Settings::Set("version", c.running);
        EXPECT_EQ(GameData::isNewPlayer(), c.isNew) << c.start << " / " << c.running;
    }
}

TEST_F(Profile, InstallDaysCountsWholeDaysEitherWay) {
    // Now is 03/01/2026 10:00:00.
    struct Case {
        const char* stored;
        int days;
    };
    // The distance is cut down to whole days and its sign dropped. One second short of a day,
    // 02/28 10:00:01, gives 0, and two seconds earlier gives 1. The future 03/05 09:00 is 3 days
    // 23 hours away and gives 3. A date without a time counts from midnight, so 02/27/2026 is 2
    // days 10 hours ago and gives 2.
    const Case cases[] = {{"02/20/2026 10:00:00", 9}, {"02/28/2026 10:00:01", 0}, {"02/28/2026 09:59:59", 1},
                          {"03/05/2026 09:00:00", 3}, {"2026-02-27 12:00:00", 1}, {"27.02.2026 12:00:00", 1},
                          {"02/27/2026", 2},          {"2026/2/27 12:00:00", 1}};
    for (const auto& c : cases) {
        Prefs::SetString("InstallTime", c.stored);
        EXPECT_EQ(GameData::InstallDays(), c.days) << c.stored;
    }
}

TEST_F(Profile, StoredDatesAreReadInTheFixedOrderOfFormats) {
    struct Case {
        const char* text;
        engine::DateTime when;
    };
    // The separator affects the order: 03/05 with slashes is 5 March, but 05-03 with hyphens and
    // 05.03 with dots are day first. A slash date turns to day first when month first is
    // impossible, as with 13/02. A day that does not exist, such as 30 February, or text left over
    // after the time gives MinValue, not a partly read date.
    const Case cases[] = {
        {"01/02/2026 03:04:05", {2026, 1, 2, 3, 4, 5}},  // month first wins over day first
        {"13/02/2026 03:04:05", {2026, 2, 13, 3, 4, 5}},
        {"2026/3/05 10:00:00", {2026, 3, 5, 10, 0, 0}},
        {"2026/03/05 10:00:00", {2026, 3, 5, 10, 0, 0}},
        {"2026-03-05 10:00:00", {2026, 3, 5, 10, 0, 0}},
        {"05-03-2026 10:00:00", {2026, 3, 5, 10, 0, 0}},
        {"13-03-2026 10:00:00", {2026, 3, 13, 10, 0, 0}},
        {"2026.03.05 10:00:00", {2026, 3, 5, 10, 0, 0}},
        {"05.03.2026 10:00:00", {2026, 3, 5, 10, 0, 0}},
        {"03/05/2026", {2026, 3, 5}},
        {"2026-03-05", {2026, 3, 5}},
        {"25.12.2026", {2026, 12, 25}},
        {"", DateTimeConvert::MinValue()},
        {"tomorrow", DateTimeConvert::MinValue()},
        {"02/30/2026 10:00:00", DateTimeConvert::MinValue()},
        {"03/05/2026 10:00:00 extra", DateTimeConvert::MinValue()},
    };
    for (const auto& c : cases) EXPECT_EQ(DateTimeConvert::ConvertToDateTime(c.text), c.when) << c.text;
    EXPECT_EQ(DateTimeConvert::MinValue().Year(), 1);
    // The short conversion takes a date alone, so a valid date followed by a time is refused.
    EXPECT_EQ(DateTimeConvert::ConvertToShortDateTime("03/05/2026 10:00:00"), DateTimeConvert::MinValue());
}

TEST_F(Profile, CoinBalanceNeverGoesNegativeNorWraps) {
    GameCommon::AddCoin(25);
    EXPECT_EQ(GameCommon::totalCoin(), 25);
    engine::Log::SetQuiet(true);
    engine::LogCapture log;
    // 25 - 100 would be -75; the balance stops at 0 and the log says so.
    GameCommon::AddCoin(-100);
    EXPECT_EQ(GameCommon::totalCoin(), 0);
    EXPECT_TRUE(log.Contains("stored as 0"));
    // Ten more than INT_MAX - 1 does not fit in an int, so the sum has to stop at INT_MAX and not
    // wrap to a negative balance.
    GameCommon::SetCoin(INT_MAX - 1);
    GameCommon::AddCoin(10);
    EXPECT_EQ(GameCommon::totalCoin(), INT_MAX);
    Prefs::SetInt("Bonus Count", 4);
    EXPECT_EQ(GameCommon::bonus(), 4);
}

// Stored numbers come back within their range whatever the file holds, with one log line.
TEST_F(Profile, StoredNumbersOutsideTheirRangeReadAsTheFallback) {
    ASSERT_TRUE(engine::Files::WriteAtomic(
        streaming / "level.csv", "id,a,b,c,d,e\n1,a,a,SUN,SUNX,Sun\n2,b,b,SEA,SEAX,Sea\n3,c,c,SKY,SKYX,Sky\n"));
    // The valid range comes from the table, so it must be loaded before any level is read. Three
    // rows give 1..4, where 4, one past the last row, means that every level is solved.
    ASSERT_TRUE(CSVReader::GetData());
    struct Case {
        const char* name;
        int highest, playing;  // as stored
        int level, playingLevel;  // as read
    };
    // The two numbers are mended differently. A highest level goes to the nearest end of the
    // range: 0 reads as 1 and 1000 as 4. A playing level falls back to the highest level instead,
    // so 99 with a highest level of 2 reads as 2 and not as 4.
    const Case cases[] = {
        {"in range", 2, 1, 2, 1},
        {"every level solved", 4, 4, 4, 4},
        {"a playing level of 0", 3, 0, 3, 3},
        {"a playing level of -5", 3, -5, 3, 3},
        {"a playing level past the table", 2, 99, 2, 2},
        {"a highest level of 0", 0, 1, 1, 1},
        {"a highest level past the table", 1000, 1, 4, 1},
    };
    engine::Log::SetQuiet(true);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::LogCapture log;
        Prefs::SetInt("EnglishLevel", c.highest);
        Prefs::SetInt("EnglishPlayingLevel", c.playing);
        EXPECT_EQ(GameData::level(), c.level);
        EXPECT_EQ(GameData::playingLevel(), c.playingLevel);
        // The log line is required when either value had to be changed and must be absent
        // otherwise, so reading a sound profile stays silent.
        bool fixed = c.level != c.highest || c.playingLevel != c.playing;
        EXPECT_EQ(log.Contains("outside 1..4"), fixed) << log.Text();
    }
    engine::LogCapture log;
    Prefs::SetInt("Total Coin", -500);
    Prefs::SetInt("Bonus Count", -3);
    EXPECT_EQ(GameCommon::totalCoin(), 0);
    EXPECT_EQ(Prefs::GetInt("Total Coin"), 0) << "the balance is mended in the store";
    EXPECT_EQ(GameCommon::bonus(), 0);
    // The upper bound in the message is INT_MAX: a balance has no limit of its own beyond the
    // type.
    EXPECT_TRUE(log.Contains("\"Total Coin\" holds -500, outside 0..2147483647; using 0")) << log.Text();
    EXPECT_TRUE(log.Contains("\"Bonus Count\" holds -3")) << log.Text();
}

// The language names files ("save-" + language + level), so a stored name that is not
// one of the game's languages must never reach a path.
TEST_F(Profile, ALanguageOutsideTheTableReadsAsEnglish) {
    engine::Log::SetQuiet(true);
    engine::LogCapture log;
    Prefs::SetString("Language", "/../../../tmp/x");
    EXPECT_EQ(GameData::lang(), "English");
    EXPECT_TRUE(log.Contains("not one of the game's languages")) << log.Text();
    Prefs::SetInt("EnglishLevel", 3);
    // Init builds the save path from the language and level as read, not as stored. With the raw
    // name its slashes would become part of the path and the parent would no longer be the data
    // folder. The marker key shows the same values at work: English and level 3.
    SaveClass::Init();
    EXPECT_EQ(std::filesystem::path(SaveClass::savepath).parent_path(), data);
    EXPECT_EQ(SaveClass::MarkerKey(), "saveFile-English3");

    // The setter refuses an unknown name and leaves the stored entry as it was, so the protection
    // works on writing as well as on reading. A known name then replaces the bad entry.
    MPrefs::SetLanguage("../Klingon");
    EXPECT_EQ(Prefs::GetString("Language"), "/../../../tmp/x") << "refused, not stored";
    MPrefs::SetLanguage("Spanish");
    EXPECT_EQ(GameData::lang(), "Spanish");
}

TEST_F(Profile, TestAreasFollowTheNetworkCountry) {
    // With no network country set the code is "unknown", which matches none of the listed areas.
    EXPECT_EQ(GameData::GetISOCountryCode(), "unknown");
    EXPECT_FALSE(GameData::isTestArea(std::vector<std::string>{"us", "cn"}));
    engine::Platform::SetNetworkCountry("cn");
    // The comparison ignores case on the test area's side, both for a list and for a single name.
    EXPECT_TRUE(GameData::isTestArea(std::vector<std::string>{"us", "CN"}));
    EXPECT_TRUE(GameData::isTestArea(std::string("Cn")));
    engine::Platform::SetNetworkCountry("io");
    EXPECT_TRUE(GameData::isTestArea(std::string("io")));
    EXPECT_FALSE(GameData::isTestArea(std::string("us")));
    GameData::TestMode = true;  // test builds also take "io" for any single area
    EXPECT_TRUE(GameData::isTestArea(std::string("us")));
    // The "io" exception belongs to the overload for a single area; the one that takes a list
    // still needs a real match, even in test mode.
    EXPECT_FALSE(GameData::isTestArea(std::vector<std::string>{"us"}));
}

}  // namespace
