/*
 * Answers questions about the device from values set for the current run, falling back for
 * language and connectivity to the process environment and the network interfaces. Each Platform
 * method works on one shared PlatformState, reached through State(), and takes its mutex around
 * access to the fields. The interface scan, URL handler, process launch and SDL calls happen after
 * the lock is released. The platform_detail functions use no shared state; DeviceLanguage and
 * OpenURL combine their results with the stored settings.
 */
#include "engine/platform/Platform.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <thread>
#include <unordered_set>

#include <SDL.h>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

extern char** environ;

namespace engine {
namespace {

// The run's overrides: a new Runtime sees the real machine again.
struct PlatformState : Service {
    std::mutex mutex;
    std::string languageOverride;
    // Empty, or two lower-case letters; SetNetworkCountry lets nothing else in.
    std::string country;
    // Unset means ask the interfaces, which is different from a forced false.
    std::optional<bool> reachable;
    std::unordered_set<std::string> packages;
    Platform::OpenURLHandler openUrlHandler;
    std::string openUrlProgram;
    std::string clipboard;
};

PlatformState& State() { return Runtime::Current().Service<PlatformState>(); }

std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && Lower(text.substr(0, prefix.size())) == prefix;
}

// Shows that a network link exists, not that the internet answers; a failed query counts as no
// network.
bool HasUpInterface() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return false;
    bool up = false;
    for (ifaddrs* it = list; it && !up; it = it->ifa_next) {
        if (!it->ifa_addr) continue;
        int family = it->ifa_addr->sa_family;
        unsigned flags = it->ifa_flags;
        up = (family == AF_INET || family == AF_INET6) && (flags & IFF_UP) && (flags & IFF_RUNNING) &&
             !(flags & IFF_LOOPBACK);
    }
    freeifaddrs(list);
    return up;
}

// Needs at least the program name in `args`. True means the process started; its exit status is
// discarded.
bool Spawn(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    // These pointers borrow from `args`, which outlives the posix_spawnp call.
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    int rc = posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ);
    if (rc != 0) {
        Log::Errorf("OpenURL: cannot start ", args[0], ": ", std::strerror(rc));
        return false;
    }
    // The opener may live as long as the browser it starts; reap it whenever it ends
    // so it never lingers as a zombie, without making the caller wait.
    std::thread([pid] {
        int status;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}

}  // namespace

namespace platform_detail {

std::string LanguageFromLocale(std::string_view locale) {
    std::string lower = Lower(locale);
    // "ll_CC.codeset@modifier": the codeset and modifier say nothing about the language.
    lower = lower.substr(0, lower.find_first_of(".@"));
    // For "pt_br" this gives "pt" and "br"; with no separator, npos makes the whole string the
    // language.
    size_t sep = lower.find_first_of("_-");
    std::string lang = lower.substr(0, sep);
    std::string rest = sep == std::string::npos ? "" : lower.substr(sep + 1);

    if (lang == "zh") {
        // Script tag first ("zh_Hans_HK" is simplified), then the regions that write
        // traditional characters.
        std::vector<std::string> tags;
        // An empty `rest` gives one empty tag that matches nothing. For "hans_hk" the tags are
        // "hans" and "hk", and the last pass sets `start` past the size, which ends the loop.
        for (size_t start = 0; start <= rest.size();) {
            size_t end = rest.find_first_of("_-", start);
            if (end == std::string::npos) end = rest.size();
            tags.push_back(rest.substr(start, end - start));
            start = end + 1;
        }
        auto has = [&](std::string_view tag) {
            return std::find(tags.begin(), tags.end(), tag) != tags.end();
        };
        if (has("hans")) return "ChineseSimplified";
        if (has("hant") || has("tw") || has("hk") || has("mo")) return "ChineseTraditional";
        return "ChineseSimplified";
    }
    static const std::pair<const char*, const char*> kNames[] = {
        {"en", "English"}, {"es", "Spanish"},    {"pt", "Portuguese"}, {"fr", "French"}, {"de", "German"},
        {"it", "Italian"}, {"ru", "Russian"},    {"ja", "Japanese"},   {"ko", "Korean"}, {"pl", "Polish"},
        {"sv", "Swedish"}, {"cs", "Czech"},      {"hu", "Hungarian"},  {"th", "Thai"},   {"tr", "Turkish"},
        {"nl", "Dutch"},   {"id", "Indonesian"}, {"in", "Indonesian"}, {"ar", "Arabic"},
    };
    for (const auto& [code, name] : kNames) {
        if (lang == code) return name;
    }
    return "English";  // also "C", "POSIX" and anything we do not ship
}

std::string LocaleFromEnvironment(const std::function<const char*(const char*)>& getenv) {
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = getenv(name);
        if (!value || !*value) continue;
        std::string_view v(value);
        // LANGUAGE is a priority list ("pt_BR:pt:en"); its first entry is the wish.
        if (std::string_view(name) == "LANGUAGE") {
            // With only colons the search gives npos; min turns that into the full length, since
            // remove_prefix past the end is undefined. The view is then empty and the next
            // variable is tried.
            v.remove_prefix(std::min(v.find_first_not_of(':'), v.size()));
            v = v.substr(0, v.find(':'));
        }
        if (!v.empty()) return std::string(v);
    }
    return "C";
}

std::optional<std::vector<std::string>> OpenURLArgv(std::string_view url) {
    bool allowed = false;
    for (std::string_view scheme : {"http://", "https://", "mailto:"}) {
        if (StartsWithNoCase(url, scheme) && url.size() > scheme.size()) allowed = true;
    }
    if (!allowed) return std::nullopt;
    // Blanks and control characters are never part of a well-formed address.
    bool clean = std::none_of(url.begin(), url.end(), [](char c) {
        auto u = static_cast<unsigned char>(c);
        return u <= 0x20 || u == 0x7f;
    });
    if (!clean) return std::nullopt;
    // The address stays one argument with its case intact. OpenURL may replace the first element
    // with another program.
    return std::vector<std::string>{"xdg-open", std::string(url)};
}

}  // namespace platform_detail

std::string Platform::DeviceLanguage() {
    {
        auto& s = State();
        std::lock_guard lock(s.mutex);
        if (!s.languageOverride.empty()) {
            // A language name ("Spanish") is taken as it is; a locale ("es_ES.UTF-8", "pt")
            // is read as the environment's would be.
            const std::string& o = s.languageOverride;
            // So "Spanish" is a name, while "es" fails on its first letter and "POSIX" goes on to
            // become "English". Names are not checked against the table.
            bool name = std::isupper(static_cast<unsigned char>(o[0])) && o.find_first_of("_-.@") == std::string::npos &&
                        o != "C" && o != "POSIX";
            return name ? o : platform_detail::LanguageFromLocale(o);
        }
    }
    return platform_detail::LanguageFromLocale(
        platform_detail::LocaleFromEnvironment([](const char* name) { return std::getenv(name); }));
}

void Platform::SetDeviceLanguageOverride(std::string language) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.languageOverride = std::move(language);
}

std::string Platform::NetworkCountry() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    return s.country.empty() ? "unknown" : s.country;
}

void Platform::SetNetworkCountry(std::string_view country) {
    std::string cc = Lower(country);
    cc.erase(0, cc.find_first_not_of(" \t\r\n"));
    // An all-blank value is already empty here; npos + 1 wraps to 0, so this erase does nothing. "
    // US " becomes "us".
    cc.erase(cc.find_last_not_of(" \t\r\n") + 1);
    bool valid = cc.size() == 2 && std::isalpha(static_cast<unsigned char>(cc[0])) &&
                 std::isalpha(static_cast<unsigned char>(cc[1]));
    // Empty input resets the country silently; "usa" is cleared with a warning.
    if (!cc.empty() && !valid) {
        Log::Warningf("Platform: network country '", country, "' is not a two-letter code; using unknown");
        cc.clear();
    }
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.country = cc;
}

bool Platform::IsNetworkReachable() {
    {
        auto& s = State();
        std::lock_guard lock(s.mutex);
        // Tests that a value is present, so an override of false is honoured too.
        if (s.reachable) return *s.reachable;
    }
    return HasUpInterface();
}

void Platform::SetNetworkReachableOverride(std::optional<bool> reachable) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.reachable = reachable;
}

void Platform::SetInstalledPackages(std::vector<std::string> packages) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    // Replaces the earlier set rather than adding to it; lookups are exact and case-sensitive.
    s.packages = std::unordered_set<std::string>(packages.begin(), packages.end());
}

bool Platform::IsPackageInstalled(std::string_view package) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    return s.packages.count(std::string(package)) > 0;
}

bool Platform::OpenURL(std::string_view url) {
    auto argv = platform_detail::OpenURLArgv(url);
    // The check comes before the handler, so a handler never sees a refused address.
    if (!argv) {
        Log::Errorf("OpenURL: refused '", url, "' (only http, https and mailto addresses open)");
        return false;
    }
    OpenURLHandler handler;
    {
        auto& s = State();
        std::lock_guard lock(s.mutex);
        // Copied so it can run unlocked: a handler that calls back into Platform would otherwise
        // lock this non-recursive mutex twice.
        handler = s.openUrlHandler;
        if (!s.openUrlProgram.empty()) argv->front() = s.openUrlProgram;
    }
    if (handler) {
        handler(std::string(url));
        return true;
    }
    return Spawn(*argv);
}

void Platform::SetOpenURLHandler(OpenURLHandler handler) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.openUrlHandler = std::move(handler);
}

void Platform::SetOpenURLProgram(std::string program) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.openUrlProgram = std::move(program);
}

void Platform::SetClipboardText(const std::string& text) {
    {
        auto& s = State();
        std::lock_guard lock(s.mutex);
        s.clipboard = text;
    }
    // Without SDL video the text is just kept; a failed desktop copy gives only a warning, and the
    // kept text stays.
    if (SDL_WasInit(SDL_INIT_VIDEO) && SDL_SetClipboardText(text.c_str()) != 0)
        Log::Warningf("clipboard: cannot copy: ", SDL_GetError());
}

// Returns the text last set in this run, not what another program put on the desktop's clipboard.
std::string Platform::ClipboardText() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    return s.clipboard;
}

}  // namespace engine
