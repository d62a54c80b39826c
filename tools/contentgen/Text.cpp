/*
 * Takes UTF-8 text apart into code points, changes them with utf8proc and encodes the result
 * again. AnswerForm and Words both fold accents before they change case and test for plain
 * letters. The blocklist sends its own words and the searched text through Words, so the two sides
 * meet in the same form. Hash and Rng use fixed 64-bit arithmetic alone, which keeps seeded orders
 * the same on every platform.
 */
#include "tools/contentgen/Text.h"

#include <utf8proc.h>

#include <cstdlib>
#include <fstream>

namespace contentgen {
namespace {

// Letters that carry no combining mark to strip, and so need a word of their own.
std::string_view Lumped(char32_t c) {
    switch (c) {
        case U'ß': return "ss";
        case U'Æ': return "AE";
        case U'æ': return "ae";
        case U'Œ': return "OE";
        case U'œ': return "oe";
        case U'Ø': return "O";
        case U'ø': return "o";
        case U'Ł': return "L";
        case U'ł': return "l";
        case U'Đ': return "D";
        case U'đ': return "d";
        case U'Ħ': return "H";
        case U'ħ': return "h";
        case U'ı': return "i";
        default: return {};
    }
}

void Append(std::string& out, char32_t c) {
    utf8proc_uint8_t buf[4];
    utf8proc_ssize_t n = utf8proc_encode_char(static_cast<utf8proc_int32_t>(c), buf);
    out.append(reinterpret_cast<const char*>(buf), static_cast<size_t>(n));
}

// Text in composed form (NFC), so a letter and its accent are one code point.
std::string Composed(std::string_view text) {
    utf8proc_uint8_t* out = nullptr;
    // The length is passed because a string_view need not end in a zero byte. utf8proc allocates
    // the result with malloc, hence the std::free below.
    utf8proc_ssize_t n = utf8proc_map(reinterpret_cast<const utf8proc_uint8_t*>(text.data()),
                                      static_cast<utf8proc_ssize_t>(text.size()), &out,
                                      static_cast<utf8proc_option_t>(UTF8PROC_STABLE | UTF8PROC_COMPOSE));
    if (n < 0) return std::string(text);  // invalid UTF-8: left as it is
    std::string result(reinterpret_cast<const char*>(out), static_cast<size_t>(n));
    std::free(out);
    return result;
}

// One code point without its accents: decomposed, combining marks dropped.
std::string Stripped(char32_t c) {
    if (auto lumped = Lumped(c); !lumped.empty()) return std::string(lumped);
    utf8proc_int32_t parts[8];
    int last = 0;
    // É decomposes to E and a combining acute, and the mark is dropped, so n is 1. A combining
    // mark on its own gives 0 and vanishes. A count above 8 means the buffer was too small, so the
    // code point is kept whole.
    utf8proc_ssize_t n =
        utf8proc_decompose_char(static_cast<utf8proc_int32_t>(c), parts, 8,
                                static_cast<utf8proc_option_t>(UTF8PROC_DECOMPOSE | UTF8PROC_STRIPMARK), &last);
    std::string out;
    if (n < 0 || n > 8) {
        Append(out, c);
        return out;
    }
    for (utf8proc_ssize_t i = 0; i < n; i++) Append(out, static_cast<char32_t>(parts[i]));
    return out;
}

}  // namespace

std::vector<char32_t> DecodeUtf8(std::string_view text) {
    std::vector<char32_t> out;
    out.reserve(text.size());
    auto p = reinterpret_cast<const utf8proc_uint8_t*>(text.data());
    utf8proc_ssize_t left = static_cast<utf8proc_ssize_t>(text.size());
    while (left > 0) {
        utf8proc_int32_t cp = 0;
        utf8proc_ssize_t n = utf8proc_iterate(p, left, &cp);
        // An invalid byte is replaced and stepped over alone; without n = 1 the loop would not
        // move forward. A three-byte sequence cut to two bytes gives two U+FFFD.
        if (n <= 0) {
            out.push_back(0xFFFD);
            n = 1;
        } else {
            out.push_back(static_cast<char32_t>(cp));
        }
        p += n;
        left -= n;
    }
    return out;
}

std::string EncodeUtf8(const std::vector<char32_t>& cps) {
    std::string out;
    for (char32_t c : cps) Append(out, c);
    return out;
}

std::vector<std::string> Graphemes(std::string_view text) {
    std::vector<std::string> out;
    utf8proc_int32_t state = 0;
    char32_t previous = 0;
    bool first = true;
    for (char32_t c : DecodeUtf8(text)) {
        // state must live across the whole text: it lets the library pair regional letters into
        // flags and hold joined emoji together. Testing first before the call also ensures that
        // out has an element for out.back().
        bool breaks = first || utf8proc_grapheme_break_stateful(static_cast<utf8proc_int32_t>(previous),
                                                                 static_cast<utf8proc_int32_t>(c), &state);
        if (breaks) out.emplace_back();
        Append(out.back(), c);
        previous = c;
        first = false;
    }
    return out;
}

std::string FoldAccents(std::string_view text, bool keepEnye) {
    std::string out;
    // Composing comes first so that N with a combining tilde is seen as Ñ; otherwise keepEnye
    // would miss it and the tilde would be stripped.
    for (char32_t c : DecodeUtf8(Composed(text))) {
        if (keepEnye && (c == U'Ñ' || c == U'ñ'))
            Append(out, c);
        else
            out += Stripped(c);
    }
    return out;
}

std::string Lower(std::string_view text) {
    std::string out;
    for (char32_t c : DecodeUtf8(text))
        Append(out, static_cast<char32_t>(utf8proc_tolower(static_cast<utf8proc_int32_t>(c))));
    return out;
}

std::string Upper(std::string_view text) {
    std::string out;
    for (char32_t c : DecodeUtf8(text))
        Append(out, static_cast<char32_t>(utf8proc_toupper(static_cast<utf8proc_int32_t>(c))));
    return out;
}

std::string CapitalizeFirst(std::string_view text) {
    auto cps = DecodeUtf8(text);
    if (!cps.empty()) cps[0] = static_cast<char32_t>(utf8proc_toupper(static_cast<utf8proc_int32_t>(cps[0])));
    return EncodeUtf8(cps);
}

// A separator is only remembered, and its space is written before the next letter, so leading,
// trailing and repeated ones disappear: " hot - dog " gives "HOT DOG". One other character, such
// as the 7 in "7-Up", refuses the whole name.
std::optional<std::string> AnswerForm(std::string_view name, bool withEnye) {
    std::string out;
    bool gap = false;
    for (char32_t c : DecodeUtf8(Upper(FoldAccents(name, withEnye)))) {
        if (c == U' ' || c == U'-') {
            gap = !out.empty();
            continue;
        }
        if (!((c >= U'A' && c <= U'Z') || (withEnye && c == U'Ñ'))) return std::nullopt;
        if (gap) out += ' ';
        gap = false;
        Append(out, c);
    }
    if (out.empty()) return std::nullopt;
    return out;
}

std::string Letters(std::string_view answer) {
    std::string out;
    // Going by bytes can't split an Ñ, as no byte of a multi-byte UTF-8 character equals a space.
    for (char c : answer)
        if (c != ' ') out += c;
    return out;
}

std::vector<std::string> Words(std::string_view text) {
    std::vector<std::string> out;
    std::string word;
    for (char32_t c : DecodeUtf8(Lower(FoldAccents(text)))) {
        // Digits belong to words too, while an apostrophe or hyphen ends one: "Don't 2" gives
        // "don", "t" and "2".
        if ((c >= U'a' && c <= U'z') || (c >= U'0' && c <= U'9')) {
            word += static_cast<char>(c);
        } else if (!word.empty()) {
            out.push_back(std::move(word));
            // A moved-from string has an unspecified value, so it is emptied before the next word.
            word.clear();
        }
    }
    if (!word.empty()) out.push_back(std::move(word));
    return out;
}

uint64_t Hash(std::string_view text) {
    uint64_t h = 1469598103934665603ull;
    for (char c : text) {
        // char may be signed; without the cast, bytes from 0x80 up would hash differently between
        // platforms and reorder the daily puzzles and trivia, which are seeded from here.
        h ^= static_cast<unsigned char>(c);
        h *= 1099511628211ull;
    }
    return h;
}

uint64_t Rng::Next() {
    // SplitMix64.
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// Draws from the incomplete last run of n values are thrown away, as they would favour low
// results. With a maximum of 10 and n = 4, the limit would be 8, so 8, 9 and 10 are drawn again.
// For n = 0 the result is 0 without a draw, which is no valid index into an empty list.
size_t Rng::Below(size_t n) {
    if (n == 0) return 0;
    // Rejection keeps it exactly uniform.
    uint64_t limit = UINT64_MAX - UINT64_MAX % n;
    uint64_t x;
    do x = Next();
    while (x >= limit);
    return static_cast<size_t>(x % n);
}

// An empty file still returns true, so Run also checks size(). Words are added to those already
// held.
bool Blocklist::LoadFile(const std::string& path) {
    std::ifstream in(path);
    if (!in) return false;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        Add(line);
    }
    return true;
}

// A phrase is not kept together: "hot dog" would block "hot" and "dog" separately.
void Blocklist::Add(std::string_view word) {
    for (auto& w : Words(word)) words_.insert(w);
}

// The word comes back folded and in lower case, not as the text spells it.
std::string Blocklist::Find(std::string_view text) const {
    for (auto& w : Words(text))
        if (words_.count(w)) return w;
    return {};
}

}  // namespace contentgen
