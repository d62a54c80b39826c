#pragma once
// A static web server on loopback for tests: it serves the files of a folder (and any bodies
// a test puts in memory) from a background thread on a free port, and can misbehave the way
// real content servers do. Link cpp-httplib (pkg-config "cpp-httplib") where it is used.
//
//   TestHttpServer server(root);            // serves root/<path>
//   server.Put("/3.4/ServerConfig", text);  // or from memory, taking precedence
//   server.SetFault(Fault::Error500, "/3.4/");   // every path starting with the prefix
//   ... server.Url("/3.4/") ... server.Requests() ...
//
// Faults: Slow answers only after `slowSeconds`, Silent never answers (both until ReleaseHeld or Stop),
// Error500 answers status 500, Truncated announces the whole length and sends half of it.
#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace testsupport {

class TestHttpServer {
public:
    enum class Fault { None, Slow, Silent, Error500, Truncated };

    explicit TestHttpServer(std::filesystem::path root = {}) : root_(std::move(root)) {
        // Held answers keep their worker until released: leave plenty of workers.
        server_.new_task_queue = [] { return new httplib::ThreadPool(64); };
        server_.Get(".*", [this](const httplib::Request& req, httplib::Response& res) { Serve(req, res); });
        // One answer per connection: no idle keep-alive connection holds up Stop.
        server_.set_keep_alive_max_count(1);
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // A stop before the accept loop runs is lost, and the join would wait forever.
        for (int i = 0; i < 5000 && !server_.is_running(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~TestHttpServer() { Stop(); }
    TestHttpServer(const TestHttpServer&) = delete;
    TestHttpServer& operator=(const TestHttpServer&) = delete;

    int Port() const { return port_; }
    bool Running() const { return server_.is_running(); }
    std::string Url(std::string_view path = "/") const {
        return "http://127.0.0.1:" + std::to_string(port_) + std::string(path);
    }

    void SetRoot(std::filesystem::path root) {
        std::lock_guard lock(mutex_);
        root_ = std::move(root);
    }
    // A body served at `path` ahead of the folder's files.
    void Put(const std::string& path, std::string body) {
        std::lock_guard lock(mutex_);
        bodies_[path] = std::move(body);
    }
    void Remove(const std::string& path) {
        std::lock_guard lock(mutex_);
        bodies_.erase(path);
    }
    // The fault for every path that starts with `prefix` ("" is every path); Fault::None
    // clears it. The longest matching prefix wins.
    void SetFault(Fault fault, const std::string& prefix = "") {
        std::lock_guard lock(mutex_);
        if (fault == Fault::None)
            faults_.erase(prefix);
        else
            faults_[prefix] = fault;
    }
    void SetSlowSeconds(double seconds) {
        std::lock_guard lock(mutex_);
        slowSeconds_ = seconds;
    }

    // The paths asked for, in order of arrival.
    std::vector<std::string> Requests() const {
        std::lock_guard lock(mutex_);
        return requests_;
    }
    size_t CountRequests(std::string_view path) const {
        std::lock_guard lock(mutex_);
        return static_cast<size_t>(std::count(requests_.begin(), requests_.end(), path));
    }
    void ClearRequests() {
        std::lock_guard lock(mutex_);
        requests_.clear();
    }
    // The most requests that were being answered at the same time.
    int MaxInFlight() const {
        std::lock_guard lock(mutex_);
        return maxInFlight_;
    }

    // Lets every held (slow or silent) answer go now, to clients that have long given up.
    void ReleaseHeld() {
        {
            std::lock_guard lock(mutex_);
            generation_++;
        }
        wake_.notify_all();
    }

    // Wakes every held answer and stops; safe to call twice.
    void Stop() {
        {
            std::lock_guard lock(mutex_);
            if (stopped_) return;
            stopped_ = true;
        }
        wake_.notify_all();
        server_.stop();
        if (thread_.joinable()) thread_.join();
    }

private:
    void Serve(const httplib::Request& req, httplib::Response& res) {
        std::unique_lock lock(mutex_);
        requests_.push_back(req.path);
        maxInFlight_ = std::max(maxInFlight_, ++inFlight_);
        Fault fault = FaultFor(req.path);
        std::optional<std::string> body = BodyFor(req.path);
        int generation = generation_;
        auto released = [this, generation] { return stopped_ || generation_ != generation; };
        if (fault == Fault::Silent) {
            wake_.wait(lock, released);
        } else if (fault == Fault::Slow) {
            wake_.wait_for(lock, std::chrono::duration<double>(slowSeconds_), released);
        }
        --inFlight_;
        lock.unlock();

        if (fault == Fault::Error500) {
            res.status = 500;
            res.set_content("server error", "text/plain");
            return;
        }
        if (!body) {
            res.status = 404;
            res.set_content("not found", "text/plain");
            return;
        }
        if (fault == Fault::Truncated) {
            // The announced length is the whole body; the connection closes after half.
            auto shared = std::make_shared<std::string>(std::move(*body));
            size_t half = shared->size() / 2;
            res.set_content_provider(shared->size(), "application/octet-stream",
                                     [shared, half](size_t offset, size_t, httplib::DataSink& sink) {
                                         if (offset >= half) return false;
                                         sink.write(shared->data() + offset, half - offset);
                                         return true;
                                     });
            return;
        }
        res.set_content(*body, "application/octet-stream");
    }

    Fault FaultFor(const std::string& path) const {
        Fault best = Fault::None;
        size_t bestLength = 0;
        bool found = false;
        for (const auto& [prefix, fault] : faults_) {
            if (path.compare(0, prefix.size(), prefix) != 0) continue;
            if (!found || prefix.size() >= bestLength) {
                best = fault;
                bestLength = prefix.size();
                found = true;
            }
        }
        return best;
    }

    std::optional<std::string> BodyFor(const std::string& path) const {
        if (auto it = bodies_.find(path); it != bodies_.end()) return it->second;
        if (root_.empty() || path.find("..") != std::string::npos) return std::nullopt;
        std::filesystem::path file = root_ / std::filesystem::path(path).relative_path();
        std::error_code ec;
        if (!std::filesystem::is_regular_file(file, ec)) return std::nullopt;
        std::ifstream in(file, std::ios::binary);
        std::ostringstream out;
        out << in.rdbuf();
        return out.str();
    }

    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::filesystem::path root_;
    std::map<std::string, std::string> bodies_;
    std::map<std::string, Fault> faults_;
    double slowSeconds_ = 30;
    std::vector<std::string> requests_;
    int inFlight_ = 0;
    int maxInFlight_ = 0;
    int generation_ = 0;
    bool stopped_ = false;
};

}  // namespace testsupport
