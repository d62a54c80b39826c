#pragma once
// Text checks at the borders: content files, stored strings and paths are bytes that
// may not be UTF-8, while JSON (saves, dumps) and the text renderer need it.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Utf8 {
public:
    // Whole, shortest-form sequences only; no surrogates, nothing past U+10FFFF.
    static bool IsValid(std::string_view bytes);
    // The same text with every byte that is not part of a valid sequence written as
    // "\xNN" (a backslash, x and two hex digits), so it can be shown and printed.
    static std::string Escape(std::string_view bytes);

    // Characters as a reader sees them (extended grapheme clusters), in composed form:
    // "N" + a combining tilde is one "Ñ", a flag or an emoji with its modifiers is one.
    // Bytes that are not UTF-8 come out one per character, so nothing is lost.
    static std::vector<std::string> Graphemes(std::string_view text);
    static size_t GraphemeCount(std::string_view text);
    // The first `count` characters of `text` (all of it when shorter).
    static std::string Prefix(std::string_view text, size_t count);
    // Upper case by Unicode's case mapping (one code point to one), composed form; text that
    // is not UTF-8 is returned as it is.
    static std::string Upper(std::string_view text);
    static std::string Lower(std::string_view text);
    // Upper case with the marks taken off the letters ("Ç" and "ç" -> "C", "á" -> "A", "ñ" -> "N").
    static std::string FoldedUpper(std::string_view text);
    // A capital letter of any script ("A", "Ñ", "Ж"); false for digits, marks, blanks.
    static bool IsUpperLetter(std::string_view character);
    // The code points of a text (U+FFFD for each byte that is not part of a sequence).
    static std::u32string CodePoints(std::string_view text);
    // The code point at byte `i`, moving `i` past it; U+FFFD (and one byte on) where the
    // bytes there are not a valid sequence.
    static char32_t Decode(std::string_view text, size_t& i);
    static void Append(std::string& out, char32_t codePoint);
};

}  // namespace engine
