/*
 * Converts names and clues between UTF-8 and code points to fold accents, change case and cut out
 * words, and supplies the repeatable hash and random numbers that fix the content's order.
 * AnswerForm and Words both start from FoldAccents, so accented and plain spellings come out the
 * same. Blocklist passes its own entries and the searched text through Words, which is what makes
 * the two comparable; a change to Words changes what is blocked.
 */
#include "tools/contentgen/Text.h"

#include <fstream>
#include <map>

namespace contentgen {
namespace {

// Base letters of the accented Latin letters in Latin-1 and Latin Extended-A that
// CLDR names use. Anything missing stays as it is and so fails the A-Z check.
const std::map<char32_t, std::string_view>& FoldTable() {
    // Built once, on the first call. The values are views of string literals, so they stay valid
    // for the whole run.
    static const std::map<char32_t, std::string_view> table = [] {
        std::map<char32_t, std::string_view> t;
        auto add = [&](std::u32string_view from, std::string_view to) {
            for (char32_t c : from) t[c] = to;
        };
        add(U"ÀÁÂÃÄÅĀĂĄ", "A");
        add(U"àáâãäåāăą", "a");
        add(U"ÇĆĈĊČ", "C");
        add(U"çćĉċč", "c");
        add(U"ĎĐ", "D");
        add(U"ďđ", "d");
        add(U"ÈÉÊËĒĔĖĘĚ", "E");
        add(U"èéêëēĕėęě", "e");
        add(U"ĜĞĠĢ", "G");
        add(U"ĝğġģ", "g");
        add(U"ĤĦ", "H");
        add(U"ĥħ", "h");
        add(U"ÌÍÎÏĨĪĬĮİ", "I");
        add(U"ìíîïĩīĭįı", "i");
        add(U"Ĵ", "J");
        add(U"ĵ", "j");
        add(U"Ķ", "K");
        add(U"ķ", "k");
        add(U"ĹĻĽĿŁ", "L");
        add(U"ĺļľŀł", "l");
        add(U"ÑŃŅŇ", "N");
        add(U"ñńņň", "n");
        add(U"ÒÓÔÕÖØŌŎŐ", "O");
        add(U"òóôõöøōŏő", "o");
        add(U"ŔŖŘ", "R");
        add(U"ŕŗř", "r");
        add(U"ŚŜŞŠȘ", "S");
        add(U"śŝşšș", "s");
        add(U"ŢŤŦȚ", "T");
        add(U"ţťŧț", "t");
        add(U"ÙÚÛÜŨŪŬŮŰŲ", "U");
        add(U"ùúûüũūŭůűų", "u");
        add(U"Ŵ", "W");
        add(U"ŵ", "w");
        add(U"ÝŶŸ", "Y");
        add(U"ýÿŷ", "y");
        add(U"ŹŻŽ", "Z");
        add(U"źżž", "z");
        t[U'ß'] = "ss";
        t[U'Æ'] = "AE";
        t[U'æ'] = "ae";
        t[U'Œ'] = "OE";
        t[U'œ'] = "oe";
        return t;
    }();
    return table;
}

// In the Latin-1 range the two cases lie 32 apart: É (0xC9) becomes é (0xE9). 0xD7 is the
// multiplication sign, which has no case.
char32_t LowerCp(char32_t c) {
    if (c >= U'A' && c <= U'Z') return c + 32;
    if ((c >= 0xC0 && c <= 0xDE && c != 0xD7)) return c + 32;
    // Latin Extended-A pairs upper/lower on even/odd code points (with a few exceptions
    // we don't meet in names).
    if (c >= 0x100 && c <= 0x17F && c % 2 == 0 && c != 0x130 && c != 0x138) return c + 1;
    return c;
}

// 0xF7 is the division sign. ÿ (0xFF) stays as it is, since its capital lies outside Latin-1.
char32_t UpperCp(char32_t c) {
    if (c >= U'a' && c <= U'z') return c - 32;
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 32;
    if (c >= 0x101 && c <= 0x17F && c % 2 == 1 && c != 0x131 && c != 0x149) return c - 1;
    return c;
}

}  // namespace

std::vector<char32_t> DecodeUtf8(std::string_view text) {
    std::vector<char32_t> out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        unsigned char b = static_cast<unsigned char>(text[i]);
        // The lead byte tells how many bytes follow; 9 marks one that can't start a character.
        size_t extra = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : 9;
        // Keeps the payload bits of the lead byte. For é (C3 A9), one byte follows: C3 & 1F is 3,
        // and the loop makes (3 << 6) | 29 = E9, all in hex.
        char32_t cp = extra == 0 ? b : (b & (0x3F >> extra));
        bool ok = extra != 9 && i + extra < text.size() + (extra == 0);
        for (size_t k = 1; ok && k <= extra; k++) {
            unsigned char next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) ok = false;
            cp = (cp << 6) | (next & 0x3F);
        }
        if (!ok) {
            out.push_back(0xFFFD);
            // Skips one byte only, so a broken sequence doesn't swallow what follows: C3 and then
            // "A" gives U+FFFD and "A".
            i++;
            continue;
        }
        out.push_back(cp);
        i += extra + 1;
    }
    return out;
}

std::string EncodeUtf8(const std::vector<char32_t>& cps) {
    std::string out;
    for (char32_t c : cps) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

// The result can be longer in letters than the input (ß gives "ss"). An accent stored as a
// separate combining mark isn't in the table and stays, so AnswerForm refuses such a name and
// Words splits there.
std::string FoldAccents(std::string_view text) {
    const auto& table = FoldTable();
    std::string out;
    for (char32_t c : DecodeUtf8(text)) {
        auto it = table.find(c);
        if (it != table.end())
            out += it->second;
        else
            out += EncodeUtf8({c});
    }
    return out;
}

std::string Lower(std::string_view text) {
    auto cps = DecodeUtf8(text);
    for (char32_t& c : cps) c = LowerCp(c);
    return EncodeUtf8(cps);
}

std::string CapitalizeFirst(std::string_view text) {
    auto cps = DecodeUtf8(text);
    if (!cps.empty()) cps[0] = UpperCp(cps[0]);
    return EncodeUtf8(cps);
}

std::optional<std::string> AnswerForm(std::string_view name) {
    std::string folded = FoldAccents(name);
    std::string out;
    bool gap = false;
    for (char c : folded) {
        if (c == ' ' || c == '-') {
            // A space is only noted here and written before the next letter, so leading, trailing
            // and repeated separators vanish: " hot--dog " gives "HOT DOG".
            gap = !out.empty();
            continue;
        }
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
        // Bytes of letters that weren't folded also fail here, whether char is signed or not.
        if (c < 'A' || c > 'Z') return std::nullopt;
        if (gap) out += ' ';
        gap = false;
        out += c;
    }
    if (out.empty()) return std::nullopt;
    return out;
}

std::string Letters(std::string_view answer) {
    std::string out;
    for (char c : answer)
        if (c != ' ') out += c;
    return out;
}

// Digits count as part of a word, and an apostrophe ends one: "Woman's" gives "woman" and "s".
std::vector<std::string> Words(std::string_view text) {
    std::vector<std::string> out;
    std::string word;
    for (char32_t c : DecodeUtf8(Lower(FoldAccents(text)))) {
        if ((c >= U'a' && c <= U'z') || (c >= U'0' && c <= U'9')) {
            word += static_cast<char>(c);
        } else if (!word.empty()) {
            out.push_back(std::move(word));
            // A moved-from string has no guaranteed content, so it is emptied before the next
            // word.
            word.clear();
        }
    }
    if (!word.empty()) out.push_back(std::move(word));
    return out;
}

// Seeds the daily and trivia shuffles and breaks ties in level order, so changing a constant or a
// step reorders the content.
uint64_t Hash(std::string_view text) {
    uint64_t h = 1469598103934665603ull;
    for (char c : text) {
        // Without the cast, bytes from 0x80 up would be sign-extended where char is signed, and
        // the hash would differ between platforms.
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

// An empty range gives 0 without drawing a number, which also avoids a division by zero below.
size_t Rng::Below(size_t n) {
    if (n == 0) return 0;
    // Rejection keeps it exactly uniform.
    uint64_t limit = UINT64_MAX - UINT64_MAX % n;
    // The limit is a multiple of n, so each remainder is equally likely below it. For n = 10,
    // UINT64_MAX % 10 is 5, and the top six values are drawn again.
    uint64_t x;
    do x = Next();
    while (x >= limit);
    return static_cast<size_t>(x % n);
}

// Adds to the words already held. False means the file couldn't be opened; a file without words
// still gives true, so the caller checks size() as well.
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

// A line of several words blocks each of them on its own, not the phrase.
void Blocklist::Add(std::string_view word) {
    for (auto& w : Words(word)) words_.insert(w);
}

// Returns the word folded and in lower case, not as the text spells it. A blocked "cat" doesn't
// match "catalog".
std::string Blocklist::Find(std::string_view text) const {
    for (auto& w : Words(text))
        if (words_.count(w)) return w;
    return {};
}

}  // namespace contentgen
