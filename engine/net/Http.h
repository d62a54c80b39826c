#pragma once
// HTTP(S) GET that never blocks a frame. A request starts the moment it is made and
// advances whenever Http::Update() runs (the main loop calls it once per frame; a
// handle's Poll() does the same), so game code simply checks isDone() each frame.
//
// Use handles from the main thread. Dropping the last reference aborts the transfer at once,
// even while the host name is still being looked up.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class HttpRequest {
public:
    // Starts a GET at once. `timeoutSeconds` limits the whole transfer, counted in real
    // time (Http::WallSeconds) from now, connecting included; 0 or less means no limit. Redirects are followed
    // (a few at most) and only http/https are allowed, redirects included.
    // A response body larger than `maxBytes` (after decoding) fails the request with an
    // error "response too large: ..." and keeps none of it; a server announcing more
    // fails before sending. Each kind of request passes its own limit (a setting).
    static std::shared_ptr<HttpRequest> Get(const std::string& url, double timeoutSeconds,
                                            long long maxBytes = kDefaultMaxBytes);
    // What a request may receive unless its caller says otherwise.
    static constexpr long long kDefaultMaxBytes = 8ll << 20;

    ~HttpRequest();
    HttpRequest(const HttpRequest&) = delete;
    HttpRequest& operator=(const HttpRequest&) = delete;

    // Drives every live request one step, exactly like Http::Update().
    void Poll();
    // Stops the transfer; the request is then done with the error "aborted".
    void Abort();

    // Names as the phone engine's web request, so ported game code reads the same.
    bool isDone() const { return done_; }
    // Empty on success. Otherwise: curl's message for transport failures, a message
    // containing "timeout" when the time limit ran out, "HTTP <code>" for status >= 400,
    // "response too large: ..." past the size limit.
    const std::string& error() const { return error_; }
    // The final status (after redirects), 0 when no response arrived.
    long responseCode() const { return responseCode_; }
    const std::vector<uint8_t>& bytes() const { return body_; }
    std::string text() const { return std::string(body_.begin(), body_.end()); }
    // Download progress 0..1; 0 while the size is unknown, 1 once done.
    float progress() const;
    const std::string& url() const { return url_; }

private:
    friend class Http;
    friend struct HttpDriver;
    explicit HttpRequest(std::string url);
    void Finish(int curlCode);
    void Fail(std::string message);

    std::string url_;
    void* easy_ = nullptr;  // CURL*, kept out of this header
    bool active_ = false;   // added to the multi handle
    bool done_ = false;
    std::string error_;
    long responseCode_ = 0;
    std::vector<uint8_t> body_;
    long long downloaded_ = 0;
    long long expected_ = 0;
    long long maxBytes_ = kDefaultMaxBytes;
    bool tooLarge_ = false;
    char curlError_[256] = {};  // CURL_ERROR_SIZE
};

class Http {
public:
    // Advances all live requests without waiting; call once per frame.
    static void Update();
    // The clock network time limits count on: real seconds (steady, from an arbitrary
    // start) in every mode. Never the frame clock, which headless runs drive ahead of real
    // time: a local server taking its time would otherwise "time out" within milliseconds.
    static double WallSeconds();
    // Requests still in flight.
    static size_t ActiveCount();
};

}  // namespace engine
