#pragma once
// Desktop stand-ins for the services a phone gives the game: device language,
// mobile-network country, connectivity, installed apps, opening web addresses and the
// clipboard.
// Every answer can be overridden so tests and settings decide what the game sees; the
// overrides belong to the current run.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Platform {
public:
    // The English name of the user's language ("English", "Spanish",
    // "ChineseSimplified", ...), from the override or else the locale environment
    // (LANGUAGE, LC_ALL, LC_MESSAGES, LANG; first one set wins). Unknown -> "English".
    static std::string DeviceLanguage();
    // Empty clears the override.
    static void SetDeviceLanguageOverride(std::string language);

    // Two-letter lower-case country of the "mobile network", or "unknown".
    static std::string NetworkCountry();
    // From settings or --country. Case and surrounding blanks are forgiven; anything
    // but two letters is refused with a warning and reads as "unknown".
    static void SetNetworkCountry(std::string_view country);

    // True when some non-loopback interface is up, unless overridden.
    static bool IsNetworkReachable();
    static void SetNetworkReachableOverride(std::optional<bool> reachable);

    static void SetInstalledPackages(std::vector<std::string> packages);
    static bool IsPackageInstalled(std::string_view package);

    // Opens an http, https or mailto address in the desktop's handler, without a
    // shell and without waiting for it. Other schemes are refused with a log line.
    // Returns whether the address was handed on.
    static bool OpenURL(std::string_view url);
    // Tests capture addresses here instead of starting a program; empty restores.
    using OpenURLHandler = std::function<void(const std::string&)>;
    static void SetOpenURLHandler(OpenURLHandler handler);
    // The program that opens addresses (looked up in PATH); empty restores "xdg-open".
    static void SetOpenURLProgram(std::string program);

    // Puts text on the desktop's clipboard (when there is a desktop) and keeps it for the
    // run, so a headless run can tell what was copied.
    static void SetClipboardText(const std::string& text);
    static std::string ClipboardText();
};

// Pure helpers behind the calls above, exposed for tests.
namespace platform_detail {

// "pt_BR.UTF-8" -> "Portuguese"; also accepts "zh-Hant", "sr@latin", "C".
std::string LanguageFromLocale(std::string_view locale);
// Applies the precedence of the locale variables; `getenv` is injectable.
std::string LocaleFromEnvironment(const std::function<const char*(const char*)>& getenv);
// The argument vector for the opener, or nothing when the address is refused.
std::optional<std::vector<std::string>> OpenURLArgv(std::string_view url);

}  // namespace platform_detail

}  // namespace engine
