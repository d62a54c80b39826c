/*
 * Start splits the address, gives host and port to a detached worker and returns a request that
 * shares one State with it. The worker resolves the name, tries the addresses and publishes ok and
 * done under the mutex. The main thread polls isDone, which also records expiry once the deadline
 * has passed, and then reads result; Wait blocks on the condition variable instead.
 */
#include "game/boot/PingRequest.h"

#include "engine/net/Http.h"

#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "engine/core/Log.h"

namespace emblemix {

struct PingRequest::State {
    std::mutex mutex;
    std::condition_variable cv;
    bool done = false;
    bool ok = false;
    bool expired = false;  // the main thread gave up waiting: the answer stays false
};

namespace {

bool IsPort(const std::string& s) {
    // Five digits at most keep the number below 100000, and the digit check below rules out signs
    // and blanks, so std::stoi can neither overflow nor throw. "65535" passes; "0" and "65536"
    // fail the range test.
    if (s.empty() || s.size() > 5) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    int n = std::stoi(s);
    return n >= 1 && n <= 65535;
}

// One non-blocking connect per address the name resolves to, each given the full limit.
bool TryConnect(const std::string& host, const std::string& port) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* list = nullptr;
    if (getaddrinfo(host.c_str(), port.c_str(), &hints, &list) != 0 || !list) return false;
    bool ok = false;
    for (addrinfo* a = list; a && !ok; a = a->ai_next) {
        int fd = socket(a->ai_family, a->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, a->ai_protocol);
        if (fd < 0) continue;
        int rc = connect(fd, a->ai_addr, a->ai_addrlen);
        if (rc == 0) {
            ok = true;
        } else if (errno == EINPROGRESS) {
            // POLLOUT only says that the attempt has ended, well or badly; SO_ERROR then tells
            // which. A poll that returns 0 ran out of time and leaves ok false, so the loop moves
            // on to the next address.
            pollfd p{fd, POLLOUT, 0};
            int n;
            do n = poll(&p, 1, PingRequest::kTimeoutMs);
            while (n < 0 && errno == EINTR);
            if (n == 1) {
                int err = 0;
                socklen_t len = sizeof err;
                ok = getsockopt(fd, SOL_SOCKET, SO_ERROR, &err, &len) == 0 && err == 0;
            }
        }
        close(fd);
    }
    freeaddrinfo(list);
    return ok;
}

}  // namespace

bool PingRequest::SplitAddress(const std::string& address, std::string& host, std::string& port) {
    port = "443";
    if (address.empty()) return false;
    if (address.front() == '[') {
        size_t close = address.find(']');
        if (close == std::string::npos || close == 1) return false;
        host = address.substr(1, close - 1);
        std::string rest = address.substr(close + 1);
        if (!rest.empty()) {
            if (rest.front() != ':') return false;
            port = rest.substr(1);
        }
    } else {
        size_t colon = address.find(':');
        // Only a single colon separates a port: "name:8080" splits into "name" and "8080", while
        // "::1" has several and stays whole with port 443. "name:" leaves an empty port, which
        // IsPort refuses.
        if (colon != std::string::npos && address.find(':', colon + 1) == std::string::npos) {
            host = address.substr(0, colon);
            port = address.substr(colon + 1);
        } else {
            host = address;  // a bare name, or an IPv6 address without a port
        }
    }
    if (host.empty() || !IsPort(port)) return false;
    for (char c : host)
        if (static_cast<unsigned char>(c) <= ' ' || c == '/' || c == '@') return false;
    return true;
}

std::shared_ptr<PingRequest> PingRequest::Start(const std::string& address) {
    auto request = std::make_shared<PingRequest>();
    request->state_ = std::make_shared<State>();
    request->deadline_ = engine::Http::WallSeconds() + kTimeoutMs / 1000.0;
    std::string host, port;
    if (!SplitAddress(address, host, port)) {
        engine::Log::Warningf("PingNetAddress: \"", address, "\" is not an address");
        request->state_->done = true;
        return request;
    }
    // Detached: the worker owns its share of the state, so dropping the request early
    // neither blocks nor leaves it writing to freed memory.
    std::thread([state = request->state_, host, port] {
        bool ok = TryConnect(host, port);
        std::lock_guard lock(state->mutex);
        state->ok = ok;
        state->done = true;
        state->cv.notify_all();
    }).detach();
    return request;
}

bool PingRequest::isDone() const {
    std::lock_guard lock(state_->mutex);
    // Expiry sticks, so a connection made later cannot turn a given-up request true. An answer
    // already in when this runs still counts, however late the poll comes.
    if (!state_->done && engine::Http::WallSeconds() >= deadline_) state_->expired = true;
    return state_->done || state_->expired;
}

bool PingRequest::result() const {
    std::lock_guard lock(state_->mutex);
    return state_->done && state_->ok && !state_->expired;
}

bool PingRequest::Wait() const {
    std::unique_lock lock(state_->mutex);
    // The predicate covers spurious wake-ups and a worker that finished before the wait began. A
    // malformed address has done set by Start, so this returns at once.
    state_->cv.wait(lock, [this] { return state_->done; });
    return state_->ok;
}

}  // namespace emblemix
