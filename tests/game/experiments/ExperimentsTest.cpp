/*
 * Checks who is put into an experiment, what a stored group number turns into (a name, a price, a
 * file, a theme) and which events are reported. The tests steer the static experiment functions
 * through global state: the preferences, the network country, the random generator, test mode and
 * the policy plans. The fixture's sink collects reports in `sent`, which the tests compare as a
 * whole, so an extra event fails them as surely as a missing one. Tables that enrol players wipe
 * the preferences and write the new player again for each row, then set the seed right before a
 * call whose draw matters.
 */
#include <set>

#include "engine/core/Log.h"
#include "game/analytics/AnalyticsInit.h"
#include "game/analytics/FlurryMsg.h"
#include "game/experiments/ExperimentCatalogue.h"
#include "game/experiments/Experiments.h"
#include "tests/game/experiments/ExperimentFixture.h"

using namespace emblemix;
using emblemix::testing::ExperimentFixture;
using emblemix::testing::SentEvent;
using engine::Prefs;

namespace {

using FirstRunEnrolment = ExperimentFixture;
using GroupLookup = ExperimentFixture;
using CostPlans = ExperimentFixture;
using ExperimentReports = ExperimentFixture;
using ThemeMigration = ExperimentFixture;
using NetworkCountry = ExperimentFixture;
using StoredExperiments = ExperimentFixture;

struct FirstRunCase {
    const char* country;  // "" = the platform knows none
    int draw;             // the share draw of 0..99
    bool bonusEnrolled;
};

// The share takes 30 draws of 100, and the rows at 39/40 and 69/70 pin both its edges. In cn and
// io the draw does not matter: cn gets in with 0 and io with 70. "CN" shows that the country is
// compared without regard to case.
TEST_F(FirstRunEnrolment, TheBonusShareIsDraws40To69OrCountryCnOrIo) {
    const FirstRunCase cases[] = {
        {"de", 39, false}, {"de", 40, true}, {"de", 69, true}, {"de", 70, false}, {"", 55, true},
        {"", 10, false},   {"cn", 0, true},  {"CN", 99, true}, {"io", 70, true},  {"ph", 5, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.country << " draw " << c.draw);
        // Also removes the start version written by SetUp, so NewPlayer has to run again; without
        // it the player would not count as new and nothing would be enrolled.
        Prefs::DeleteAll();
        NewPlayer("English");
        sent.clear();
        engine::Platform::SetNetworkCountry(c.country);
        // Must stay directly before InitTest: the share is the first number InitTest draws, and a
        // draw in between would use up the chosen value.
        SeedForFirstDraw(100, c.draw);

        Experiments::InitTest();

        EXPECT_EQ(Prefs::HasKey("OneTimeBonusTest"), c.bonusEnrolled);
        EXPECT_EQ(OneTimeBonusTest::HasTest(), c.bonusEnrolled);
        // The two ad experiments are enrolled every time and stay silent.
        EXPECT_TRUE(Prefs::HasKey("ActivityAdTest"));
        EXPECT_TRUE(Prefs::HasKey("ChallengeADSTest"));
        EXPECT_FALSE(ActivityAdTest::HasTest());
        EXPECT_FALSE(DailyChallengeAdTest::HasTest());
        if (c.bonusEnrolled) {
            // The group comes from a draw of its own, which the seed search does not fix, so only
            // its range 0 to 2 can be checked.
            EXPECT_GE(OneTimeBonusTest::id(), 0);
            EXPECT_LE(OneTimeBonusTest::id(), 2);
            // Exactly one event, carrying the group's name and not its number; the two ad
            // experiments enrolled in the same call add none.
            EXPECT_EQ(
                sent,
                (std::vector<SentEvent>{{"TestExtraGiftWhenNoCoins", "group", OneTimeBonusTest::GetType()}}));
        } else {
            EXPECT_TRUE(sent.empty());
        }
    }
}

TEST_F(FirstRunEnrolment, TheSameSeedGivesTheSameGroups) {
    // In cn the bonus is enrolled whatever the draw, so the first number compared is a stored
    // group and not the default of a missing key.
    engine::Platform::SetNetworkCountry("cn");
    // Wipes and seeds again on each call, so the second run cannot simply find the groups stored
    // by the first.
    auto run = [&] {
        Prefs::DeleteAll();
        NewPlayer("English");
        engine::Random::InitState(77);
        Experiments::InitTest();
        return std::vector<int>{Prefs::GetInt("OneTimeBonusTest"), Prefs::GetInt("ActivityAdTest"),
                                Prefs::GetInt("ChallengeADSTest")};
    };
    EXPECT_EQ(run(), run());
}

// The start version has to match the running 3.4: lower, slightly higher and unreadable values all
// count as an update. "3.40001" keeps a loose comparison of numbers from passing.
TEST_F(FirstRunEnrolment, AnUpdatedPlayerIsNeverEnrolled) {
    const char* startVersions[] = {"3.3", "3.40001", "2.0", "not a version"};
    engine::Log::SetQuiet(true);
    for (const char* start : startVersions) {
        SCOPED_TRACE(start);
        Prefs::DeleteAll();
        Prefs::SetString("StartVersion", start);
        Prefs::SetString("Language", "English");
        engine::Platform::SetNetworkCountry("cn");  // would enrol the bonus regardless of the draw
        Experiments::InitTest();
        for (const auto* def : catalogue::kAll) EXPECT_FALSE(Prefs::HasKey(def->key)) << def->key;
    }
    engine::Log::SetQuiet(false);
    EXPECT_TRUE(sent.empty());
}

// Country cn would enrol a player without a group on every seed. A new enrolment would also report
// its group, so the empty `sent` shows that none of the 20 runs drew again, even if a draw
// happened to give 2.
TEST_F(FirstRunEnrolment, AStoredBonusGroupIsKept) {
    Prefs::SetInt("OneTimeBonusTest", 2);
    engine::Platform::SetNetworkCountry("cn");
    for (uint32_t seed = 1; seed <= 20; ++seed) {
        engine::Random::InitState(seed);
        Experiments::InitTest();
    }
    EXPECT_EQ(OneTimeBonusTest::id(), 2);
    EXPECT_TRUE(sent.empty());
}

TEST_F(GroupLookup, MissingKeysAndNumbersOutsideTheTable) {
    // No key: group 0 (SpecialLevelTest -1); the switch is off either way.
    for (const auto* def : catalogue::kAll) {
        SCOPED_TRACE(def->name);
        EXPECT_EQ(experiment::GroupOf(*def), def == &catalogue::SpecialLevel ? -1 : 0);
        EXPECT_FALSE(experiment::IsActive(*def));
    }
    // 7 lies past the end of both tables. The bonus experiment falls back to its first name, while
    // the daily ones give an empty name, for -1 as well.
    Prefs::SetInt("OneTimeBonusTest", 7);
    Prefs::SetInt("DailyRewardCoinTest", 7);
    Prefs::SetInt("DailyTextTest", -1);
    EXPECT_EQ(OneTimeBonusTest::GetType(), "Default");  // first name
    EXPECT_EQ(DailyRewardTest::GetType(), "");          // no name
    EXPECT_EQ(DailyTextTest::GetType(), "");
    // Group 1 offers the bonus and group 0 does not, although both are valid stored groups.
    Prefs::SetInt("OneTimeBonusTest", 1);
    EXPECT_EQ(OneTimeBonusTest::GetType(), "ExtraGiftWhenNoCoins");
    EXPECT_TRUE(OneTimeBonusTest::OffersBonusWhenNoCoins());
    Prefs::SetInt("OneTimeBonusTest", 0);
    EXPECT_FALSE(OneTimeBonusTest::OffersBonusWhenNoCoins());
}

// Group 1 is stored for each of them first, so the false results come from the switch and not from
// a missing key.
TEST_F(GroupLookup, SwitchedOffExperimentsIgnoreAStoredGroup) {
    const ExperimentDef* off[] = {
        &catalogue::ActivityAd, &catalogue::DailyChallengeAd, &catalogue::ChallengeBtn,
        &catalogue::InterAd,    &catalogue::DailyReward,      &catalogue::EnglishKey,
        &catalogue::ADEffect,   &catalogue::EnglishText,      &catalogue::Playbtn};
    for (const auto* def : off) Prefs::SetInt(def->key, 1);
    for (const auto* def : off) EXPECT_FALSE(experiment::IsActive(*def)) << def->name;
    EXPECT_FALSE(ChallengeBtnTest::hasTest());
    EXPECT_FALSE(EnglishKeyTest::hasKey());
}

// Two experiments sharing a key would overwrite each other's group. The insert reports false for a
// repeated key, which names the culprit, and the fixed count of 20 has to be changed along with
// the catalogue.
TEST_F(GroupLookup, KeysAreDistinctAndEveryGroupIsNamed) {
    std::set<std::string_view> keys;
    for (const auto* def : catalogue::kAll) {
        EXPECT_TRUE(keys.insert(def->key).second) << def->key;
        EXPECT_GE(def->groups.size(), 2u) << def->name;
        for (auto name : def->groups) EXPECT_FALSE(name.empty()) << def->name;
    }
    EXPECT_EQ(keys.size(), 20u);
}

// One call to an enrolment function for one player; `enrolled` says whether the key exists
// afterwards.
struct EnrolCase {
    const char* name;
    // A plain function pointer, so the table can hold static methods as well as lambdas without
    // captures.
    void (*init)();
    const char* key;
    const char* language;
    const char* installLanguage;
    const char* country;
    bool testMode;
    bool enrolled;
};

// The rows separate the two languages: Portuguese daily goes by the current language even when
// installed in English, while the UI experiment refuses a player installed in Spanish even in cn.
// The last two stay out with cn and test mode both in their favour.
TEST_F(StoredExperiments, EligibilityOfTheEnrolmentOperations) {
    // Draws 0..9 for the install-English predicates: the seed makes the first one 9, so
    // only cn (or test mode, for the special levels) lets them in.
    const EnrolCase cases[] = {
        {"daily text, English", DailyTextTest::InitTestID, "DailyTextTest", "English", "English", "", false,
         true},
        {"daily text, Spanish", DailyTextTest::InitTestID, "DailyTextTest", "Spanish", "Spanish", "", false,
         false},
        {"daily text, test mode", DailyTextTest::InitTestID, "DailyTextTest", "Spanish", "Spanish", "", true,
         true},
        {"Portuguese daily", PortugueseDailyTest::InitPortugueseDailyTest, "PortugueseDailyTestID",
         "Portuguese", "English", "", false, true},
        {"Spanish levels, English", SpanishLevelTest::InitSpanishTextTest, "SpanishTextTestID", "English",
         "English", "", false, false},
        {"UI, draw 9", UITest::InitUITest, "UIThemeTestID", "English", "English", "de", false, false},
        {"UI, cn", UITest::InitUITest, "UIThemeTestID", "English", "English", "cn", false, true},
        {"UI, installed Spanish", UITest::InitUITest, "UIThemeTestID", "English", "Spanish", "cn", false,
         false},
        {"special, test mode", SpecialLevelTest::InitID, "SpecialLevelTestID", "English", "Spanish", "", true,
         true},
        {"inter ad, never", [] { experiment::Enrol(catalogue::InterAd); }, "TestFullAdsTimePlayer", "English",
         "English", "cn", true, false},
        {"play button, no enrolment", [] { experiment::Enrol(catalogue::Playbtn); }, "PlayBtnType", "English",
         "English", "cn", true, false},
    };
    engine::Log::SetQuiet(true);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Prefs::DeleteAll();
        NewPlayer(c.language);
        // NewPlayer sets both languages to the same value, so the install language has to be
        // overwritten after it.
        Prefs::SetString("InstallLanguage", c.installLanguage);
        engine::Platform::SetNetworkCountry(c.country);
        GameData::TestMode = c.testMode;
        // 9 is the highest of the draws 0 to 9. Seeding comes last so that it is the first number
        // the enrolment function sees.
        SeedForFirstDraw(10, 9);
        c.init();
        EXPECT_EQ(Prefs::HasKey(c.key), c.enrolled);
    }
    engine::Log::SetQuiet(false);
}

// The first call proves that this player is eligible. When the key is then missing after the
// second call, the stored EnglishTestID is the only thing that can have kept it out.
TEST_F(StoredExperiments, TheRetiredEnglishKeySkipsTheKeyboardExperiment) {
    engine::Platform::SetNetworkCountry("cn");
    EnglishKeyTest::InitTypeID();
    EXPECT_TRUE(Prefs::HasKey("keyShortID"));
    Prefs::DeleteKey("keyShortID");
    Prefs::SetInt("EnglishTestID", 1);
    EnglishKeyTest::InitTypeID();
    EXPECT_FALSE(Prefs::HasKey("keyShortID"));
    EXPECT_TRUE(sent.empty());  // switched off: never reported
}

// Only group 1 adds its name to the English file; the Spanish file stays the same even while that
// group is stored.
TEST_F(StoredExperiments, EnglishTriviaFileFollowsTheGroup) {
    EXPECT_EQ(DailyTextTest::QuestionFile("English"), "DailyTrivia_English");
    Prefs::SetInt("DailyTextTest", 1);
    EXPECT_EQ(DailyTextTest::QuestionFile("English"), "DailyTrivia_English_Experimental");
    EXPECT_EQ(DailyTextTest::QuestionFile("Spanish"), "DailyTrivia_Spanish");
    Prefs::SetInt("DailyTextTest", 0);
    EXPECT_EQ(DailyTextTest::QuestionFile("English"), "DailyTrivia_English");
    Prefs::SetInt("DailyTextTest", 5);  // no name: the ordinary file, never "DailyTrivia_English_"
    EXPECT_EQ(DailyTextTest::QuestionFile("English"), "DailyTrivia_English");
}

// Prices need in or io, the character needs ph or io, and io gets both. The two price keys are
// written or left out together.
TEST_F(StoredExperiments, PriceAndCharacterExperiments) {
    engine::Log::SetQuiet(true);
    struct Case {
        const char* country;
        const char* language;
        bool price, character;
    } cases[] = {
        {"in", "English", true, false},  {"ph", "English", false, true},  {"io", "English", true, true},
        {"cn", "Spanish", false, false}, {"de", "English", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.country);
        Prefs::DeleteAll();
        NewPlayer(c.language);
        engine::Platform::SetNetworkCountry(c.country);
        PriceTest::InitPriceTest();
        PriceTest::InitPriceTest2();
        CharTest::InitCharTest();
        EXPECT_EQ(Prefs::HasKey("PriceTestID"), c.price);
        EXPECT_EQ(Prefs::HasKey("PriceTestID2"), c.price);
        EXPECT_EQ(CharTest::HasTest(), c.character);
    }
    engine::Log::SetQuiet(false);

    // Groups 1..3 from 0..2999 / 1000 + 1; the character is 1 above 32 of 0..65.
    engine::Platform::SetNetworkCountry("io");
    // The last row above left an English player, so switching the country to io is enough to make
    // both experiments eligible; a Spanish last row would leave these sets without real draws.
    std::set<int> prices, characters;
    // Unlike the one-time bonus, these two draw again over a stored group, which is why one player
    // can pass through all values. For prices, a draw of 999 gives 999 / 1000 + 1 = 1 and 2999
    // gives 3.
    for (uint32_t seed = 1; seed <= 200; ++seed) {
        engine::Random::InitState(seed);
        PriceTest::InitPriceTest();
        CharTest::InitCharTest();
        prices.insert(Prefs::GetInt("PriceTestID"));
        characters.insert(CharTest::id());
    }
    EXPECT_EQ(prices, (std::set<int>{1, 2, 3}));
    EXPECT_EQ(characters, (std::set<int>{0, 1}));
    // 32 and 33 are the two sides of the limit: draws 0 to 32 give character 0 and 33 to 65 give
    // character 1, 33 draws each.
    SeedForFirstDraw(66, 32);
    CharTest::InitCharTest();
    EXPECT_EQ(CharTest::id(), 0);
    SeedForFirstDraw(66, 33);
    CharTest::InitCharTest();
    EXPECT_EQ(CharTest::id(), 1);
    EXPECT_FLOAT_EQ(CharTest::HeadPivotX(1), 1.8f);
    EXPECT_FLOAT_EQ(CharTest::HeadPivotX(0), 1.5f);
}

// In the rows below, the coin box equals the last of the three prices.
struct PriceCase {
    int group;  // -1: no key
    int pricePlan;
    BoostPrices prices;
    int coinBox;
};

// A stored group wins over the price plan: group 2 with plan 2 costs 30, 50, 100 and not the
// plan's 50, 100, 150. The plan counts only without a key, so plan 0 gives 35 in the middle while
// stored group 0 gives 25. Unknown groups and plans fall back to 15, 25, 50, and group -3 does so
// even though plan 1 has prices.
TEST_F(CostPlans, BoostPricesAndCoinBoxByGroupOrPlan) {
    const PriceCase cases[] = {
        {-1, 0, {15, 35, 50}, 50},  {-1, 1, {30, 70, 100}, 100}, {-1, 2, {50, 100, 150}, 150},
        {-1, 3, {15, 25, 50}, 50},  {-1, -1, {15, 25, 50}, 50},  {0, 0, {15, 25, 50}, 50},
        {1, 0, {20, 35, 70}, 70},   {2, 0, {30, 50, 100}, 100},  {3, 0, {35, 60, 120}, 120},
        {2, 2, {30, 50, 100}, 100}, {4, 0, {15, 25, 50}, 50},    {-3, 1, {15, 25, 50}, 50},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "group " << c.group << " plan " << c.pricePlan);
        // Clears the group of the row before; otherwise the rows with -1, which write nothing,
        // would read it.
        Prefs::DeleteKey("CostTestID");
        if (c.group != -1) Prefs::SetInt("CostTestID", c.group);
        if (c.group == -3) Prefs::SetInt("CostTestID", -3);
        PolicyManager::SetPolicy(0, 0, c.pricePlan);
        EXPECT_EQ(CostTest::GetPrices(), c.prices);
        EXPECT_EQ(CostTest::GetCoinBoxReward(), c.coinBox);
    }
}

// Plans outside the table, here 2 and -1, give 8 and 10, a pair that neither plan 0 (15 and 10)
// nor plan 1 (8 and 5) has.
TEST_F(CostPlans, LevelCompleteBoxByBoxPlan) {
    struct Case {
        int plan, count, per;
    } cases[] = {{0, 15, 10}, {1, 8, 5}, {2, 8, 10}, {-1, 8, 10}};
    Prefs::SetInt("CostTestID", 3);  // the cost group does not touch the level-complete box
    for (const auto& c : cases) {
        PolicyManager::SetPolicy(0, c.plan, 0);
        EXPECT_EQ(CostTest::GetBoxRewardCount(), c.count) << c.plan;
        EXPECT_EQ(CostTest::GetBoxRewardPer(), c.per) << c.plan;
    }
}

TEST_F(ExperimentReports, LevelPassedIsReportedUpToLevel50) {
    for (int level : {1, 50, 51, 120}) OneTimeBonusTest::Report_LevelPass(level);
    EXPECT_TRUE(sent.empty());  // no group, no reports

    Prefs::SetInt("OneTimeBonusTest", 2);
    // Levels 1, 49 and 50 report and 51 and 120 do not, hence three events. They are identical
    // because the event carries the group's name, in both key and value, but not the level.
    for (int level : {1, 49, 50, 51, 120}) OneTimeBonusTest::Report_LevelPass(level);
    SentEvent pass{"TestExtraGiftWhenNoCoins", "LevelPassed_InvalidAfterFullAds", "InvalidAfterFullAds"};
    EXPECT_EQ(sent, (std::vector<SentEvent>{pass, pass, pass}));
}

// The ad events carry the group's name as their value, while the gift event passes on the text it
// was given. The picture mode events name the kind of start and leave the group out.
TEST_F(ExperimentReports, OneTimeBonusAndPictureModeEvents) {
    Prefs::SetInt("OneTimeBonusTest", 1);
    Prefs::SetInt("PictureModeID", 0);
    OneTimeBonusTest::Report_FullAds();
    OneTimeBonusTest::Report_VideoAds();
    OneTimeBonusTest::Report_WhichGiftSelect("WatchAD");
    PictureModeTest::Report_Coin();
    PictureModeTest::Report_AD();
    PictureModeTest::Report_Video();
    EXPECT_EQ(sent, (std::vector<SentEvent>{
                        {"TestExtraGiftWhenNoCoins", "FullAds", "ExtraGiftWhenNoCoins"},
                        {"TestExtraGiftWhenNoCoins", "VideoAds", "ExtraGiftWhenNoCoins"},
                        {"TestExtraGiftWhenNoCoins", "WhichGiftSelect", "WatchAD"},
                        {"PictureMode", "Start", "Coin"},
                        {"PictureMode", "Start", "AD"},
                        {"PictureMode", "Start", "Video"},
                    }));
}

// The group in the event key is not the stored one: Portuguese is stored as 1, yet its events say
// Group0, Group1 and Group2. The number passed in becomes the value unchanged.
TEST_F(ExperimentReports, DailyAnswersInTheExperimentsLanguageOnly) {
    Prefs::SetInt("PortugueseDailyTestID", 1);
    Prefs::SetInt("SpanishDailyTestID", 0);
    Prefs::SetString("Language", "Portuguese");
    PortugueseDailyTest::Report_Right(49);
    PortugueseDailyTest::Report_Wrong(50);
    PortugueseDailyTest::Report_Timeup(123);
    SpanishDailyTest::Report_Right(7);  // not playing in Spanish
    // The language is read at each report, so from here on Spanish events go out and the
    // Portuguese one below is dropped.
    Prefs::SetString("Language", "Spanish");
    SpanishDailyTest::Report_Timeup(100);
    PortugueseDailyTest::Report_Right(1);
    EXPECT_EQ(sent, (std::vector<SentEvent>{
                        {"Portuguese_DailyChallenge_Right", "Group0", "49"},
                        {"Portuguese_DailyChallenge_Wrong", "Group1", "50"},
                        {"Portuguese_DailyChallenge_Timeup", "Group2", "123"},
                        {"Spanish_DailyChallenge_Timeup", "Group2", "100"},
                    }));
}

// Moving writes the group over the theme and deletes the group's key. That deletion makes it
// happen once: if the key stayed, the next call would overwrite the player's later choice of 2
// with 1.
TEST_F(ThemeMigration, AStoredUIGroupBecomesTheThemeOnce) {
    Prefs::SetInt("UIThemeTestID", 1);
    Prefs::SetInt("ThemeType", 0);
    EXPECT_EQ(UITest::MoveGroupToTheme(), 1);
    EXPECT_EQ(Prefs::GetInt("ThemeType"), 1);
    EXPECT_FALSE(Prefs::HasKey("UIThemeTestID"));
    // Later reads find nothing to move; a theme chosen since stays.
    Prefs::SetInt("ThemeType", 2);
    EXPECT_EQ(UITest::MoveGroupToTheme(), std::nullopt);
    EXPECT_EQ(Prefs::GetInt("ThemeType"), 2);
}

// Codes come back in lower case, and an empty one as "unknown". Areas match in any case, so "IO"
// fits io and "pH" fits PH. Test mode changes nothing: io gives the same row with and without it,
// and de stays outside.
TEST_F(NetworkCountry, CodesAndTestAreas) {
    struct Case {
        const char* platform;
        bool testMode;
        const char* code;
        bool isIo, inCnOrPh;
    } cases[] = {
        {"PH", false, "ph", false, true},     {"cn", false, "cn", false, true},
        {"", false, "unknown", false, false}, {"io", false, "io", true, false},
        {"io", true, "io", true, false},      {"de", true, "de", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.platform);
        engine::Platform::SetNetworkCountry(c.platform);
        GameData::TestMode = c.testMode;
        EXPECT_EQ(Experiments::GetISOCountryCode(), c.code);
        EXPECT_EQ(Experiments::isTestArea(std::string("IO")), c.isIo);
        EXPECT_EQ(Experiments::isTestArea(std::vector<std::string>{"Cn", "pH"}), c.inCnOrPh);
    }
    // No country is no area, even when someone asks for "unknown" itself.
    engine::Platform::SetNetworkCountry("");
    EXPECT_FALSE(Experiments::isTestArea(std::string("unknown")));
    EXPECT_FALSE(Experiments::isTestArea(std::vector<std::string>{"unknown"}));
}

}  // namespace

namespace {

TEST_F(ExperimentReports, WithoutASinkEventsGoToTheEventReporter) {
    // An empty sink replaces the fixture's, so `sent` gets nothing and the event takes the
    // ordinary route.
    ExperimentReport::SetSink({});
    AnalyticsInit::ResetForTests();  // not ready: the event is held in report order
    // The waiting list is shared by the whole program, so it is emptied before the test, for an
    // exact count of one, and again afterwards, so the held event does not reach another test.
    FlurryMsg::waitingList->clear();
    Prefs::SetInt("OneTimeBonusTest", 1);
    OneTimeBonusTest::Report_FullAds();
    // Fatal on purpose: the next check reads the first element, which an empty list does not have.
    ASSERT_EQ(FlurryMsg::waitingList->size(), 1u);
    EXPECT_EQ(FlurryMsg::waitingList[0],
              (HeldEvent{"TestExtraGiftWhenNoCoins",
                         std::pair<std::string, std::string>{"FullAds", "ExtraGiftWhenNoCoins"}}));
    FlurryMsg::waitingList->clear();
    AnalyticsInit::ResetForTests();
}

}  // namespace
