/*
 * Checks address parsing and the reachability request built on it, using real sockets on the
 * loopback interface so that no outside network is needed. A well-formed address yields a request
 * whose Wait gives the answer, while a malformed one is finished as soon as it is returned.
 */
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "game/boot/GameData.h"
#include "game/boot/PingRequest.h"
#include "tests/game/boot/BootTestKit.h"

using namespace emblemix;

namespace {

// A listening socket on the loopback interface; a connection to it succeeds.
struct Listener {
    int fd = -1;
    int port = 0;
    Listener() {
        fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // The port is still 0 here, so the system picks a free one; getsockname below reads back
        // which.
        bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
        // Nothing calls accept: the system completes connections into the backlog by itself, which
        // is enough for a connect to succeed.
        listen(fd, 4);
        socklen_t len = sizeof a;
        getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
        port = ntohs(a.sin_port);
    }
    ~Listener() { close(fd); }
};

struct Ping : boottest::BootWorld {};

TEST_F(Ping, AReachableAddressAnswersTrueOffTheMainThread) {
    Listener server;
    auto request = GameData::PingNetAddress("127.0.0.1:" + std::to_string(server.port));
    EXPECT_TRUE(request->Wait());
    EXPECT_TRUE(request->isDone());
    EXPECT_TRUE(request->result());
}

TEST_F(Ping, AClosedPortAnswersFalse) {
    int port;
    {
        // The listener closes at the end of this block, which leaves a port number that was free
        // to use but has nobody listening.
        Listener gone;
        port = gone.port;
    }
    auto request = GameData::PingNetAddress("127.0.0.1:" + std::to_string(port));
    EXPECT_FALSE(request->Wait());
    EXPECT_FALSE(request->result());
}

TEST_F(Ping, MalformedAddressesAnswerFalseAtOnce) {
    engine::Log::SetQuiet(true);
    for (const char* address :
         {"", "host:", "host:0", "host:70000", "host:12ab", "[::1", "a b", "[]:80", "x/y"}) {
        auto request = GameData::PingNetAddress(address);
        // There is no Wait here, so the request has to be finished already on return.
        EXPECT_TRUE(request->isDone()) << address;
        EXPECT_FALSE(request->result()) << address;
    }
}

TEST_F(Ping, AddressesSplitIntoHostAndPort) {
    struct Case {
        const char* address;
        const char* host;
        const char* port;
    };
    // Without a port 443 is used. Brackets are stripped from the host, and a bare "::1" is taken
    // whole as a host, not split at a colon.
    const Case cases[] = {{"example.org", "example.org", "443"},
                          {"example.org:80", "example.org", "80"},
                          {"[::1]:8080", "::1", "8080"},
                          {"::1", "::1", "443"},
                          {"10.0.0.1", "10.0.0.1", "443"}};
    for (const auto& c : cases) {
        std::string host, port;
        ASSERT_TRUE(PingRequest::SplitAddress(c.address, host, port)) << c.address;
        EXPECT_EQ(host, c.host);
        EXPECT_EQ(port, c.port);
    }
}

}  // namespace
