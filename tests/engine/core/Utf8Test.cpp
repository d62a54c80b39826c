/*
 * Runs tables of byte strings through the Utf8 functions and compares validity, escaping,
 * character splitting, upper-casing and mark folding with expected values. Most non-ASCII text is
 * spelled as hex escapes, so the exact bytes under test are visible. Smaller checks after the
 * tables cover stray bytes, prefixes, single code points and which strings count as one capital
 * letter.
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
    // Valid text comes back unchanged, while each byte of a broken sequence becomes four
    // characters, so the four bytes of "caf\xC3" grow to seven. The overlong pair would decode to
    // a plain slash, ED A0 80 to U+D800 and F4 90 80 80 to U+110000, none of them allowed in
    // UTF-8.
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
        // The JSON library throws when it dumps invalid UTF-8, so this shows that escaped text can
        // be stored in JSON.
        EXPECT_NO_THROW(nlohmann::json(escaped).dump());
    }
}

}  // namespace

namespace {

// One row per kind of text the tiles and slots meet: each character as a reader counts it,
// its upper case, and its upper case without marks.
TEST(Utf8, TextSplitsIntoCharactersAsReadAndUpperCasesByUnicode) {
    struct Case {
        const char* name;
        std::string text;
        std::vector<std::string> chars;
        std::string upper, folded;
    };
    // Counts are in characters, not bytes or code points: the decomposed row has six bytes and
    // five code points but four characters. Folding removes marks only, so Cyrillic gives the same
    // result in both upper-case columns.
    const Case cases[] = {
        {"ascii", "cat", {"c", "a", "t"}, "CAT", "CAT"},
        {"composed eñe", "ni\xC3\xB1o", {"n", "i", "\xC3\xB1", "o"}, "NI\xC3\x91O", "NINO"},
        // N + combining tilde is one character, stored composed.
        {"decomposed eñe", "NIN\xCC\x83O", {"N", "I", "\xC3\x91", "O"}, "NI\xC3\x91O", "NINO"},
        {"cedilla and tilde", "cora\xC3\xA7\xC3\xA3o", {"c", "o", "r", "a", "\xC3\xA7", "\xC3\xA3", "o"},
         "CORA\xC3\x87\xC3\x83O", "CORACAO"},
        {"accented capital", "cami\xC3\xB3n", {"c", "a", "m", "i", "\xC3\xB3", "n"}, "CAMI\xC3\x93N", "CAMION"},
        {"cyrillic", "\xD0\xB6\xD0\xB0", {"\xD0\xB6", "\xD0\xB0"}, "\xD0\x96\xD0\x90", "\xD0\x96\xD0\x90"},
        // A flag is two regional indicators; a family emoji is joined by zero-width joiners.
        {"flag", "\xF0\x9F\x87\xAA\xF0\x9F\x87\xB8!", {"\xF0\x9F\x87\xAA\xF0\x9F\x87\xB8", "!"},
         "\xF0\x9F\x87\xAA\xF0\x9F\x87\xB8!", "\xF0\x9F\x87\xAA\xF0\x9F\x87\xB8!"},
        {"spaces stay", "a b", {"a", " ", "b"}, "A B", "A B"},
        {"empty", "", {}, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Utf8::Graphemes(c.text), c.chars);
        EXPECT_EQ(Utf8::GraphemeCount(c.text), c.chars.size());
        EXPECT_EQ(Utf8::Upper(c.text), c.upper);
        EXPECT_EQ(Utf8::FoldedUpper(c.text), c.folded);
    }
}

TEST(Utf8, BrokenBytesStayOneCharacterEachAndPrefixesKeepWholeCharacters) {
    // A stray byte is neither dropped nor glued to its neighbours.
    EXPECT_EQ(Utf8::Graphemes("a\xFF" "b"), (std::vector<std::string>{"a", "\xFF", "b"}));
    EXPECT_EQ(Utf8::Upper("a\xFF"), "a\xFF");
    // The length counts characters, so 3 keeps n, i and the two-byte ñ, four bytes in all.
    EXPECT_EQ(Utf8::Prefix("ni\xC3\xB1o", 3), "ni\xC3\xB1");
    EXPECT_EQ(Utf8::Prefix("ab", 5), "ab");
    size_t i = 0;
    // A cut sequence decodes to the replacement character and moves the index by one byte, so a
    // decoding loop still advances.
    EXPECT_EQ(Utf8::Decode("\xC3", i), U'\uFFFD');
    EXPECT_EQ(i, 1u);
    std::string out;
    Utf8::Append(out, U'\u00D1');
    EXPECT_EQ(out, "\xC3\x91");
}

TEST(Utf8, OnlyCapitalLettersArePlayed) {
    // The last entry is two code points that compose to one capital letter, so it passes; a
    // combining mark alone, below, does not.
    for (const char* c : {"A", "Z", "\xC3\x91", "\xC3\x87", "\xD0\x96", "N\xCC\x83"}) EXPECT_TRUE(Utf8::IsUpperLetter(c)) << c;
    for (const char* c : {"a", "\xC3\xB1", "-", "7", " ", "", "'", "\xCC\x83"}) EXPECT_FALSE(Utf8::IsUpperLetter(c)) << c;
}

}  // namespace
