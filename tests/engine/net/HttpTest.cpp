#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

#include "engine/net/Http.h"
#include "support/RefusingPort.h"

using namespace engine;
using Clock = std::chrono::steady_clock;

namespace {

// A local server on 127.0.0.1 with a free port, serving from a background thread.
class HttpFixture : public ::testing::Test {
protected:
    void SetUp() override {
        for (int i = 0; i < 100000; ++i) body_.push_back(static_cast<char>((i * 7) % 256));
        server_.Get("/hello", [this](const httplib::Request&, httplib::Response& res) {
            res.set_content(body_, "application/octet-stream");
        });
        server_.Get("/redirect",
                    [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/hello"); });
        server_.Get("/loop",
                    [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/loop"); });
        server_.Get("/to-file", [](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("file:///etc/hostname");
        });
        server_.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            // Sleeps, but wakes at once when the test ends so teardown stays quick.
            std::unique_lock lock(mutex_);
            stopCv_.wait_for(lock, std::chrono::seconds(3), [this] { return stopping_; });
            res.set_content("late", "text/plain");
        });
        // Zeros without end and without a length, as a broken or hostile server sends them.
        server_.Get("/zeros", [this](const httplib::Request&, httplib::Response& res) {
            res.set_chunked_content_provider("application/octet-stream",
                                             [this](size_t, httplib::DataSink& sink) {
                                                 static const std::string chunk(64 * 1024, '\0');
                                                 {
                                                     std::lock_guard lock(mutex_);
                                                     if (stopping_) return false;
                                                 }
                                                 return sink.write(chunk.data(), chunk.size());
                                             });
        });
        // The same body without a length, in pieces of 7000 bytes: only the count of what
        // arrives can hold it to the limit.
        server_.Get("/hello-streamed", [this](const httplib::Request&, httplib::Response& res) {
            res.set_chunked_content_provider("application/octet-stream", [this](size_t offset, httplib::DataSink& sink) {
                if (offset >= body_.size()) {
                    sink.done();
                    return true;
                }
                size_t n = std::min<size_t>(7000, body_.size() - offset);
                return sink.write(body_.data() + offset, n);
            });
        });
        // No idle keep-alive connections, or stopping the server waits for them.
        server_.set_keep_alive_max_count(1);
        port_ = server_.bind_to_any_port("127.0.0.1");
        ASSERT_GT(port_, 0);
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // stop() is ignored until the accept loop runs, so wait for it.
        for (int i = 0; i < 5000 && !server_.is_running(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_TRUE(server_.is_running());
    }

    void TearDown() override {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        stopCv_.notify_all();
        server_.stop();
        thread_.join();
    }

    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }

    struct Polling {
        int frames = 0;
        Clock::duration longestUpdate{};
    };

    // Runs "frames" until the request is done, as the main loop would, and records
    // the longest single Update so the test can show none of them blocked.
    static Polling PollUntilDone(HttpRequest& request) {
        Polling p;
        auto giveUp = Clock::now() + std::chrono::seconds(20);
        while (!request.isDone() && Clock::now() < giveUp) {
            auto start = Clock::now();
            request.Poll();
            p.longestUpdate = std::max(p.longestUpdate, Clock::now() - start);
            ++p.frames;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return p;
    }

    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    std::string body_;
    std::mutex mutex_;
    std::condition_variable stopCv_;
    bool stopping_ = false;
};

using HttpGet = HttpFixture;
using HttpFailures = HttpFixture;
using HttpAbort = HttpFixture;
using HttpSizeLimit = HttpFixture;

TEST_F(HttpGet, SuccessDeliversTheBodyBytes) {
    auto request = HttpRequest::Get(Url("/hello"), 5.0);
    PollUntilDone(*request);
    ASSERT_TRUE(request->isDone());
    EXPECT_EQ(request->error(), "");
    EXPECT_EQ(request->responseCode(), 200);
    EXPECT_EQ(request->bytes(), std::vector<uint8_t>(body_.begin(), body_.end()));
    EXPECT_EQ(request->text(), body_);
    EXPECT_EQ(request->progress(), 1.0f);
    EXPECT_EQ(Http::ActiveCount(), 0u);
}

TEST_F(HttpGet, RedirectsAreFollowed) {
    auto request = HttpRequest::Get(Url("/redirect"), 5.0);
    PollUntilDone(*request);
    EXPECT_EQ(request->error(), "");
    EXPECT_EQ(request->responseCode(), 200);
    EXPECT_EQ(request->text(), body_);
}

TEST_F(HttpGet, OneUpdateDrivesEveryLiveRequest) {
    std::vector<std::shared_ptr<HttpRequest>> requests;
    for (int i = 0; i < 4; ++i) requests.push_back(HttpRequest::Get(Url("/hello"), 5.0));
    auto allDone = [&] {
        return std::all_of(requests.begin(), requests.end(), [](auto& r) { return r->isDone(); });
    };
    auto giveUp = Clock::now() + std::chrono::seconds(20);
    while (!allDone() && Clock::now() < giveUp) {
        Http::Update();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    for (auto& r : requests) {
        EXPECT_EQ(r->error(), "");
        EXPECT_EQ(r->bytes().size(), body_.size());
    }
}

// Every failure ends the request with a readable error, and no frame waits for it.
TEST_F(HttpFailures, ErrorsAreReportedWithoutBlockingAFrame) {
    RefusingPort refusing;
    struct Case {
        std::string name;
        std::string url;
        double timeout;
        std::string errorHas;
        long code;
    };
    const Case cases[] = {
        // The server sleeps 3 s; a blocking call would hold one frame for the full second.
        {"timeout", Url("/slow"), 1.0, "timeout", 0},
        {"not found", Url("/missing"), 5.0, "HTTP 404", 404},
        {"refused", "http://127.0.0.1:" + std::to_string(refusing.Port()) + "/", 5.0, "onnect", 0},
        {"redirect loop", Url("/loop"), 5.0, "edirect", 302},
        {"redirect to a local file", Url("/to-file"), 5.0, "rotocol", 302},
        {"not http", "file:///etc/hostname", 5.0, "rotocol", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto request = HttpRequest::Get(c.url, c.timeout);
        auto polling = PollUntilDone(*request);
        ASSERT_TRUE(request->isDone());
        EXPECT_NE(request->error().find(c.errorHas), std::string::npos) << request->error();
        EXPECT_EQ(request->responseCode(), c.code);
        // A generous bound: the point is "not blocked", not speed.
        EXPECT_LT(polling.longestUpdate, std::chrono::milliseconds(250));
    }
}

TEST_F(HttpFailures, TimeoutWaitsThroughManyFrames) {
    auto request = HttpRequest::Get(Url("/slow"), 0.5);
    auto polling = PollUntilDone(*request);
    EXPECT_NE(request->error().find("timeout"), std::string::npos) << request->error();
    // Half a second of 2 ms frames: a blocking implementation would need one or two.
    EXPECT_GT(polling.frames, 20);
    EXPECT_TRUE(request->bytes().empty());
}

// A response may not grow without bound: past the request's limit it fails, whether the
// server announced its size or streams without one, and nothing of it is kept.
TEST_F(HttpSizeLimit, ABodyPastTheLimitFailsTheRequest) {
    struct Case {
        std::string name;
        std::string path;
        long long limit;
        bool ok;
    };
    const long long size = static_cast<long long>(body_.size());
    const Case cases[] = {
        {"announced, exactly the limit", "/hello", size, true},
        {"announced, one byte over", "/hello", size - 1, false},
        {"announced, twice the limit", "/hello", size / 2, false},
        {"streamed, exactly the limit", "/hello-streamed", size, true},
        {"streamed, one byte over", "/hello-streamed", size - 1, false},
        {"streamed, twice the limit", "/hello-streamed", size / 2, false},
        {"streamed without end", "/zeros", 1 << 20, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto request = HttpRequest::Get(Url(c.path), 20.0, c.limit);
        PollUntilDone(*request);
        ASSERT_TRUE(request->isDone());
        if (c.ok) {
            EXPECT_EQ(request->error(), "");
            EXPECT_EQ(request->bytes().size(), body_.size());
        } else {
            EXPECT_NE(request->error().find("response too large"), std::string::npos) << request->error();
            EXPECT_NE(request->error().find(std::to_string(c.limit)), std::string::npos) << request->error();
            EXPECT_TRUE(request->bytes().empty());
        }
    }
    // The default limit also applies when the caller names none.
    auto request = HttpRequest::Get(Url("/zeros"), 20.0);
    PollUntilDone(*request);
    EXPECT_NE(request->error().find("response too large"), std::string::npos) << request->error();
    EXPECT_EQ(Http::ActiveCount(), 0u);
}

TEST_F(HttpAbort, AbortEndsTheRequest) {
    auto request = HttpRequest::Get(Url("/slow"), 10.0);
    for (int i = 0; i < 5; ++i) Http::Update();
    EXPECT_FALSE(request->isDone());
    request->Abort();
    EXPECT_TRUE(request->isDone());
    EXPECT_EQ(request->error(), "aborted");
    EXPECT_EQ(Http::ActiveCount(), 0u);
    Http::Update();
    EXPECT_EQ(request->error(), "aborted");
}

TEST_F(HttpAbort, DroppingTheHandleAbortsIt) {
    auto request = HttpRequest::Get(Url("/slow"), 10.0);
    Http::Update();
    ASSERT_EQ(Http::ActiveCount(), 1u);
    request.reset();
    EXPECT_EQ(Http::ActiveCount(), 0u);
    Http::Update();  // must not touch the freed request

    // The driver keeps working afterwards.
    auto next = HttpRequest::Get(Url("/hello"), 5.0);
    PollUntilDone(*next);
    EXPECT_EQ(next->error(), "");
}

}  // namespace
