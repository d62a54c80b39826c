#include "engine/net/Http.h"

#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <mutex>

#include "engine/core/Log.h"

namespace engine {

static_assert(CURL_ERROR_SIZE <= 256, "HttpRequest::curlError_ too small");

// Owns the one multi handle. Created on first use (which also runs curl's global
// init, once, thread-safely) and never destroyed: handles kept in other statics may
// outlive any destruction order we could pick.
struct HttpDriver {
    std::mutex mutex;
    CURLM* multi = nullptr;
    size_t active = 0;

    static HttpDriver& Instance() {
        static HttpDriver* driver = new HttpDriver();
        return *driver;
    }

    HttpDriver() {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        multi = curl_multi_init();
    }

    // One non-blocking step for every transfer, then hand out finished ones.
    // Caller holds the mutex.
    void Drive() {
        int running = 0;
        CURLMcode mc = curl_multi_perform(multi, &running);
        if (mc != CURLM_OK) Log::Errorf("Http: ", curl_multi_strerror(mc));
        int left = 0;
        while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
            if (msg->msg != CURLMSG_DONE) continue;
            char* priv = nullptr;
            curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &priv);
            auto* request = reinterpret_cast<HttpRequest*>(priv);
            CURLcode code = msg->data.result;
            Remove(request);
            request->Finish(code);
        }
    }

    static size_t OnBody(char* data, size_t size, size_t count, void* self) {
        auto* request = static_cast<HttpRequest*>(self);
        size_t n = size * count;
        // A body past the limit stops the transfer (curl ends it with a write error).
        if (static_cast<long long>(request->body_.size() + n) > request->maxBytes_) {
            request->tooLarge_ = true;
            return 0;
        }
        request->body_.insert(request->body_.end(), data, data + n);
        return n;
    }

    static int OnProgress(void* self, curl_off_t dltotal, curl_off_t dlnow, curl_off_t, curl_off_t) {
        auto* request = static_cast<HttpRequest*>(self);
        request->expected_ = dltotal;
        request->downloaded_ = dlnow;
        return 0;
    }

    void Remove(HttpRequest* request) {
        if (!request->active_) return;
        curl_multi_remove_handle(multi, static_cast<CURL*>(request->easy_));
        request->active_ = false;
        --active;
    }
};

HttpRequest::HttpRequest(std::string url) : url_(std::move(url)) {}

std::shared_ptr<HttpRequest> HttpRequest::Get(const std::string& url, double timeoutSeconds, long long maxBytes) {
    auto& driver = HttpDriver::Instance();
    std::shared_ptr<HttpRequest> request(new HttpRequest(url));
    request->maxBytes_ = std::max(0ll, maxBytes);
    std::lock_guard lock(driver.mutex);
    CURL* easy = curl_easy_init();
    if (!easy) {
        request->Fail("cannot create a transfer");
        return request;
    }
    request->easy_ = easy;
    HttpRequest* self = request.get();
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_PRIVATE, self);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, self->curlError_);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &HttpDriver::OnBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, self);
    curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, &HttpDriver::OnProgress);
    curl_easy_setopt(easy, CURLOPT_XFERINFODATA, self);
    curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
    // No SIGALRM games with other threads around.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
#if LIBCURL_VERSION_NUM >= 0x075700
    // A request dropped while the system resolver still looks up its host must not wait for
    // the lookup (seconds with a slow resolver, for ever with a dead one): curl leaves that
    // thread to finish on its own.
    curl_easy_setopt(easy, CURLOPT_QUICK_EXIT, 1L);
#endif
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
    // A server must not redirect us to file:// or anything else local.
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");  // whatever curl can decode
    curl_easy_setopt(easy, CURLOPT_USERAGENT, "Emblemix");
    // Refused at once when the server announces more; the write callback counts the rest.
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(self->maxBytes_));
    long connectMs = 15000;
    if (timeoutSeconds > 0) {
        long totalMs = std::max(1L, static_cast<long>(std::lround(timeoutSeconds * 1000.0)));
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, totalMs);
        connectMs = std::min(connectMs, totalMs);
    }
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, connectMs);

    CURLMcode mc = curl_multi_add_handle(driver.multi, easy);
    if (mc != CURLM_OK) {
        request->Fail(curl_multi_strerror(mc));
        return request;
    }
    request->active_ = true;
    ++driver.active;
    // Send now rather than at the next frame; curl only does non-blocking work here.
    driver.Drive();
    return request;
}

HttpRequest::~HttpRequest() {
    if (!easy_) return;
    auto& driver = HttpDriver::Instance();
    std::lock_guard lock(driver.mutex);
    driver.Remove(this);
    curl_easy_cleanup(static_cast<CURL*>(easy_));
}

void HttpRequest::Poll() {
    Http::Update();
}

void HttpRequest::Abort() {
    auto& driver = HttpDriver::Instance();
    std::lock_guard lock(driver.mutex);
    if (done_) return;
    driver.Remove(this);
    Fail("aborted");
}

float HttpRequest::progress() const {
    if (done_) return 1.0f;
    if (expected_ <= 0) return 0.0f;
    return std::clamp(static_cast<float>(downloaded_) / static_cast<float>(expected_), 0.0f, 1.0f);
}

void HttpRequest::Fail(std::string message) {
    error_ = std::move(message);
    done_ = true;
}

void HttpRequest::Finish(int curlCode) {
    CURL* easy = static_cast<CURL*>(easy_);
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &responseCode_);
    if (tooLarge_ || curlCode == CURLE_FILESIZE_EXCEEDED) {
        body_.clear();
        body_.shrink_to_fit();
        Fail("response too large: more than " + std::to_string(maxBytes_) + " bytes from " + url_);
        return;
    }
    if (curlCode != CURLE_OK) {
        std::string message = curl_easy_strerror(static_cast<CURLcode>(curlCode));
        if (curlError_[0] && message != curlError_) message += std::string(": ") + curlError_;
        Fail(curlCode == CURLE_OPERATION_TIMEDOUT ? "timeout: " + message : message);
        return;
    }
    if (responseCode_ >= 400) {
        Fail("HTTP " + std::to_string(responseCode_));
        return;
    }
    done_ = true;
}

void Http::Update() {
    auto& driver = HttpDriver::Instance();
    std::lock_guard lock(driver.mutex);
    if (driver.active > 0) driver.Drive();
}

double Http::WallSeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

size_t Http::ActiveCount() {
    auto& driver = HttpDriver::Instance();
    std::lock_guard lock(driver.mutex);
    return driver.active;
}

}  // namespace engine
