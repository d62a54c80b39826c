/*
 * Validates, splits, re-cases and repairs UTF-8 text, with utf8proc supplying the Unicode data.
 * SequenceAt is the byte-level test behind IsValid and Escape, while decoding steps through
 * utf8proc_iterate. Graphemes, the case functions and IsUpperLetter work on composed text, so
 * output can differ in bytes from the input even where it reads the same. Malformed bytes raise no
 * error: depending on the function they are kept, escaped or read as U+FFFD. Nothing is remembered
 * between calls.
 */
#include "engine/core/Utf8.h"

#include <cstdlib>
#include <memory>

#include <utf8proc.h>

namespace engine {
namespace {

// Length of the valid sequence starting at `i`, or 0 when there is none.
size_t SequenceAt(std::string_view s, size_t i) {
    // The cast matters: with a signed char, bytes from 0x80 up would be negative and miss the
    // range tests below.
    auto at = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char c = at(i);
    if (c < 0x80) return 1;
    size_t n;
    unsigned char lo = 0x80, hi = 0xBF;  // bounds of the second byte
    // C0 and C1 could only start overlong forms of ASCII, so they fall through to 0, as do lone
    // continuation bytes (80 to BF).
    if (c >= 0xC2 && c <= 0xDF) {
        n = 2;
    } else if (c >= 0xE0 && c <= 0xEF) {
        n = 3;
        // E0 9F BF would spell U+07FF, which fits in two bytes; A0 is the first second byte that
        // needs three.
        if (c == 0xE0) lo = 0xA0;       // overlong
        if (c == 0xED) hi = 0x9F;       // surrogates
    } else if (c >= 0xF0 && c <= 0xF4) {
        n = 4;
        if (c == 0xF0) lo = 0x90;       // overlong
        if (c == 0xF4) hi = 0x8F;       // past U+10FFFF
    } else {
        return 0;
    }
    // Must come before the reads below: a sequence cut off by the end of the text counts as
    // invalid instead of being read past the end.
    if (i + n > s.size()) return 0;
    if (at(i + 1) < lo || at(i + 1) > hi) return 0;
    for (size_t k = 2; k < n; ++k)
        if ((at(i + k) & 0xC0) != 0x80) return 0;
    return n;
}

const utf8proc_uint8_t* Bytes(std::string_view s) {
    return reinterpret_cast<const utf8proc_uint8_t*>(s.data());
}

// The text through utf8proc's mapping with `options`; false when it is not UTF-8.
bool Map(std::string_view text, int options, std::string& out) {
    utf8proc_uint8_t* mapped = nullptr;
    utf8proc_ssize_t n = utf8proc_map(Bytes(text), static_cast<utf8proc_ssize_t>(text.size()), &mapped,
                                      static_cast<utf8proc_option_t>(options));
    // utf8proc allocates the result with malloc, so it is released with free, on the failure path
    // too.
    std::unique_ptr<utf8proc_uint8_t, decltype(&std::free)> hold(mapped, &std::free);
    if (n < 0) return false;
    out.assign(reinterpret_cast<const char*>(mapped), static_cast<size_t>(n));
    return true;
}

// Falls back to the text as given when mapping fails, so callers still receive malformed bytes and
// have to cope with them.
std::string Composed(std::string_view text) {
    std::string out;
    if (text.empty() || !Map(text, UTF8PROC_STABLE | UTF8PROC_COMPOSE, out)) return std::string(text);
    return out;
}

// Maps one code point to one, so a letter whose capital is two letters is not expanded. The byte
// length may still change, hence the re-encoding into `buf`.
std::string CaseOfComposed(std::string_view text, utf8proc_int32_t (*map)(utf8proc_int32_t)) {
    std::string out;
    out.reserve(text.size());
    utf8proc_uint8_t buf[4];
    for (size_t i = 0; i < text.size();) {
        utf8proc_int32_t cp = 0;
        utf8proc_ssize_t n = utf8proc_iterate(Bytes(text.substr(i)), static_cast<utf8proc_ssize_t>(text.size() - i), &cp);
        if (n <= 0) {
            out += text[i++];
            continue;
        }
        utf8proc_ssize_t m = utf8proc_encode_char(map(cp), buf);
        out.append(reinterpret_cast<const char*>(buf), static_cast<size_t>(m));
        i += static_cast<size_t>(n);
    }
    return out;
}

}  // namespace

std::vector<std::string> Utf8::Graphemes(std::string_view raw) {
    std::vector<std::string> out;
    std::string text = Composed(raw);
    std::string_view s = text;
    // `state` carries what a pair of code points cannot show: four regional indicators in a row
    // are two flags, not one cluster. A negative `previous` forces a new entry, so out.back()
    // below always has a string to extend.
    utf8proc_int32_t previous = -1, state = 0;
    for (size_t i = 0; i < s.size();) {
        utf8proc_int32_t cp = 0;
        utf8proc_ssize_t n = utf8proc_iterate(Bytes(s.substr(i)), static_cast<utf8proc_ssize_t>(s.size() - i), &cp);
        if (n <= 0) {
            // A stray byte stands alone and ends the character before it.
            out.emplace_back(1, s[i++]);
            previous = -1;
            state = 0;
            continue;
        }
        if (previous < 0 || utf8proc_grapheme_break_stateful(previous, cp, &state))
            out.emplace_back();
        out.back().append(s.substr(i, static_cast<size_t>(n)));
        previous = cp;
        i += static_cast<size_t>(n);
    }
    return out;
}

size_t Utf8::GraphemeCount(std::string_view text) {
    return Graphemes(text).size();
}

// Counts and cuts after composing: "e" plus a combining acute with count 1 gives the two-byte "é",
// not the three input bytes.
std::string Utf8::Prefix(std::string_view text, size_t count) {
    std::string out;
    std::vector<std::string> chars = Graphemes(text);
    for (size_t i = 0; i < chars.size() && i < count; i++) out += chars[i];
    return out;
}

std::string Utf8::Upper(std::string_view text) {
    if (!IsValid(text)) return std::string(text);
    return CaseOfComposed(Composed(text), &utf8proc_toupper);
}

std::string Utf8::Lower(std::string_view text) {
    if (!IsValid(text)) return std::string(text);
    return CaseOfComposed(Composed(text), &utf8proc_tolower);
}

std::string Utf8::FoldedUpper(std::string_view text) {
    std::string stripped;
    // Stripping decomposes first, so "ç" becomes "c" plus a cedilla, and the cedilla is dropped.
    // Malformed text goes to Upper, which returns it unchanged.
    if (!IsValid(text) || !Map(text, UTF8PROC_STABLE | UTF8PROC_COMPOSE | UTF8PROC_STRIPMARK, stripped))
        return Upper(text);
    return CaseOfComposed(stripped, &utf8proc_toupper);
}

bool Utf8::IsUpperLetter(std::string_view character) {
    std::u32string cps = CodePoints(Composed(character));
    if (cps.empty()) return false;
    utf8proc_category_t c = utf8proc_category(static_cast<utf8proc_int32_t>(cps[0]));
    // LT is title case, single code points such as "Dž" that start with a capital.
    if (c != UTF8PROC_CATEGORY_LU && c != UTF8PROC_CATEGORY_LT) return false;
    // Whatever follows the letter in one character may only be marks on it.
    for (size_t i = 1; i < cps.size(); i++) {
        utf8proc_category_t m = utf8proc_category(static_cast<utf8proc_int32_t>(cps[i]));
        if (m != UTF8PROC_CATEGORY_MN && m != UTF8PROC_CATEGORY_MC && m != UTF8PROC_CATEGORY_ME) return false;
    }
    return true;
}

std::u32string Utf8::CodePoints(std::string_view s) {
    std::u32string out;
    for (size_t i = 0; i < s.size();) out += Decode(s, i);
    return out;
}

// Callers keep `i` below the size. It advances by at least one byte even on failure, which is what
// lets the CodePoints loop end.
char32_t Utf8::Decode(std::string_view s, size_t& i) {
    utf8proc_int32_t cp = 0;
    utf8proc_ssize_t n = utf8proc_iterate(Bytes(s.substr(i)), static_cast<utf8proc_ssize_t>(s.size() - i), &cp);
    if (n <= 0) {
        i++;
        return U'\uFFFD';
    }
    i += static_cast<size_t>(n);
    return static_cast<char32_t>(cp);
}

void Utf8::Append(std::string& out, char32_t codePoint) {
    utf8proc_uint8_t buf[4];
    utf8proc_ssize_t n = utf8proc_encode_char(static_cast<utf8proc_int32_t>(codePoint), buf);
    // `buf` has no terminator, so the length has to come from `n`.
    out.append(reinterpret_cast<const char*>(buf), static_cast<size_t>(n));
}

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
        unsigned char c = static_cast<unsigned char>(bytes[i++]);
        // A lone byte C3 becomes the four characters \xC3: the high half, 12, picks 'C' and the
        // low half picks '3'.
        out += "\\x";
        out += hex[c >> 4];
        out += hex[c & 0xF];
    }
    return out;
}

}  // namespace engine
