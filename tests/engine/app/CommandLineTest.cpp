/*
 * Checks how command-line arguments land in AppOptions, which messages bad ones produce and what
 * the help text mentions; a last test covers the layered Settings store. ParseCommandLine fills
 * the options it is given and returns an optional error, so an empty result means success. Some
 * flags have no field checked here and instead arrive as key and value pairs in the settings list,
 * the same list that --set adds to.
 */
#include <gtest/gtest.h>

#include "engine/app/CommandLine.h"
#include "engine/app/Settings.h"
#include "engine/core/Runtime.h"

using namespace engine;

TEST(CommandLine, ParsesEveryFlag) {
    AppOptions o;
    // One call carries many flags, so it also shows that a flag without a value, such as
    // --test-mode, does not swallow the flag after it.
    auto error = ParseCommandLine({"--headless", "--data-dir", "d", "--now", "2026-12-22 09:00:00", "--seed", "7",
                                   "--country", "cn", "--lang", "Spanish", "--script", "s", "--screenshot", "p.png",
                                   "--frames", "30", "--size", "1080x1920", "--test-mode", "--resources", "r",
                                   "--streaming-assets", "sa", "--print-prefs", "--set", "a=b=c", "--renderer",
                                   "software"},
                                  o);
    ASSERT_FALSE(error) << *error;
    EXPECT_TRUE(o.headless && o.testMode && o.printPrefs);
    EXPECT_EQ(o.dataDir, "d");
    EXPECT_EQ(o.now, "2026-12-22 09:00:00");
    EXPECT_EQ(*o.seed, 7u);
    EXPECT_EQ(o.country, "cn");
    EXPECT_EQ(o.lang, "Spanish");
    EXPECT_EQ(*o.frames, 30);
    EXPECT_EQ(o.width, 1080);
    EXPECT_EQ(o.height, 1920);
    EXPECT_EQ(o.streamingAssets, "sa");
    EXPECT_EQ(o.renderer, "software");
    ASSERT_EQ(o.settings.size(), 1u);
    // Only the first equals sign splits the pair: "a=b=c" gives the key "a" and the value "b=c".
    EXPECT_EQ(o.settings[0].second, "b=c");
}

TEST(CommandLine, ASpecialLevelTravelsAsItsSetting) {
    AppOptions o;
    auto error = ParseCommandLine({"--special-level", "12"}, o);
    ASSERT_FALSE(error) << *error;
    ASSERT_EQ(o.settings.size(), 1u);
    EXPECT_EQ(o.settings[0].first, "specialLevel");
    EXPECT_EQ(o.settings[0].second, "12");
}

TEST(CommandLine, RejectsBadValuesWithAClearMessage) {
    // The message is a fragment that must occur somewhere in the error, so a short one such as
    // "--now wants" leaves the rest of the wording free. Several inputs have the right shape but
    // an impossible value: "5x5" is refused as a size, February 30 as a date and 0 as a level.
    struct Case {
        std::vector<std::string> args;
        std::string message;
    } cases[] = {
        {{"--bogus"}, "unknown flag \"--bogus\""},
        {{"--frames"}, "--frames wants a number"},
        {{"--frames", "-3"}, "--frames wants a number"},
        {{"--size", "540"}, "--size wants WxH"},
        {{"--size", "5x5"}, "--size wants WxH"},
        {{"--now", "12/22/2026"}, "--now wants"},
        {{"--now", "2026-02-30 00:00:00"}, "--now wants"},
        {{"--seed", "abc"}, "--seed wants a number"},
        {{"--set", "novalue"}, "--set wants KEY=VALUE"},
        {{"--data-dir"}, "--data-dir needs a value"},
        {{"--renderer", "vulkan"}, "--renderer wants auto, gpu or software"},
        {{"--level-pull-url", "ftp://example.com/"}, "--level-pull-url wants an http:// or https:// address"},
        {{"--level-pull-url", "file:///etc/"}, "--level-pull-url wants an http:// or https:// address"},
        {{"--level-pull-url"}, "--level-pull-url wants"},
        {{"--promo-url", "ftp://example.com/"}, "--promo-url wants an http:// or https:// address"},
        {{"--promo-url"}, "--promo-url wants"},
        {{"--special-level", "0"}, "--special-level wants a level number"},
        {{"--special-level", "x"}, "--special-level wants a level number"},
    };
    for (auto& c : cases) {
        // Fresh options for each case, so nothing parsed earlier can affect the next one.
        AppOptions o;
        auto error = ParseCommandLine(c.args, o);
        // ASSERT leaves the whole test at the first input that is wrongly accepted, since there
        // would be no error to dereference below. A wrong message only fails its own case and the
        // loop goes on.
        ASSERT_TRUE(error) << c.args[0];
        EXPECT_NE(error->find(c.message), std::string::npos) << *error;
    }
}

// The content server's address travels as a setting.
TEST(CommandLine, TheLevelPullAddressBecomesItsSetting) {
    AppOptions o;
    ASSERT_FALSE(ParseCommandLine({"--level-pull-url", "https://content.example/levels/"}, o));
    ASSERT_EQ(o.settings.size(), 1u);
    // The extra parentheses are needed: without them the preprocessor would split the macro's
    // arguments at the comma inside the template brackets.
    EXPECT_EQ(o.settings[0], (std::pair<std::string, std::string>{"levelPullUrl", "https://content.example/levels/"}));
}

// So does the promotion server's.
TEST(CommandLine, ThePromotionAddressBecomesItsSetting) {
    AppOptions o;
    ASSERT_FALSE(ParseCommandLine({"--promo-url", "http://127.0.0.1:8080/"}, o));
    ASSERT_EQ(o.settings.size(), 1u);
    EXPECT_EQ(o.settings[0], (std::pair<std::string, std::string>{"promoUrl", "http://127.0.0.1:8080/"}));
}

TEST(CommandLine, HelpListsEveryFlagAndCommand) {
    // The command words end in a space so that a longer name cannot stand in for a shorter one:
    // "tapxy " does not satisfy "tap ".
    std::string help = CommandLineHelp("emblemix");
    for (const char* word : {"--headless", "--data-dir", "--now", "--seed", "--country", "--lang", "--script",
                             "--screenshot", "--frames", "--size", "--test-mode", "--version", "--resources",
                             "--streaming-assets", "--print-prefs", "--renderer", "--level-pull-url", "--promo-url", "--special-level", "wait ", "wait-net ", "frames ", "tap ", "tapxy ", "drag ",
                             "key ", "type ", "scene ", "clock ", "set-kv ", "shot ", "dump ", "expect-kv ",
                             "expect-text ", "expect-active ", "quit"})
        EXPECT_NE(help.find(word), std::string::npos) << word;
}

TEST(Settings, LaterSourcesOverrideEarlierOnes) {
    Runtime rt;
    Settings::SetDefault("server", "a");
    Settings::SetDefault("retries", "3");
    EXPECT_EQ(Settings::Get("server"), "a");
    // An explicit value wins over the default set earlier.
    Settings::Set("server", "b");
    EXPECT_EQ(Settings::Get("server"), "b");
    EXPECT_EQ(Settings::GetInt("retries"), 3);
    // "b" is not a number, so the caller's fallback of 9 comes back.
    EXPECT_EQ(Settings::GetInt("server", 9), 9);
    EXPECT_EQ(Settings::Get("missing", "x"), "x");
}
