/*
 * Checks that Utf8 tells valid text from broken bytes, and that escaping leaves valid text alone
 * while turning each bad byte into readable ASCII. For example, the single byte 0xFF becomes the
 * four characters \xFF.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/Utf8.h"

using engine::Utf8;

namespace {

TEST(Utf8, ValidTextPassesAndBrokenBytesAreEscaped) {
    struct Case {
        const char* name;
        std::string bytes;
        bool valid;
        std::string escaped;
    };
    const Case cases[] = {
        {"ascii", "EnglishLevel", true, "EnglishLevel"},
        {"accents and emoji", "caf\xC3\xA9 \xF0\x9F\x98\x80", true, "caf\xC3\xA9 \xF0\x9F\x98\x80"},
        {"a lone 0xFF", "save-\xFF.json", false, "save-\\xFF.json"},
        {"a cut sequence at the end", "caf\xC3", false, "caf\\xC3"},
        {"an overlong slash", "\xC0\xAF", false, "\\xC0\\xAF"},
        {"a surrogate", "\xED\xA0\x80", false, "\\xED\\xA0\\x80"},
        {"past U+10FFFF", "\xF4\x90\x80\x80", false, "\\xF4\\x90\\x80\\x80"},
        {"empty", "", true, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Utf8::IsValid(c.bytes), c.valid);
        std::string escaped = Utf8::Escape(c.bytes);
        EXPECT_EQ(escaped, c.escaped);
        EXPECT_TRUE(Utf8::IsValid(escaped));
        // By default the JSON library throws when it dumps a string that is not valid UTF-8, so
        // escaped text has to be acceptable to it.
        EXPECT_NO_THROW(nlohmann::json(escaped).dump());
    }
}

}  // namespace
