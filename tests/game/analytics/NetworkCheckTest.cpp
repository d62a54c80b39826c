// The start-up network checks.
#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "tests/game/analytics/AnalyticsFixture.h"
#include "support/RefusingPort.h"

using namespace emblemix;
using emblemix::testing::Event;

namespace {

struct NetworkChecks : emblemix::testing::AnalyticsFixture {
    httplib::Server server;
    std::thread thread;
    int port = 0;

    void SetUp() override {
        AnalyticsFixture::SetUp();
        server.Get("/", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("hello", "text/plain");
        });
        server.Get("/big", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(4096, 'x'), "text/plain");
        });
        server.Get("/slow", [](const httplib::Request&, httplib::Response& res) {
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            res.set_content("late", "text/plain");
        });
        server.Get("/broken", [](const httplib::Request&, httplib::Response& res) { res.status = 500; });
        server.set_keep_alive_max_count(1);  // close after each answer, so stopping is quick
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
        // A stop before the server runs is lost, and the join in TearDown would wait forever.
        while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    void TearDown() override {
        server.stop();
        thread.join();
        AnalyticsFixture::TearDown();
    }
    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port) + path;
    }

    // Frames go on as usual while the request is out; the check ends on its own.
    void RunFramesUntilTheWebCheckEnds() {
        for (int i = 0; i < 20000 && FlurryNetwork::IsCheckingWeb(); i++) {
            rt->StepFrames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_FALSE(FlurryNetwork::IsCheckingWeb());
    }
};

}  // namespace

TEST_F(NetworkChecks, ConnectivityThenWebReachability) {
    RefusingPort refusing;
    struct Case {
        bool connected;
        std::string url;
        const char* connect;
        const char* useable;
    };
    const Case cases[] = {
        {true, Url("/"), "on", "on"},
        {false, Url("/"), "off", "on"},  // the two checks are independent
        {true, Url("/broken"), "on", "off"},
        {true, "http://127.0.0.1:" + std::to_string(refusing.Port()) + "/", "on", "off"},
        {true, "ftp://127.0.0.1/", "on", "off"},
        {true, Url("/big"), "on", "off"},  // past the check's size limit
    };
    engine::Settings::Set(analytics_settings::kNetworkCheckMaxBytes, "1000");
    MakeReady();
    engine::Log::SetQuiet(true);
    for (const Case& c : cases) {
        std::filesystem::remove(dir / "data" / "analytics.jsonl");
        engine::Platform::SetNetworkReachableOverride(c.connected);
        engine::Settings::Set(analytics_settings::kNetworkCheckUrl, c.url);
        FlurryNetwork::RunChecks();
        RunFramesUntilTheWebCheckEnds();
        EXPECT_EQ(Events("analytics.jsonl"), (std::vector<Event>{{"NetworkConnect", "state", c.connect},
                                                                 {"NetworkUseable", "state", c.useable}}))
            << c.url;
    }
    engine::Log::SetQuiet(false);
}

// With no address and no server in the settings (the default), nothing is sent anywhere
// and the game counts as online.
TEST_F(NetworkChecks, WithoutAnyServerNothingIsAskedAndTheGameCountsAsOnline) {
    MakeReady();
    engine::Platform::SetNetworkReachableOverride(true);
    engine::LogCapture log;
    FlurryNetwork::RunChecks();
    EXPECT_FALSE(FlurryNetwork::IsCheckingWeb());
    EXPECT_TRUE(log.Contains("NetworkUseable: no server is set, so none is asked; counted as online")) << log.Text();
    rt->StepFrames(2);
    EXPECT_EQ(Events("analytics.jsonl"),
              (std::vector<Event>{{"NetworkConnect", "state", "on"}, {"NetworkUseable", "state", "on"}}));
}

// Without an address of its own the check asks a server the player set: the content
// server first, then the promotion server.
TEST_F(NetworkChecks, WithoutAnAddressTheCheckAsksTheServersTheSettingsName) {
    RefusingPort refusing;
    std::string down = "http://127.0.0.1:" + std::to_string(refusing.Port()) + "/";
    struct Case {
        std::string pull, promo;
        const char* useable;
    };
    const Case cases[] = {
        {Url("/"), "", "on"},
        {down, Url("/"), "off"},  // the content server, when set, is the one asked
        {"", Url("/"), "on"},
        {"", down, "off"},
    };
    MakeReady();
    engine::Platform::SetNetworkReachableOverride(true);
    engine::Log::SetQuiet(true);
    for (const Case& c : cases) {
        std::filesystem::remove(dir / "data" / "analytics.jsonl");
        engine::Settings::Set("levelPullUrl", c.pull);
        engine::Settings::Set("promoUrl", c.promo);
        FlurryNetwork::CheckNetworkUseable();
        EXPECT_TRUE(FlurryNetwork::IsCheckingWeb() || !Events("analytics.jsonl").empty()) << c.pull << c.promo;
        RunFramesUntilTheWebCheckEnds();
        EXPECT_EQ(Events("analytics.jsonl"), (std::vector<Event>{{"NetworkUseable", "state", c.useable}}))
            << c.pull << " " << c.promo;
    }
    engine::Log::SetQuiet(false);
}

// A check in flight belongs to the run that started it: a new run starts without it.
TEST_F(NetworkChecks, ACheckBelongsToTheRunThatStartedIt) {
    MakeReady();
    engine::Platform::SetNetworkReachableOverride(true);
    engine::Settings::Set(analytics_settings::kNetworkCheckUrl, Url("/slow"));
    FlurryNetwork::CheckNetworkUseable();
    ASSERT_TRUE(FlurryNetwork::IsCheckingWeb());
    {
        engine::Runtime next;
        EXPECT_FALSE(FlurryNetwork::IsCheckingWeb());
    }
    EXPECT_TRUE(FlurryNetwork::IsCheckingWeb());
    RunFramesUntilTheWebCheckEnds();
    EXPECT_EQ(Events("analytics.jsonl"), (std::vector<Event>{{"NetworkUseable", "state", "on"}}));
}
