/*
 * Walks bytes one UTF-8 sequence at a time. SequenceAt gives the length to skip, or 0 at a bad
 * byte: IsValid stops there, while Escape writes that byte as hex and resumes at the next.
 */
#include "engine/core/Utf8.h"

namespace engine {
namespace {

// Length of the valid sequence starting at `i`, or 0 when there is none.
size_t SequenceAt(std::string_view s, size_t i) {
    auto at = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char c = at(i);
    if (c < 0x80) return 1;
    size_t n;
    unsigned char lo = 0x80, hi = 0xBF;  // bounds of the second byte
    // C0 and C1 could only begin overlong forms, and 80 to BF only continue a sequence, so neither
    // is a valid first byte.
    if (c >= 0xC2 && c <= 0xDF) {
        n = 2;
    } else if (c >= 0xE0 && c <= 0xEF) {
        n = 3;
        if (c == 0xE0) lo = 0xA0;       // overlong
        if (c == 0xED) hi = 0x9F;       // surrogates
    } else if (c >= 0xF0 && c <= 0xF4) {
        n = 4;
        if (c == 0xF0) lo = 0x90;       // overlong
        if (c == 0xF4) hi = 0x8F;       // past U+10FFFF
    } else {
        return 0;
    }
    // Rejects a sequence cut off by the end of the text, and keeps the reads below in bounds.
    if (i + n > s.size()) return 0;
    if (at(i + 1) < lo || at(i + 1) > hi) return 0;
    for (size_t k = 2; k < n; ++k)
        if ((at(i + k) & 0xC0) != 0x80) return 0;
    return n;
}

}  // namespace

bool Utf8::IsValid(std::string_view bytes) {
    for (size_t i = 0; i < bytes.size();) {
        size_t n = SequenceAt(bytes, i);
        if (n == 0) return false;
        i += n;
    }
    return true;
}

std::string Utf8::Escape(std::string_view bytes) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    out.reserve(bytes.size());
    for (size_t i = 0; i < bytes.size();) {
        size_t n = SequenceAt(bytes, i);
        if (n > 0) {
            out.append(bytes.substr(i, n));
            i += n;
            continue;
        }
        // Moves on by one byte only, so good text after a bad byte survives: C3 41 becomes "\xC3"
        // followed by "A".
        unsigned char c = static_cast<unsigned char>(bytes[i++]);
        out += "\\x";
        out += hex[c >> 4];
        out += hex[c & 0xF];
    }
    return out;
}

}  // namespace engine
