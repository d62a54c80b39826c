// The loopback server other tests run their content server on: each fault it offers must
// look to the game's HTTP client like the failure it stands for.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/net/Http.h"
#include "support/TestHttpServer.h"

using engine::HttpRequest;
using testsupport::TestHttpServer;
using Fault = TestHttpServer::Fault;

namespace {

// Drives the request from the calling thread, since it advances through Poll. After 20 seconds it
// gives up without reporting anything, so the caller has to check isDone before reading a result.
void PollUntilDone(HttpRequest& request) {
    auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!request.isDone() && std::chrono::steady_clock::now() < giveUp) {
        request.Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

}  // namespace

TEST(TestHttpServer, ServesFilesAndBodiesAndEachFaultFailsTheRequest) {
    // The process id keeps two test runs on one machine out of each other's directory.
    auto root = std::filesystem::temp_directory_path() / ("test-http-server-" + std::to_string(getpid()));
    std::filesystem::create_directories(root / "3.4");
    // The temporary stream is closed at the end of this statement, so all 10000 bytes are on disk
    // before the server starts.
    std::ofstream(root / "3.4" / "a.webp", std::ios::binary) << std::string(10000, 'a');
    TestHttpServer server(root);
    server.Put("/mem", "from memory");
    struct Case {
        const char* name;
        Fault fault;
        const char* path;
        double timeout;
        const char* errorHas;  // "" for success
        std::string body;
    };
    const Case cases[] = {
        {"file", Fault::None, "/3.4/a.webp", 5, "", std::string(10000, 'a')},
        {"memory", Fault::None, "/mem", 5, "", "from memory"},
        {"missing", Fault::None, "/3.4/b.webp", 5, "HTTP 404", ""},
        {"escape", Fault::None, "/../etc/hostname", 5, "HTTP 404", ""},
        {"500", Fault::Error500, "/3.4/a.webp", 5, "HTTP 500", ""},
        {"truncated", Fault::Truncated, "/3.4/a.webp", 5, "", ""},  // any error: curl's words vary
        {"slow", Fault::Slow, "/3.4/a.webp", 0.5, "timeout", ""},
        {"silent", Fault::Silent, "/3.4/a.webp", 0.5, "timeout", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the fault of the case before, so the cases do not depend on their order.
        server.SetFault(Fault::None);
        if (c.fault != Fault::None) server.SetFault(c.fault);
        auto request = HttpRequest::Get(server.Url(c.path), c.timeout);
        PollUntilDone(*request);
        ASSERT_TRUE(request->isDone());
        // The truncated case also has an empty errorHas, so the fault has to be checked too or
        // that case would be expected to succeed.
        bool wantOk = c.fault == Fault::None && std::string(c.errorHas).empty();
        if (wantOk) {
            EXPECT_EQ(request->error(), "");
            EXPECT_EQ(request->text(), c.body);
        } else {
            EXPECT_NE(request->error(), "");
            // Finding an empty string gives position 0, so the truncated case accepts whatever
            // error text came, while the others need their own words.
            EXPECT_NE(request->error().find(c.errorHas), std::string::npos) << request->error();
        }
    }
    // Five cases ask for this path: file, 500, truncated, slow and silent. A request answered with
    // a fault counts like a served one.
    EXPECT_EQ(server.CountRequests("/3.4/a.webp"), 5u);
    server.Stop();  // wakes the held answers at once
    std::filesystem::remove_all(root);
}
