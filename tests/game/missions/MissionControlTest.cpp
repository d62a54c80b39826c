/*
 * Checks a day's missions from their JSON definitions to the saved records: the draw of six,
 * progress by triggers and play time, the points paid, and the fresh start on a new game day or
 * after damage. Parsing, the day rule and the banner titles are tested as plain functions, the
 * rest with a live controller. Player sets the level before it asks for the controller, because
 * the draw depends on it. RestartRun followed by Player plays an app restart, which state survives
 * only through prefs and record files. An index in mission_list is also the number of its record
 * file.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/res/Files.h"
#include "engine/res/Resources.h"
#include "engine/res/TextAsset.h"
#include "engine/ui/Canvas.h"
#include "game/missions/Bravo.h"
#include "game/missions/MissionControl.h"
#include "game/missions/Missions.h"
#include "game/missions/TopToast.h"
#include "game/profile/MPrefs.h"
#include "tests/game/support/TestWorld.h"

using namespace emblemix;
using engine::DateTime;

namespace {

struct Missions : emblemix::testing::TestWorld {
    Missions() : TestWorld("missions") {}

    // A player past the tutorial on `level`, with the controller of this run.
    MissionControl* Player(int level) {
        MPrefs::SetInt("Tutorial Step", -1);
        MPrefs::SetInt("EnglishLevel", level);
        return MissionControl::Ensure();
    }
    Mission& At(int i) { return MissionControl::mission_list->at(i); }
    // The English text identifies a mission, as its place depends on the draw. Gives -1 when it
    // was not drawn, so check the result before handing it to At.
    int IndexOf(std::string_view english) {
        for (size_t i = 0; i < MissionControl::mission_list->size(); i++)
            if (MissionControl::mission_list[i].explain.English == english) return static_cast<int>(i);
        return -1;
    }
};

// Every built-in definition parses, and together they cover every trigger type, with tiers
// as their folders say and enough points for the activity bar whatever the draw.
TEST_F(Missions, EveryDefinitionParsesAndADayCanFillTheBar) {
    std::set<std::string> types;
    // Rewards by tier and number, gathered while parsing so that the sums below need no second
    // load.
    std::map<std::pair<int, int>, int> rewardOf;
    for (int tier = 1; tier <= 3; tier++) {
        // Definitions are numbered from 1 while kTierSizes counts from 0, hence tier - 1.
        for (int n = 1; n <= MissionControl::kTierSizes[tier - 1]; n++) {
            std::string path = MissionControl::DefinitionPath(tier, n);
            auto asset = engine::Resources::Load<engine::TextAsset>(path);
            // Fatal, like the check of m below, because both are dereferenced right after.
            ASSERT_TRUE(asset) << path;
            std::string error;
            auto m = Mission::FromJson(asset->text(), &error);
            ASSERT_TRUE(m) << path << ": " << error;
            EXPECT_EQ(m->level, tier) << path;
            EXPECT_GT(m->target_progress, 0) << path;
            EXPECT_FALSE(m->isComplete || m->isDone || m->now_progress != 0) << path;
            // The default text begins with HOW_TO, so finding it at position 0 means the
            // definition brought no English text of its own.
            EXPECT_NE(m->explain.English.rfind("HOW_TO", 0), 0u) << path << " has no text";
            types.insert(m->type);
            rewardOf[{tier, n}] = m->reward;
        }
    }
    EXPECT_EQ(types, (std::set<std::string>{"LevelPass", "Excellent", "Boost", "WatchAds", "TimeSpan"}));
    // A day holds all three missions of tier one, a pair from tier two and one of tier three. Four
    // pairs times two singles make eight possible days, and each must reach the full bar when all
    // is collected.
    for (int k = 1; k <= 4; k++)
        for (int m = 1; m <= 2; m++) {
            auto pair = MissionControl::TierTwoPair(k);
            int sum = rewardOf[{1, 1}] + rewardOf[{1, 2}] + rewardOf[{1, 3}] + rewardOf[{2, pair[0]}] +
                      rewardOf[{2, pair[1]}] + rewardOf[{3, m}];
            EXPECT_GE(sum, MissionControl::max_Activity) << "k " << k << " m " << m;
        }
}

TEST(MissionRecord, RoundTripsAndKeepsDefaultsForMissingKeys) {
    Mission m;
    m.explain.English = "Solve 3 levels";
    m.type = "Excellent";
    m.level = 2;
    m.now_progress = 2;
    m.isComplete = true;
    std::string json = m.ToJson();
    // The record starts with the UTF-8 byte order mark, directly followed by the brace. FromJson
    // has to accept that mark, as the round trip below shows.
    EXPECT_EQ(json.rfind("\xEF\xBB\xBF{", 0), 0u);
    // The keys in the record's order.
    EXPECT_LT(json.find("\"mission_name\""), json.find("\"explain\""));
    EXPECT_LT(json.find("\"now_progress\""), json.find("\"isDone\""));
    auto back = Mission::FromJson(json);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->explain.English, "Solve 3 levels");
    EXPECT_EQ(back->type, "Excellent");
    EXPECT_EQ(back->now_progress, 2);
    EXPECT_TRUE(back->isComplete);

    // Only the type is given, so the other fields keep the values a new Mission has, such as
    // target 5 and reward 20.
    auto partial = Mission::FromJson(R"({"type": "Boost"})");
    ASSERT_TRUE(partial);
    EXPECT_EQ(partial->mission_name, "MISSION_NAME");
    EXPECT_EQ(partial->target_progress, 5);
    EXPECT_EQ(partial->reward, 20);
    EXPECT_EQ(partial->explain.Portuguese, "HOW_TO_COMPLETE_MISSION_Protuguese");
    EXPECT_EQ(partial->explain.GetExplain("Spanish"), "HOW_TO_COMPLETE_MISSION_Spanish");
    // An unknown language gives no text at all instead of falling back to English.
    EXPECT_FALSE(partial->explain.GetExplain("Klingon"));

    // One bad field rejects the whole record; it isn't replaced by its default. The large numbers
    // guard against silent wrapping: cut to 32 bits, 4294967296 would become a reasonable-looking
    // 0 and 18446744073709551615 would become -1.
    for (const char* bad : {"", "[1]", "{\"level\": \"two\"}", "{\"explain\": 3}", "{\"type\": ",
                            // numbers an int field cannot hold, or not whole ones
                            "{\"reward\": 8.9e110}", "{\"target_progress\": -1e20}", "{\"level\": 2.5}",
                            "{\"now_progress\": 4294967296}", "{\"reward\": 18446744073709551615}"})
        EXPECT_FALSE(Mission::FromJson(bad)) << bad;
}

// The pair is k and its successor among four missions, so 4 is followed by 1 and never by a fifth.
TEST(MissionDraw, TierTwoPairWraps) {
    EXPECT_EQ(MissionControl::TierTwoPair(1), (std::array<int, 2>{1, 2}));
    EXPECT_EQ(MissionControl::TierTwoPair(3), (std::array<int, 2>{3, 4}));
    EXPECT_EQ(MissionControl::TierTwoPair(4), (std::array<int, 2>{4, 1}));
}

// Only the minutes of the stored time carry over: drawn at 8:15, the next game day begins at 0:15,
// not at 8:15, and drawn at 23:40 it begins at 0:40. The minute itself already counts as new.
TEST(MissionDay, ANewGameDayBeginsAtTheStoredHourPastMidnight) {
    struct Case {
        DateTime stored, now;
        bool newDay;
    } cases[] = {
        {{2026, 3, 1, 23, 40}, {2026, 3, 2, 0, 40}, true},
        {{2026, 3, 1, 23, 40}, {2026, 3, 2, 0, 39}, false},
        {{2026, 3, 1, 8, 15}, {2026, 3, 2, 0, 15}, true},
        {{2026, 3, 1, 8, 15}, {2026, 3, 2, 0, 14}, false},
        {{2026, 3, 1, 8, 15}, {2026, 3, 1, 23, 59}, false},
        {{2026, 3, 1, 0, 0}, {2026, 3, 5, 12, 0}, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MissionControl::IsNewGameDay(c.stored, c.now), c.newDay)
            << c.stored.ToString() << " -> " << c.now.ToString();
}

// The upper bounds belong to the lower title: 40 still gives 0 and 100 still gives 1.
TEST(MissionBanner, TitleByTime) {
    EXPECT_EQ(Bravo::TitleFor(12), 0);
    EXPECT_EQ(Bravo::TitleFor(40), 0);
    EXPECT_EQ(Bravo::TitleFor(41), 1);
    EXPECT_EQ(Bravo::TitleFor(100), 1);
    EXPECT_EQ(Bravo::TitleFor(101), 2);
}

TEST_F(Missions, EarlyPlayersGetNoMissionsAndTriggersAreIgnored) {
    Player(3);
    EXPECT_TRUE(MissionControl::mission_list->empty());
    // With no missions drawn a trigger has nothing to advance, and it must not cause a draw or
    // write a file either.
    missions::TriggerMission("LevelPass");
    EXPECT_TRUE(MissionControl::mission_list->empty());
    EXPECT_FALSE(std::filesystem::exists(MissionControl::SavePath(0)));
}

TEST_F(Missions, TheDayDrawsSixAndTriggersAdvanceTheirTypeOnly) {
    // A fixed seed makes the picks from tiers two and three the same on each run.
    engine::Random::InitState(7);
    Player(5);
    ASSERT_EQ(MissionControl::mission_list->size(), 6u);
    // The list is ordered by tier: places 0 to 2 are tier one, 3 and 4 tier two, 5 tier three.
    for (int i = 0; i < 3; i++) EXPECT_EQ(At(i).level, 1);
    EXPECT_EQ(At(3).level, 2);
    EXPECT_EQ(At(4).level, 2);
    EXPECT_EQ(At(5).level, 3);
    for (int i = 0; i < 6; i++) EXPECT_TRUE(std::filesystem::exists(MissionControl::SavePath(i)));

    int pass = IndexOf("Solve 3 levels");
    int hint = IndexOf("Use a hint once");
    ASSERT_GE(pass, 0);
    ASSERT_GE(hint, 0);
    // Two triggers more than the target of 3, to show the cap. The hint mission is of type Boost
    // and must stay at 0.
    for (int i = 0; i < 5; i++) missions::TriggerMission("LevelPass");
    EXPECT_EQ(At(pass).now_progress, 3);  // capped at the target
    EXPECT_TRUE(At(pass).isComplete);
    EXPECT_EQ(At(hint).now_progress, 0);
    missions::TriggerMission("Boost");
    EXPECT_TRUE(At(hint).isComplete);
    // Saved at once.
    auto saved = Mission::FromJson(*engine::Files::ReadAll(MissionControl::SavePath(pass)));
    ASSERT_TRUE(saved);
    EXPECT_TRUE(saved->isComplete);
}

TEST_F(Missions, PlayTimeCountsWholeMinutesAndRestartsWithTheApp) {
    MissionControl* mc = Player(5);
    int play = IndexOf("Play for 5 minutes");
    ASSERT_GE(play, 0);
    // 60 frames a second for 180 seconds, which is 10800 frames and three whole minutes.
    rt->StepFrames(60 * 60 * 3);  // three minutes
    EXPECT_EQ(At(play).now_progress, 3);
    EXPECT_EQ(mc->mission_time, 180);
    RestartRun();
    Player(5);
    play = IndexOf("Play for 5 minutes");
    ASSERT_GE(play, 0);
    // The three minutes are gone after the restart: play time has to be reached within one run.
    EXPECT_EQ(At(play).now_progress, 0);
    rt->StepFrames(60 * 60 * 5);
    EXPECT_TRUE(At(play).isComplete);
    EXPECT_EQ(At(play).now_progress, 5);
    // Seven minutes in this run by now, but progress stays at the target of 5.
    rt->StepFrames(60 * 60 * 2);
    EXPECT_EQ(At(play).now_progress, 5);  // held at the target once complete
}

TEST_F(Missions, ARewardIsPaidExactlyOnceAcrossARestart) {
    Player(5);
    int pass = IndexOf("Solve 3 levels");
    for (int i = 0; i < 3; i++) missions::TriggerMission("LevelPass");
    EXPECT_TRUE(MissionControl::GetActivity(At(pass)));
    // Writes the collected mark to the record file, from which the next run learns that the reward
    // was paid.
    MissionControl::single->SaveMission();
    EXPECT_EQ(MissionControl::now_Activity, 20);
    // A collected mission refuses a second time and leaves the points alone, so 20 doesn't become
    // 40.
    EXPECT_FALSE(MissionControl::GetActivity(At(pass)));
    EXPECT_EQ(MissionControl::now_Activity, 20);

    RestartRun();
    Player(5);
    pass = IndexOf("Solve 3 levels");
    ASSERT_GE(pass, 0);
    EXPECT_TRUE(At(pass).isDone);
    EXPECT_EQ(MissionControl::now_Activity, 20);
    EXPECT_FALSE(MissionControl::GetActivity(At(pass)));
    EXPECT_EQ(MissionControl::now_Activity, 20);
}

TEST_F(Missions, ANewDayDrawsAfreshAndResetsTheBoxes) {
    Player(5);
    for (int i = 0; i < 3; i++) missions::TriggerMission("LevelPass");
    MissionControl::GetActivity(At(IndexOf("Solve 3 levels")));
    MissionControl::single->SaveMission();
    // Both values differ from those of a fresh day, which are 0 for a box and 1 for a video box,
    // so a reset can be told from no reset.
    MissionControl::SetActivityBoxState(1, 1);
    MissionControl::SetActivityADBoxState(0, 0);

    // The same day, later: nothing is reset.
    RestartRun();
    engine::Clock::Advance(10 * 3600);
    Player(5);
    EXPECT_EQ(MissionControl::now_Activity, 20);
    EXPECT_EQ(MissionControl::GetActivityBoxState(1), 1);

    RestartRun();
    // The next game day begins at most 24 hours after the draw, so 25 hours are enough whatever
    // the time of the first draw.
    engine::Clock::Advance(25 * 3600);
    Player(5);
    EXPECT_EQ(MissionControl::now_Activity, 0);
    EXPECT_EQ(MissionControl::mission_list->size(), 6u);
    for (const Mission& m : MissionControl::mission_list) EXPECT_FALSE(m.isComplete || m.isDone);
    for (int i = 1; i <= 3; i++) EXPECT_EQ(MissionControl::GetActivityBoxState(i), 0);
    for (int j = 0; j <= 2; j++) EXPECT_EQ(MissionControl::GetActivityADBoxState(j), 1);
}

// The day drawn while the clock was years ahead: set back, the day's missions and boxes hold
// until the next game day after the clock is first seen behind, not until it catches up; and
// back at the drawn day, it is the same day again.
TEST_F(Missions, ADayDrawnAheadOfTheClockLastsOneGameDayAtMost) {
    Player(5);
    MissionControl::SetActivityBoxState(1, 1);
    // Moves the draw to 2030 by hand. The opened box 1 is the witness: it reads 1 as long as the
    // day holds and 0 once it is reset.
    MPrefs::SetString(MissionControl::kDayKey, "06/01/2030 10:00:00");
    // The rounds build on each other's stored state, so their order matters. Seen behind at 11:00
    // on March 2, the day ends at 0:00 on March 3, since the minutes are 0. The new day has to
    // come last, as nothing opens the box again.
    struct Case {
        DateTime at;
        bool newDay;
    } cases[] = {
        {{2026, 3, 2, 10, 0, 0}, false},  // first seen behind: drawn as of now
        {{2026, 3, 2, 23, 59, 0}, false},
        {{2030, 6, 1, 12, 0, 0}, false},  // back at the drawn day
        {{2026, 3, 2, 11, 0, 0}, false},  // behind again: a new first sight
        {{2026, 3, 3, 0, 0, 0}, true},
    };
    for (const Case& c : cases) {
        // The clock is set before the restart, because the controller compares the days as it
        // starts.
        now = c.at;
        RestartRun();
        Player(5);
        EXPECT_EQ(MissionControl::GetActivityBoxState(1), c.newDay ? 0 : 1) << c.at.ToString();
    }
}

TEST_F(Missions, ADamagedRecordStartsTheDayAfreshWithALogLine) {
    Player(5);
    for (int i = 0; i < 3; i++) missions::TriggerMission("LevelPass");
    // A collected record that pays more than the whole bar: two of them summed would run past
    // the int range.
    Mission greedy = *Mission::FromJson(*engine::Files::ReadAll(MissionControl::SavePath(0)));
    // The largest int: one such reward still fits, but a second one added to it would overflow.
    greedy.reward = 2147483647;
    greedy.isComplete = greedy.isDone = true;
    Mission negative = greedy;
    negative.reward = -1;
    // Four kinds of damage: text that doesn't parse, a record that parses but matches no known
    // mission, a reward too large and a negative one.
    for (const std::string& damage : {std::string("{ not json"),
                                      std::string("{\"explain\": {\"English\": \"No such mission\"}}"),
                                      greedy.ToJson(), negative.ToJson()}) {
        ASSERT_TRUE(engine::Files::WriteAtomic(MissionControl::SavePath(2), damage));
        // Only the oversized reward needs a second file, since it takes two to overflow the sum.
        if (damage == greedy.ToJson()) {
            ASSERT_TRUE(engine::Files::WriteAtomic(MissionControl::SavePath(3), damage));
        }
        RestartRun();
        std::string logged;
        // Added before Player, because the records are read while the controller is set up. It
        // writes to a local of this round, so it has to be removed before the round ends.
        int id = engine::Log::AddListener([&](engine::LogLevel, const std::string& msg) {
            if (msg.find("start afresh") != std::string::npos) logged = msg;
        });
        Player(5);
        engine::Log::RemoveListener(id);
        EXPECT_FALSE(logged.empty()) << damage;
        ASSERT_EQ(MissionControl::mission_list->size(), 6u);
        // One bad record discards all six. In the first round this also covers the level mission
        // completed above, whose own file was intact.
        for (const Mission& m : MissionControl::mission_list) EXPECT_FALSE(m.isComplete) << damage;
        // The fresh draw has to replace the damaged file on disk too, or the next start would fail
        // on it again.
        auto reread = Mission::FromJson(*engine::Files::ReadAll(MissionControl::SavePath(2)));
        EXPECT_TRUE(reread) << damage;
    }
}

}  // namespace

// The toast takes the look the start screen shows: a stored theme id out of range is the
// first look there, so it is here too.
TEST_F(Missions, TheToastFollowsTheShownLookWhateverIdIsStored) {
    // Only a stored 1 gives the second look; 7, -1 and the largest int all fall back to the first.
    struct Case {
        int stored;
        const char* toast;
    } cases[] = {{0, "toast"}, {1, "toast2"}, {7, "toast"}, {-1, "toast"}, {2147483647, "toast"}};
    auto* canvas = engine::GameObject::CreateUI("Canvas");
    canvas->AddComponent<engine::Canvas>();
    Mission mission;
    mission.level = 1;
    ExpectLogged("HOW_TO_COMPLETE_MISSION_English");  // a mission of its own: no text row
    for (const Case& c : cases) {
        SCOPED_TRACE("stored " + std::to_string(c.stored));
        MPrefs::SetInt("ThemeType", c.stored);
        // Cleared so that no round depends on the toast shown in the round before.
        TopToast::busyUntil = 0;
        TopToast::Show(mission, 1.0f, 0);
        engine::GameObject* shown = engine::GameObject::Find(c.toast);
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->transform()->parent(), canvas->transform());
        // Destroyed at once, not at the end of a frame, so that neither the next round nor its
        // Find meets the old toast.
        engine::DestroyImmediate(shown);
        // The other look's toast must not have been made as well.
        EXPECT_EQ(engine::GameObject::Find(c.stored == 1 ? "toast" : "toast2"), nullptr);
    }
}
