#pragma once
// A reachability check that never holds up a frame: a TCP connection attempt on a worker
// thread (no ICMP, which needs privileges, and no shell). The main thread polls it; the
// answer counts as "unreachable" once 3 s of real time have passed without one (in every
// mode, headless too), so a slow name lookup cannot stretch the limit either.
#include <memory>
#include <string>

namespace emblemix {

class PingRequest {
public:
    static constexpr int kTimeoutMs = 3000;

    // Starts the attempt. "host", "host:port", "[v6]:port" or a bare IPv6 address; port
    // 443 by default. A malformed address is answered at once, false, with a log line.
    static std::shared_ptr<PingRequest> Start(const std::string& address);

    // True once the answer is known (or the time limit has passed).
    bool isDone() const;
    // True only when a connection was made in time; false while pending.
    bool result() const;
    // Blocks until the worker answers: for tools and tests, never for the main loop.
    bool Wait() const;

    // "host:port" split, or false for a malformed address (exposed for tests).
    static bool SplitAddress(const std::string& address, std::string& host, std::string& port);

    struct State;

private:
    std::shared_ptr<State> state_;
    double deadline_ = 0;
};

}  // namespace emblemix
