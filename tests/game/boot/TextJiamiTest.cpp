#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "game/boot/TextJiami.h"

using namespace emblemix;

namespace {
struct CipherKey : ::testing::Test {
    void SetUp() override { TextJiami::SetKeyForTests("qmrtw83v"); }
    engine::Runtime rt;  // the test key is the run's
};
}  // namespace

TEST_F(CipherKey, RoundTripWithAnyNineTrailingCharacters) {
    const std::string texts[] = {"a", "<Level-1><Question>Red fruit?</Question></Level-1>",
                                 "Qué fruta — ação, 日本語", std::string(1000, 'x')};
    for (const auto& text : texts) {
        std::string stored = TextJiami::Encrypt(text);
        ASSERT_FALSE(stored.empty());
        for (const char* nine : {"123456789", "abcdefghi", "=========", "EmbX.v1.9"})
            EXPECT_EQ(TextJiami::Decrypt(stored + nine), text) << nine;
    }
}

TEST_F(CipherKey, TheExchangeIsPartOfTheFormat) {
    // A plain AES-CBC ciphertext (without the two bytes exchanged) must not decipher to
    // the text: readers and the content tool have to agree on the exchange.
    std::string stored = TextJiami::Encrypt("sixteen letters!");
    std::string again = TextJiami::Encrypt("sixteen letters!");
    EXPECT_EQ(stored, again);  // deterministic: same key, same IV
    engine::Log::SetQuiet(true);
    std::string bad = stored;
    std::swap(bad[4], bad[14]);  // move Base64 characters around: a damaged file
    EXPECT_NE(TextJiami::Decrypt(bad + "123456789"), "sixteen letters!");
    engine::Log::SetQuiet(false);
}

TEST_F(CipherKey, BadInputIsLoggedAndReadsAsEmpty) {
    engine::Log::SetQuiet(true);
    engine::LogCapture log;
    for (std::string input : {std::string(), std::string("short"), std::string("123456789"),
                              std::string("not base64 at all!!123456789"), std::string("QUJDRA==123456789"),
                              std::string(5000, 'A') + "123456789"})
        EXPECT_EQ(TextJiami::Decrypt(input), "") << input.substr(0, 20);
    EXPECT_TRUE(log.Contains("TextJiami"));
    TextJiami::SetKeyForTests("short");
    EXPECT_EQ(TextJiami::Encrypt("x"), "");
    EXPECT_TRUE(log.Contains("8 characters"));
    engine::Log::SetQuiet(false);
}

TEST_F(CipherKey, RandomBytesNeverCrash) {
    engine::Log::SetQuiet(true);
    uint32_t state = 12345;
    for (int round = 0; round < 300; round++) {
        std::string junk;
        int n = static_cast<int>(state % 200);
        for (int i = 0; i < n; i++) {
            state = state * 1664525u + 1013904223u;
            junk += static_cast<char>(state >> 24);
        }
        TextJiami::Decrypt(junk);
        // A valid stored text with random damage must not crash either.
        std::string stored = TextJiami::EncryptForStorage("<root><Level-1/></root>");
        stored[state % stored.size()] = static_cast<char>(state >> 16);
        TextJiami::Decrypt(stored);
    }
    engine::Log::SetQuiet(false);
}

TEST_F(CipherKey, LineBreaksAndBlanksInAStoredFileAreSkipped) {
    std::string text(3000, 'q');
    std::string stored = TextJiami::Encrypt(text);
    // Wrapped as base64 tools wrap it, with Windows line ends, and a stray blank and tab.
    std::string wrapped;
    for (size_t at = 0; at < stored.size(); at += 76) wrapped += stored.substr(at, 76) + "\r\n";
    wrapped.insert(10, " ");
    wrapped.insert(200, "\t");
    EXPECT_EQ(TextJiami::Decrypt(wrapped + "123456789\n"), text);
    EXPECT_EQ(TextJiami::Decrypt(stored + "123456789"), text) << "and without any";
}
