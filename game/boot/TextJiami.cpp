#include "engine/core/RunState.h"
#include "game/boot/TextJiami.h"

#include <openssl/evp.h>

#include <climits>
#include <memory>
#include <optional>
#include <vector>

#include "engine/app/Settings.h"
#include "engine/core/Log.h"

namespace emblemix {
namespace {

constexpr engine::RunValue<std::optional<std::string>> gTestKey{};

// The 8-character key as UTF-16LE: 16 bytes, used as key and IV alike. Only ASCII keys
// are meaningful here; anything else is refused.
bool KeyBytes(unsigned char out[16]) {
    std::string key = TextJiami::Key();
    if (key.size() != 8) {
        engine::Log::Errorf("TextJiami: the cipher key must have 8 characters, it has ", key.size());
        return false;
    }
    for (size_t i = 0; i < 8; i++) {
        if (static_cast<unsigned char>(key[i]) >= 0x80) {
            engine::Log::Error("TextJiami: the cipher key must be ASCII");
            return false;
        }
        out[2 * i] = static_cast<unsigned char>(key[i]);
        out[2 * i + 1] = 0;
    }
    return true;
}

using CipherCtx = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

std::optional<std::vector<unsigned char>> Run(bool encrypt, const unsigned char* data, size_t size) {
    unsigned char key[16];
    if (!KeyBytes(key)) return std::nullopt;
    CipherCtx ctx(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    if (!ctx || EVP_CipherInit_ex(ctx.get(), EVP_aes_128_cbc(), nullptr, key, key, encrypt ? 1 : 0) != 1)
        return std::nullopt;
    std::vector<unsigned char> out(size + 32);
    int len = 0, tail = 0;
    if (EVP_CipherUpdate(ctx.get(), out.data(), &len, data, static_cast<int>(size)) != 1) return std::nullopt;
    if (EVP_CipherFinal_ex(ctx.get(), out.data() + len, &tail) != 1) return std::nullopt;
    out.resize(static_cast<size_t>(len + tail));
    return out;
}

void Exchange(unsigned char* bytes, size_t size) {
    if (size > TextJiami::kSwapB) std::swap(bytes[TextJiami::kSwapA], bytes[TextJiami::kSwapB]);
}

std::string Base64Encode(const std::vector<unsigned char>& bytes) {
    std::string out(4 * ((bytes.size() + 2) / 3), '\0');
    int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), bytes.data(), static_cast<int>(bytes.size()));
    out.resize(static_cast<size_t>(n));
    return out;
}

// Base64 text to bytes in `out`, which the decipher then works on in place.
bool Base64Decode(std::string_view text, std::string& out) {
    // Line breaks and blanks are not part of the alphabet; a stored file may carry them.
    // Most carry none, and only those pay for a clean copy.
    std::string clean;
    // The four are the only characters at or below a blank; one plain pass finds them.
    bool blanks = false;
    for (char c : text) blanks |= static_cast<unsigned char>(c) <= ' ';
    if (blanks) {
        clean.reserve(text.size());
        for (char c : text)
            if (c != '\n' && c != '\r' && c != ' ' && c != '\t') clean += c;
        text = clean;
    }
    if (text.empty() || text.size() % 4 != 0 || text.size() / 4 * 3 > static_cast<size_t>(INT_MAX)) return false;
    out.resize(text.size() / 4 * 3);
    int n = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                            reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
    if (n < 0) return false;
    size_t pad = 0;
    if (text.back() == '=') pad++;
    if (text.size() >= 2 && text[text.size() - 2] == '=') pad++;
    out.resize(static_cast<size_t>(n) - pad);
    return true;
}

}  // namespace

std::string TextJiami::Key() { return gTestKey->has_value() ? **gTestKey : engine::Settings::Get("cipherKey"); }
void TextJiami::SetKeyForTests(std::string key) { gTestKey = std::move(key); }

std::string TextJiami::Encrypt(std::string_view text) {
    auto cipher = Run(true, reinterpret_cast<const unsigned char*>(text.data()), text.size());
    if (!cipher) {
        engine::Log::Error("TextJiami: Encrypt failed");
        return {};
    }
    Exchange(cipher->data(), cipher->size());
    return Base64Encode(*cipher);
}

std::string TextJiami::EncryptForStorage(std::string_view text) {
    std::string out = Encrypt(text);
    return out.empty() ? out : out + std::string(kTrailer);
}

std::string TextJiami::Decrypt(std::string_view content) {
    // Editors may add a final line break after the nine characters.
    while (!content.empty() && (content.back() == '\n' || content.back() == '\r')) content.remove_suffix(1);
    if (content.size() <= kTrailer.size()) {
        engine::Log::Errorf("TextJiami: Decrypt got ", content.size(), " characters, too short");
        return {};
    }
    content.remove_suffix(kTrailer.size());
    std::string out;
    if (!Base64Decode(content, out) || out.empty() || out.size() % 16 != 0) {
        engine::Log::Error("TextJiami: Decrypt got text that is not an enciphered resource");
        return {};
    }
    auto* bytes = reinterpret_cast<unsigned char*>(out.data());
    Exchange(bytes, out.size());
    // Deciphered in place: the plain text is never longer than the cipher text.
    unsigned char key[16];
    CipherCtx ctx(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    int len = 0, tail = 0;
    bool ok = KeyBytes(key) && ctx && EVP_DecryptInit_ex(ctx.get(), EVP_aes_128_cbc(), nullptr, key, key) == 1 &&
              EVP_DecryptUpdate(ctx.get(), bytes, &len, bytes, static_cast<int>(out.size())) == 1 &&
              EVP_DecryptFinal_ex(ctx.get(), bytes + len, &tail) == 1;
    if (!ok) {
        engine::Log::Error("TextJiami: Decrypt failed (wrong key or damaged text)");
        return {};
    }
    out.resize(static_cast<size_t>(len + tail));
    return out;
}

}  // namespace emblemix
