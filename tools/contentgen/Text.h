#pragma once
// Text helpers for turning names into puzzle answers: accent folding, the tile letters of
// an answer, and whole-word matching against the blocklist. The Unicode work (code points,
// case, decomposition, grapheme clusters) is utf8proc's.
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace contentgen {

// The code points of UTF-8 text; invalid bytes come out as U+FFFD.
std::vector<char32_t> DecodeUtf8(std::string_view text);
std::string EncodeUtf8(const std::vector<char32_t>& cps);

// The characters of a text as a reader sees them (extended grapheme clusters): "NIÑO" is
// four, whether its Ñ is one code point or N and a combining tilde.
std::vector<std::string> Graphemes(std::string_view text);

// Letters with accents become their base letter (é -> e, Ç -> C, Ñ -> N, ß -> ss);
// everything else is kept. With `keepEnye` Ñ and ñ stay: Spanish spells them as letters
// of their own.
std::string FoldAccents(std::string_view text, bool keepEnye = false);

// Unicode lower and upper case, code point by code point.
std::string Lower(std::string_view text);
std::string Upper(std::string_view text);
// First letter in upper case ("red apple" -> "Red apple").
std::string CapitalizeFirst(std::string_view text);

// The answer form of a name, in the tile letters of its language: accents folded, hyphens
// as spaces, upper case A-Z words separated by single spaces; with `withEnye` (Spanish) Ñ
// is a letter too (NIÑO, ARAÑA). nullopt when anything else is left (digits, apostrophes...).
std::optional<std::string> AnswerForm(std::string_view name, bool withEnye = false);

// Letters of an answer without its spaces (UTF-8: an Ñ is two bytes).
std::string Letters(std::string_view answer);
// Words split at runs of anything that is not a letter (accents folded, lower case).
std::vector<std::string> Words(std::string_view text);

// Deterministic 64-bit hash (FNV-1a), so outputs never depend on std::hash.
uint64_t Hash(std::string_view text);

// A small seeded generator with its own mapping to ranges: std distributions differ
// between standard libraries, and the content must not.
class Rng {
public:
    explicit Rng(uint64_t seed) : state_(seed) {}
    uint64_t Next();
    // Uniform in [0, n).
    size_t Below(size_t n);

private:
    uint64_t state_;
};

template <class T>
void Shuffle(std::vector<T>& items, Rng& rng) {
    for (size_t i = items.size(); i > 1; i--) std::swap(items[i - 1], items[rng.Below(i)]);
}

// Words no answer, clue or tip may hold, matched whole and case-insensitively after
// folding accents.
class Blocklist {
public:
    bool LoadFile(const std::string& path);
    void Add(std::string_view word);
    // The first blocked word in `text`, or empty.
    std::string Find(std::string_view text) const;
    size_t size() const { return words_.size(); }

private:
    std::set<std::string> words_;
};

}  // namespace contentgen
