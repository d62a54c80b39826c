#pragma once
// The text cipher of the built-in enciphered resources (levels, daily puzzles, trivia):
// AES-128-CBC with PKCS#7 padding, key and IV both the UTF-16LE bytes of an 8-character
// key from the settings ("cipherKey"), two ciphertext bytes exchanged, then Base64.
// The stored form carries nine more characters after the Base64 text, which readers drop.
#include <string>
#include <string_view>

namespace emblemix {

class TextJiami {
public:
    // Positions of the two exchanged ciphertext bytes; part of the content format, so
    // they never change. Both lie inside the first block, which every ciphertext has.
    static constexpr size_t kSwapA = 3;
    static constexpr size_t kSwapB = 11;
    // The nine characters the content tools append after the Base64 text.
    static constexpr std::string_view kTrailer = "EmbX.v1.9";

    // UTF-8 text -> AES -> exchange -> Base64. Logs and answers "" on failure.
    static std::string Encrypt(std::string_view text);
    // Drops the last nine characters, then Base64 -> exchange -> AES -> UTF-8 text.
    // Logs and answers "" on any failure (short, damaged or foreign input).
    static std::string Decrypt(std::string_view content);
    // Encrypt plus the nine trailing characters: the form stored in resource files.
    static std::string EncryptForStorage(std::string_view text);

    // The key in use: the "cipherKey" setting unless a test set one.
    static std::string Key();
    static void SetKeyForTests(std::string key);
};

}  // namespace emblemix
