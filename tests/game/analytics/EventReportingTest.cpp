// The reporting front: held events, readiness, the catalogue and the smaller reporters.
#include <functional>

#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "game/analytics/AttributionReport.h"
#include "game/analytics/FlurryReport.h"
#include "game/analytics/SocialEvent.h"
#include "game/analytics/VeskoEventReporter.h"
#include "game/profile/MPrefs.h"
#include "tests/game/analytics/AnalyticsFixture.h"

using namespace emblemix;
using emblemix::testing::Event;

namespace {
using EventReporting = emblemix::testing::AnalyticsFixture;
}

// Two places can notice that the service is ready, and the loop runs the same story once for each.
// Either way the held events must go out ahead of newer ones.
TEST_F(EventReporting, HeldEventsAreSentInReportOrderOnceTheServiceIsReady) {
    // Ready noticed by the per-frame pump, or by the next report before that frame.
    for (bool reportBeforeNextFrame : {false, true}) {
        SCOPED_TRACE(reportBeforeNextFrame);
        // The second pass must find an empty event file, an empty waiting list and a flag not yet
        // set. These calls come on top of the ones GoogleTest makes around the body, so the
        // fixture's SetUp and TearDown run more than once here.
        SetUp();
        FlurryMsg::Report("A", "k", "1");
        FlurryMsg::Report("B");
        FlurryMsg::Report("C", "k", "3");
        rt->StepFrames(2);
        EXPECT_TRUE(Events("analytics.jsonl").empty());
        EXPECT_EQ(FlurryMsg::waitingList->size(), 3u);

        AnalyticsInit::CheckDependencies();
        // The check answers on a thread of its own. Waiting here makes sure the flag is set before
        // it is read, with no frame run in between.
        sdk::Analytics::WaitForCheck();
        ASSERT_TRUE(AnalyticsInit::analyticsReady->load());
        // The answer's thread only set the flag: nothing was sent from there.
        EXPECT_TRUE(Events("analytics.jsonl").empty());

        engine::LogCapture log;
        if (reportBeforeNextFrame) {
            // No frame has run since the flag was set, so this call must send A, B and C itself
            // before D, or D would come first in the file.
            FlurryMsg::Report("D");
        } else {
            rt->StepFrames(1);
            FlurryMsg::Report("D");
        }
        // Both paths must leave the same four lines. An event reported without a key reads back
        // with an empty key and value, as B and D do.
        EXPECT_EQ(Events("analytics.jsonl"),
                  (std::vector<Event>{{"A", "k", "1"}, {"B", "", ""}, {"C", "k", "3"}, {"D", "", ""}}));
        EXPECT_TRUE(FlurryMsg::waitingList->empty());
        EXPECT_TRUE(log.Contains("waiting list cleared"));
        TearDown();
    }
}

TEST_F(EventReporting, AFailedDependencyCheckHoldsEveryEvent) {
    engine::Settings::Set(analytics_settings::kDependencyStatus, "UnavailableMissing");
    engine::Log::SetQuiet(true);
    // The capture still receives what is logged while the log is quiet, and the search for the
    // status below relies on that.
    engine::LogCapture log;
    AnalyticsInit::CheckDependencies();
    sdk::Analytics::WaitForCheck();
    FlurryMsg::Report("A", "k", "1");
    rt->StepFrames(3);
    engine::Log::SetQuiet(false);
    EXPECT_FALSE(AnalyticsInit::analyticsReady->load());
    EXPECT_TRUE(log.Contains("UnavailableMissing"));
    EXPECT_TRUE(Events("analytics.jsonl").empty());
    EXPECT_EQ(FlurryMsg::waitingList,
              (std::vector<HeldEvent>{{"A", std::pair<std::string, std::string>{"k", "1"}}}));
}

// The check answers into the run's state: one still waiting when its object goes (the run
// ends) is cancelled and never answers; it once answered after the run and aborted the game.
TEST_F(EventReporting, ACheckCancelledAtTheEndOfTheRunNeverAnswers) {
    // The minute's delay keeps the check waiting when it is cancelled, so the flag must still be
    // unset after the wait that follows.
    engine::Settings::Set(analytics_settings::kCheckDelayMs, "60000");
    AnalyticsInit::CheckDependencies();
    sdk::Analytics::CancelCheck();  // returns at once, not after the minute
    sdk::Analytics::WaitForCheck();
    EXPECT_FALSE(AnalyticsInit::analyticsReady->load());
    // One that has answered is simply waited for.
    engine::Settings::Set(analytics_settings::kCheckDelayMs, "0");
    AnalyticsInit::CheckDependencies();
    // With no delay there is nothing to cut short, so the flag must be set by the time CancelCheck
    // returns, without a WaitForCheck.
    sdk::Analytics::CancelCheck();
    EXPECT_TRUE(AnalyticsInit::analyticsReady->load());
}

// Each row prepares a profile, makes one report and names the event that must come out. The pass,
// wrong-answer and hint rows agree with (level - 1) / 50: level 50 gives 0, 51 gives 1 and 101
// gives 2. Skips use buckets of 5, so level 12 falls in 2.
TEST_F(EventReporting, CatalogueNamesKeysAndBuckets) {
    struct Case {
        const char* what;
        std::function<void()> setup;
        std::function<void()> report;
        Event expected;
    };
    // Builds a setup step for a player's profile. The step runs after this call has returned, so
    // it captures by value; the pointers it copies are to string literals, which last as long as
    // the program.
    auto player = [](const char* language, int highest, const char* startVersion) {
        return [=] {
            MPrefs::SetLanguage(language);
            MPrefs::SetInt(std::string(language) + "Level", highest);
            MPrefs::SetString("StartVersion", startVersion);
        };
    };
    // With a highest level of 60, a pass of 59 is filed under group_1, while a pass of 3 is a
    // replay and gets mul_group_0. The _New suffix needs both English and a start on 2.0. The
    // wheel count goes up by one per report, stays at the largest int instead of overflowing, and
    // starts again at 1 when the stored value is negative.
    const Case cases[] = {
        {"pass of the highest level 51",
         player("English", 51, "1.9"),
         [] { FlurryMsg::OnLevelPass("English", 51); },
         {"English", "group_1", "51"}},
        {"pass of level 50 is still bucket 0",
         player("English", 50, "1.9"),
         [] { FlurryMsg::OnLevelPass("English", 50); },
         {"English", "group_0", "50"}},
        {"replay of level 3 at 60",
         player("English", 60, "1.9"),
         [] { FlurryMsg::OnLevelPass("English", 3); },
         {"English", "mul_group_0", "3"}},
        {"the level just below the highest is no replay",
         player("English", 60, "1.9"),
         [] { FlurryMsg::OnLevelPass("English", 59); },
         {"English", "group_1", "59"}},
        {"started on 2.0",
         player("English", 5, "2.0"),
         [] { FlurryMsg::OnLevelPass("English", 5); },
         {"English_New", "group_0", "5"}},
        {"started on 1.9",
         player("English", 5, "1.9"),
         [] { FlurryMsg::OnLevelPass("English", 5); },
         {"English", "group_0", "5"}},
        {"only English players are new",
         player("Spanish", 5, "2.0"),
         [] { FlurryMsg::OnLevelPass("Spanish", 5); },
         {"Spanish", "group_0", "5"}},
        {"wrong answer",
         player("Spanish", 120, "1.0"),
         [] { FlurryMsg::OnAnswerWrong("Spanish", 101); },
         {"Spanish", "wrong_group_2", "101"}},
        {"skip of level 12: bucket of 5",
         player("English", 12, "1.0"),
         [] { FlurryMsg::OnBoostSkip(12); },
         {"Boost_Skip", "English_group_2", "12"}},
        {"hint",
         player("Spanish", 12, "1.0"),
         [] { FlurryMsg::OnBoostHint(120); },
         {"Boost_Search", "Spanish_group_2", "120"}},
        {"rewarded from 7", [] {}, [] { FlurryMsg::OnRewardedAdPlayed(7); }, {"rewardAd", "src", ""}},
        {"rewarded from 2", [] {}, [] { FlurryMsg::OnRewardedAdPlayed(2); }, {"rewardAd", "src", "Icon"}},
        {"video from 5", [] {}, [] { FlurryMsg::OnVideoAdsOpen(5); }, {"AdsSource", "VideoAds", "Shop"}},
        {"video from -1", [] {}, [] { FlurryMsg::OnVideoAdsOpen(-1); }, {"AdsSource", "VideoAds", ""}},
        {"double button hidden",
         [] {},
         [] { FlurryMsg::OnDailyClose(true, false, true); },
         {"Daily", "daily", "2"}},
        {"double still usable",
         [] {},
         [] { FlurryMsg::OnDailyClose(true, true, true); },
         {"Daily", "daily", "1"}},
        {"doubled", [] {}, [] { FlurryMsg::OnDailyClose(true, true, false); }, {"Daily", "daily", "0"}},
        {"not doubled", [] {}, [] { FlurryMsg::OnDailyClose(false, true, false); }, {"Daily", "daily", "3"}},
        {"interstitial at 190",
         [] {},
         [] { FlurryMsg::Report_FullAdsByLevel(190); },
         {"FullAdsByLevel", "group2", "190"}},
        {"dislike",
         player("Spanish", 60, "1.0"),
         [] { FlurryMsg::Report_LevelRate(0, 51); },
         {"LevelRate_Spanish", "B_group_1", "51"}},
        {"other rating",
         player("English", 60, "1.0"),
         [] { FlurryMsg::Report_LevelRate(5, 51); },
         {"LevelRate_English", "group", "51"}},
        {"coins",
         [] { MPrefs::SetInt("Total Coin", 250); },
         [] { FlurryMsg::Report_Coins(); },
         {"Coins", "group_2", "250"}},
        {"mission",
         [] {},
         [] { FlurryMsg::Report_OnMissionDone(2, "Watch 2 videos"); },
         {"Activity_Board", "2_done", "Watch 2 videos"}},
        {"wheel count at the largest int",
         [] { MPrefs::SetInt("lunpanCount", 2147483647); },
         [] { FlurryMsg::Report_lunpan(); },
         {"wheel", "count", "2147483647"}},
        {"damaged wheel count",
         [] { MPrefs::SetInt("lunpanCount", -9); },
         [] { FlurryMsg::Report_lunpan(); },
         {"wheel", "count", "1"}},
        {"promotion shown",
         [] {},
         [] { FlurryReport::PushStateReport(0, "com.example.words"); },
         {"PushShow", "pkg", "com.example.words"}},
    };
    MakeReady();
    for (const Case& c : cases) {
        // The rows share one run, so what a row stores is still there for the next ones. A row
        // that depends on a value has to set it itself.
        c.setup();
        c.report();
        // The file grows with each row, so this row's event is the last one. The assertion ends
        // the test before back() could be called on an empty vector.
        auto events = Events("analytics.jsonl");
        ASSERT_FALSE(events.empty()) << c.what;
        EXPECT_EQ(events.back(), c.expected) << c.what;
    }
}

TEST_F(EventReporting, WhatIsSentOnlyOnceOrNotAtAll) {
    MakeReady();
    engine::Screen::SetSize(1080, 1920);
    FlurryMsg::ReportScreenSize();
    FlurryMsg::ReportScreenSize();
    // Two clicks give one event. The profile is fresh, so it is filed as English, group_0, level
    // 0.
    FlurryMsg::Report_OnClickPlay();
    FlurryMsg::Report_OnClickPlay();
    FlurryMsg::Report_lunpan();
    FlurryMsg::Report_lunpan();
    // The retired English experiment silences every boost event.
    MPrefs::SetInt("EnglishTestID", 0);
    FlurryMsg::OnBoostHint(3);
    FlurryMsg::OnBoostDelete(3);
    FlurryMsg::OnBoostTips(3);
    FlurryMsg::OnBoostSkip(3);
    FlurryMsg::OnHintUsed();
    FlurryMsg::OnDeleteUsed();
    FlurryMsg::OnTipsUsed();
    FlurryMsg::OnSkipUsed();
    // No name, nothing to file the event under.
    engine::Log::SetQuiet(true);
    // State 0 is filed as PushShow in the catalogue, but 3 has no name there, so this call must
    // add nothing.
    FlurryReport::PushStateReport(3, "com.example.words");
    engine::Log::SetQuiet(false);
    EXPECT_EQ(Events("analytics.jsonl"), (std::vector<Event>{{"Screen", "screensize", "1920*1080"},
                                                             {"English", "group_0", "0"},
                                                             {"wheel", "count", "1"},
                                                             {"wheel", "count", "2"}}));

    // Of these levels 6 alone is reported, and the second 6 adds nothing, so four calls leave one
    // line. Social events go to a file of their own.
    for (int level : {5, 6, 7, 6}) SocialEvent::Report_AchievedLevel(level);
    SocialEvent::Report_ADImpression("rewarded");
    SocialEvent::Report_ADClick("interstitial");
    EXPECT_EQ(Events("social.jsonl"), (std::vector<Event>{{"level_achieved", "level", "6"},
                                                          {"ad_impression", "ad_type", "rewarded"},
                                                          {"ad_click", "ad_type", "interstitial"}}));
}

TEST_F(EventReporting, AttributionSendsTheTokenOfEachMilestoneOnly) {
    std::vector<Event> expected;
    // Trying the counts between the milestones too makes a token sent at a wrong count show up as
    // an extra event.
    for (int count = 1; count <= 600; count++) {
        AttributionReport::ReportWinCount(count);
        if (count == 4) {
            // By count 4 three tokens have gone out, the last being the one set as
            // attributionToken_4. The key is written out here, where the list below builds it with
            // AttributionTokenKey.
            ASSERT_EQ(Events("attribution.jsonl").size(), 3u);
            EXPECT_EQ(std::get<0>(Events("attribution.jsonl").back()),
                      engine::Settings::Get("attributionToken_4"));
        }
    }
    // The comparison includes order, so the milestones must be listed in rising order and none may
    // exceed 600, where the loop stops.
    for (int milestone : analytics_settings::kAttributionMilestones)
        expected.emplace_back(engine::Settings::Get(analytics_settings::AttributionTokenKey(milestone)), "",
                              "");
    EXPECT_EQ(Events("attribution.jsonl"), expected);

    // A token that is not one the service could have assigned is refused.
    engine::Settings::Set("attributionToken_7", "BAD token");
    engine::Log::SetQuiet(true);
    engine::LogCapture log;
    AttributionReport::ReportWinCount(7);
    engine::Log::SetQuiet(false);
    EXPECT_EQ(Events("attribution.jsonl").size(), expected.size());
    EXPECT_TRUE(log.Contains("attributionToken_7"));
}

// The dictionary takes a number and a truth value beside the text, and they must reach the host as
// strings: 12 becomes "12" and true becomes "true".
TEST_F(EventReporting, HostReporterCopiesTheDictionary) {
    VeskoEventReporter::LogEvent("level_end", {{"level", 12}, {"lang", "English"}, {"won", true}});
    auto lines = Lines("host_events.jsonl");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["name"], "level_end");
    EXPECT_EQ(lines[0]["params"], (nlohmann::json{{"lang", "English"}, {"level", "12"}, {"won", "true"}}));
}
