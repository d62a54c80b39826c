/*
 * Checks how locale names, country codes and web addresses become the values the Platform
 * functions return, and how overrides take the place of the real machine. Some tests call the
 * helpers in platform_detail directly, with tables of inputs; others set state through Platform
 * and read it back. That state outlasts a single call, so those tests hold a Runtime to start from
 * defaults. An address is first accepted or refused, and then goes to a handler or to an opener
 * program.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Platform.h"

using namespace engine;
using namespace engine::platform_detail;

namespace {

// A fresh run: no overrides.
class PlatformFixture : public ::testing::Test {
protected:
    // Built anew for each test; UnknownUntilSet and the clipboard test read their values before
    // setting any, so they need this clean start.
    Runtime rt;
};

using PlatformLanguage = PlatformFixture;
using PlatformCountry = PlatformFixture;
using PlatformServices = PlatformFixture;
using PlatformOpenURL = PlatformFixture;

TEST(PlatformLanguageTable, LocaleNamesMapToLanguages) {
    // The language code before the first separator decides, in either case and with _ or -, while
    // encoding and modifier are ignored. Chinese also needs the script or region: TW, HK, MO and
    // Hant give the traditional form, the rest simplified. An unlisted language, C, POSIX and an
    // empty name all fall back to English.
    const std::pair<const char*, const char*> cases[] = {
        {"en_US.UTF-8", "English"},
        {"en_GB", "English"},
        {"es_ES.UTF-8", "Spanish"},
        {"es_MX", "Spanish"},
        {"pt_BR.UTF-8", "Portuguese"},
        {"pt_PT", "Portuguese"},
        {"fr_CA.UTF-8", "French"},
        {"de_DE@euro", "German"},
        {"DE", "German"},
        {"it_IT", "Italian"},
        {"ru_RU.KOI8-R", "Russian"},
        {"ja_JP.eucJP", "Japanese"},
        {"ko_KR.UTF-8", "Korean"},
        {"zh_CN.UTF-8", "ChineseSimplified"},
        {"zh_SG", "ChineseSimplified"},
        {"zh", "ChineseSimplified"},
        {"zh_TW.UTF-8", "ChineseTraditional"},
        {"zh_HK", "ChineseTraditional"},
        {"zh_MO", "ChineseTraditional"},
        {"zh-Hant", "ChineseTraditional"},
        {"zh_Hans_HK", "ChineseSimplified"},  // the script tag beats the region
        {"pl_PL", "Polish"},
        {"sv_SE", "Swedish"},
        {"cs_CZ", "Czech"},
        {"hu_HU", "Hungarian"},
        {"th_TH", "Thai"},
        {"tr_TR", "Turkish"},
        {"nl_BE", "Dutch"},
        {"id_ID", "Indonesian"},
        {"ar_EG.UTF-8", "Arabic"},
        {"C", "English"},
        {"POSIX", "English"},
        {"C.UTF-8", "English"},
        {"", "English"},
        {"sr_RS@latin", "English"},  // not shipped
        {"ja-JP", "Japanese"},
    };
    for (const auto& [locale, language] : cases) {
        EXPECT_EQ(LanguageFromLocale(locale), language) << "locale '" << locale << "'";
    }
}

TEST(PlatformLanguageTable, LocaleVariablesFollowTheirPrecedence) {
    using Env = std::map<std::string, std::string>;
    // The order is LANGUAGE, LC_ALL, LC_MESSAGES, LANG. LANGUAGE is a colon-separated list whose
    // first non-empty item counts, so ":es:en" gives "es". An empty variable is passed over as if
    // unset, and with nothing set the result is "C".
    const std::pair<Env, const char*> cases[] = {
        {{{"LANGUAGE", "pt_BR:pt:en"}, {"LC_ALL", "de_DE"}, {"LANG", "en_US"}}, "pt_BR"},
        {{{"LANGUAGE", ":es:en"}, {"LANG", "en_US"}}, "es"},
        {{{"LANGUAGE", ""}, {"LC_ALL", "de_DE.UTF-8"}, {"LC_MESSAGES", "fr_FR"}, {"LANG", "en_US"}},
         "de_DE.UTF-8"},
        {{{"LC_MESSAGES", "fr_FR"}, {"LANG", "en_US"}}, "fr_FR"},
        {{{"LANG", "ja_JP.UTF-8"}}, "ja_JP.UTF-8"},
        {{}, "C"},
    };
    for (const auto& [env, expected] : cases) {
        // The lookup is handed in as a function, so these rows never touch the process
        // environment. The capture renames env because C++17 lambdas cannot capture a structured
        // binding directly. The returned pointers refer to strings in the table, which outlives
        // the call.
        auto getenv = [&env = env](const char* name) -> const char* {
            auto it = env.find(name);
            return it == env.end() ? nullptr : it->second.c_str();
        };
        EXPECT_EQ(LocaleFromEnvironment(getenv), expected);
    }
}

TEST_F(PlatformLanguage, OverrideWinsOverTheEnvironment) {
    // Restores the process environment afterwards.
    struct Saved {
        const char* name;
        std::optional<std::string> value;
    };
    std::vector<Saved> saved;
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(name);
        // The value is copied, since later changes to the environment may invalidate the pointer
        // from getenv. An empty optional marks a variable that was not set, as opposed to one set
        // to nothing.
        saved.push_back({name, v ? std::optional<std::string>(v) : std::nullopt});
        // All four are cleared, because any of the other three would outrank the LANG set below.
        unsetenv(name);
    }
    setenv("LANG", "es_ES.UTF-8", 1);
    EXPECT_EQ(Platform::DeviceLanguage(), "Spanish");
    Platform::SetDeviceLanguageOverride("French");
    EXPECT_EQ(Platform::DeviceLanguage(), "French");
    // --lang takes a locale too.
    for (const auto& [given, language] : std::vector<std::pair<const char*, const char*>>{
             {"pt_BR.UTF-8", "Portuguese"}, {"es", "Spanish"}, {"C", "English"}, {"de-DE", "German"}}) {
        Platform::SetDeviceLanguageOverride(given);
        EXPECT_EQ(Platform::DeviceLanguage(), language) << given;
    }
    // An empty override removes it, and the answer comes from LANG again.
    Platform::SetDeviceLanguageOverride("");
    EXPECT_EQ(Platform::DeviceLanguage(), "Spanish");
    // The checks above are EXPECTs, which carry on after a failure, so this restore is still
    // reached; an ASSERT before it could return early and leave the environment changed.
    for (const auto& s : saved) {
        if (s.value) {
            setenv(s.name, s.value->c_str(), 1);
        } else {
            unsetenv(s.name);
        }
    }
}

TEST_F(PlatformCountry, CodesAreNormalisedOrUnknown) {
    // Surrounding white space is trimmed and letters are lowered, so " gb\n" becomes "gb".
    // Anything other than exactly two letters is unknown.
    const std::pair<const char*, const char*> cases[] = {
        {"", "unknown"},    {"us", "us"},      {"BR", "br"},     {" gb\n", "gb"},
        {"usa", "unknown"}, {"1x", "unknown"}, {"u", "unknown"},
    };
    Log::SetQuiet(true);
    for (const auto& [input, expected] : cases) {
        // A valid country is set first, so "unknown" afterwards proves that bad input clears the
        // old value instead of leaving it.
        Platform::SetNetworkCountry("de");
        Platform::SetNetworkCountry(input);
        EXPECT_EQ(Platform::NetworkCountry(), expected) << "input '" << input << "'";
    }
    Log::SetQuiet(false);
}

TEST_F(PlatformCountry, UnknownUntilSet) {
    EXPECT_EQ(Platform::NetworkCountry(), "unknown");
}

TEST_F(PlatformServices, ReachabilityOverrideDecides) {
    // Both answers are forced in turn, so the result cannot simply be the machine's real network
    // state.
    Platform::SetNetworkReachableOverride(false);
    EXPECT_FALSE(Platform::IsNetworkReachable());
    Platform::SetNetworkReachableOverride(true);
    EXPECT_TRUE(Platform::IsNetworkReachable());
}

TEST_F(PlatformServices, InstalledPackagesMatchWholeNames) {
    Platform::SetInstalledPackages({"com.example.chat", "com.example.photos"});
    EXPECT_TRUE(Platform::IsPackageInstalled("com.example.chat"));
    // Neither a prefix of a listed name nor a longer name that starts with one may match.
    EXPECT_FALSE(Platform::IsPackageInstalled("com.example"));
    EXPECT_FALSE(Platform::IsPackageInstalled("com.example.chat2"));
    Platform::SetInstalledPackages({"org.other"});
    EXPECT_FALSE(Platform::IsPackageInstalled("com.example.chat")) << "a new list replaces the old one";
    EXPECT_TRUE(Platform::IsPackageInstalled("org.other"));
}

TEST_F(PlatformOpenURL, AddressIsOneArgumentWhateverItContains) {
    // Shell characters such as $(id), ; and | must reach the argument list unchanged, inside a
    // single element. The scheme is matched without regard to case, and the address keeps its
    // original spelling.
    const char* accepted[] = {
        "https://example.com/",
        "http://example.com/a?b=1&c=$(id);`ls`|cat>x",
        "HTTPS://EXAMPLE.COM/Path",
        "mailto:help@example.com?subject=Hi%20there",
    };
    for (const char* url : accepted) {
        auto argv = OpenURLArgv(url);
        // Stops the test here on a refusal, because the next line dereferences the result.
        ASSERT_TRUE(argv) << url;
        EXPECT_EQ(*argv, (std::vector<std::string>{"xdg-open", url}));
    }
}

TEST_F(PlatformOpenURL, OtherSchemesAndMalformedAddressesAreRefused) {
    // Besides other schemes, the list has addresses with no host, no scheme, a space or a control
    // character. "-h" matters because a program could read it as an option.
    const char* refused[] = {
        "file:///etc/passwd",
        "javascript:alert(1)",
        "ftp://example.com/",
        "market://details?id=x",
        "",
        "http://",
        "-h",
        "example.com",
        "https://example.com/a b",
        "https://example.com/\nrm -rf ~",
        "https:/\x7f",
    };
    for (const char* url : refused) EXPECT_FALSE(OpenURLArgv(url)) << url;
}

TEST_F(PlatformOpenURL, HandlerSeesAcceptedAddressesOnly) {
    std::vector<std::string> opened;
    // The handler receives accepted addresses in place of an opener program. It holds a reference
    // to the local list, so it must not be called once this test has returned.
    Platform::SetOpenURLHandler([&](const std::string& url) { opened.push_back(url); });
    EXPECT_TRUE(Platform::OpenURL("https://example.com/rate"));
    Log::SetQuiet(true);
    LogCapture log;
    EXPECT_FALSE(Platform::OpenURL("file:///etc/passwd"));
    Log::SetQuiet(false);
    EXPECT_TRUE(log.Contains("file:///etc/passwd")) << log.Text();
    EXPECT_EQ(opened, std::vector<std::string>{"https://example.com/rate"});
}

TEST_F(PlatformOpenURL, AnOpenerThatCannotStartAnswersFalse) {
    // No program of this name is expected to exist, so starting it fails; OpenURL has to return
    // false and name the program in the log.
    Platform::SetOpenURLProgram("emblemix-test-no-such-opener");
    Log::SetQuiet(true);
    LogCapture log;
    EXPECT_FALSE(Platform::OpenURL("https://example.com/privacy"));
    Log::SetQuiet(false);
    EXPECT_TRUE(log.Contains("emblemix-test-no-such-opener")) << log.Text();
    // The standard true command starts, ignores its arguments and succeeds, so this covers the
    // working path without opening a browser.
    Platform::SetOpenURLProgram("true");
    EXPECT_TRUE(Platform::OpenURL("https://example.com/privacy"));
}

TEST_F(PlatformServices, TheClipboardKeepsWhatWasCopied) {
    EXPECT_EQ(Platform::ClipboardText(), "");
    Platform::SetClipboardText("support@example.com");
    EXPECT_EQ(Platform::ClipboardText(), "support@example.com");
}

}  // namespace
