#pragma once
// Text checks at the borders: content files, stored strings and paths are bytes that
// may not be UTF-8, while JSON (saves, dumps) and the text renderer need it.
#include <string>
#include <string_view>

namespace engine {

class Utf8 {
public:
    // Whole, shortest-form sequences only; no surrogates, nothing past U+10FFFF.
    static bool IsValid(std::string_view bytes);
    // The same text with every byte that is not part of a valid sequence written as
    // "\xNN" (a backslash, x and two hex digits), so it can be shown and printed.
    static std::string Escape(std::string_view bytes);
};

}  // namespace engine
