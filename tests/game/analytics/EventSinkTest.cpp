// The outside services' sinks: one JSON line per event, appended safely.
#include <thread>

#include "engine/core/Log.h"
#include "sdk/Analytics.h"
#include "sdk/Attribution.h"
#include "sdk/EventSink.h"
#include "sdk/Social.h"
#include "tests/game/analytics/AnalyticsFixture.h"

namespace {
using EventSinks = emblemix::testing::AnalyticsFixture;
}

// Writes to the services directly, without the game's waiting list, so no readiness is needed.
// Each service has its own file, which is read back separately.
TEST_F(EventSinks, EachEventIsOneJsonLineWithNameParameterAndTime) {
    // Holds the characters JSON has to escape and some multi-byte UTF-8. It serves as both name
    // and value below, so both paths through the writer are covered.
    const std::string awkward = "quote \" backslash \\ newline \n tab \t ação 日本";
    sdk::Analytics::LogEvent("Daily", "continue", "3");
    engine::Clock::Advance(61);
    sdk::Analytics::LogEvent("FullAdsShow");
    sdk::Analytics::LogEvent(awkward, "k", awkward);
    sdk::Social::Init();
    sdk::Social::LogAppEvent("ad_click", {{"ad_type", "rewarded"}});
    sdk::Attribution::TrackEvent("k3v9qa");

    // Counts the physical lines of the raw file first, before anything is parsed.
    std::ifstream raw(dir / "data" / "analytics.jsonl");
    std::vector<std::string> text;
    for (std::string line; std::getline(raw, line);) text.push_back(line);
    ASSERT_EQ(text.size(), 3u) << "the newline in the value must not split its line";

    auto lines = Lines("analytics.jsonl");
    EXPECT_EQ(lines[0]["name"], "Daily");
    EXPECT_EQ(lines[0]["params"], (nlohmann::json{{"continue", "3"}}));
    EXPECT_EQ(lines[0]["time"], "2026-03-01 09:30:00.000");
    // The clock stands at 09:30:00 for the first event and moves on by 61 seconds, so the second
    // falls in minute 09:31. Comparing 16 characters stops at the minute.
    EXPECT_EQ(lines[1]["time"].get<std::string>().substr(0, 16), "2026-03-01 09:31");
    // An event without parameters still has a "params" object, an empty one, not a null.
    EXPECT_EQ(lines[1]["params"], nlohmann::json::object());
    EXPECT_EQ(lines[2]["name"], awkward);
    EXPECT_EQ(lines[2]["params"]["k"], awkward);
    EXPECT_EQ(Events("social.jsonl"),
              (std::vector<emblemix::testing::Event>{{"ad_click", "ad_type", "rewarded"}}));
    EXPECT_EQ(Events("attribution.jsonl"), (std::vector<emblemix::testing::Event>{{"k3v9qa", "", ""}}));
}

TEST_F(EventSinks, WritersOnSeveralThreadsNeverMixTheirLines) {
    sdk::EventSink sink("test", "mixed.jsonl");
    engine::Log::SetPrintLevel(engine::LogLevel::Warning);
    {
        // The vector's destructor joins the threads, so the closing brace waits for all four
        // writers before the file is read. The sink is captured by reference and therefore has to
        // be declared outside this block.
        std::vector<std::jthread> writers;
        for (int t = 0; t < 4; t++)
            writers.emplace_back([&sink, t] {
                for (int i = 0; i < 200; i++) sink.Write("e" + std::to_string(t), {{"i", std::to_string(i)}});
            });
    }
    engine::Log::SetPrintLevel(engine::LogLevel::Info);
    auto lines = Lines("mixed.jsonl");  // parsing fails on any torn line
    ASSERT_EQ(lines.size(), 800u);
    // Entry t is the number expected next from writer t. Lines of different writers may interleave
    // freely, but each writer's own must run 0, 1, 2 and so on.
    int next[4] = {};
    for (const auto& line : lines) {
        // Takes the digit after the "e", so "e2" gives 2. One digit is read, which limits this to
        // ten writers.
        int t = line["name"].get<std::string>()[1] - '0';
        EXPECT_EQ(line["params"]["i"], std::to_string(next[t]++)) << "each writer's lines stay in its order";
    }
}

TEST_F(EventSinks, AFailedWriteIsLoggedAndTheGameGoesOn) {
    std::filesystem::create_directories(dir / "data" /
                                        "analytics.jsonl");  // a folder where the file should be
    engine::Log::SetQuiet(true);
    engine::LogCapture log;
    // Write tells its caller about the failure, while LogEvent below returns nothing and must
    // simply come back.
    EXPECT_FALSE(sdk::Analytics::Sink().Write("Daily", {{"continue", "1"}}));
    sdk::Analytics::LogEvent("Daily");
    engine::Log::SetQuiet(false);
    EXPECT_TRUE(log.Contains("[analytics] cannot open"));
    EXPECT_TRUE(log.Contains("[analytics] Daily continue=1")) << "the event still reaches the log";
    // The social sink writes to another file, so the blocked one does not affect it.
    EXPECT_TRUE(sdk::Social::Sink().Write("ad_click", {}));
}
