/*
 * Turns a phrase into word lengths, and a letter's index into a centred position, so that rows
 * built from the same words line up. SplitWords yields the words, WordLengths measures them, and
 * Position finds the letter's word and then picks a one-line or two-line formula by the number and
 * length of the words.
 */
#include "game/play/ValueLayout.h"

#include "engine/core/Log.h"
#include "game/boot/ConfigSave.h"

namespace emblemix {

engine::Vector2 PhraseLayout::Position(int v, const std::vector<int>& L, float X, float Y, int M) {
    const size_t n = L.size();
    auto len = [&](size_t w) { return w < n ? static_cast<float>(L[w]) : 0.0f; };
    if (n <= 1) return {X * (v - (len(0) - 1) / 2), 0};

    // Which word holds letter v.
    size_t w = 0;
    // After the loop w is the letter's word: with lengths {3, 4}, letter 3 gives w = 1. An index
    // past the end stays in the last word.
    int start = 0;
    while (w + 1 < n && v >= start + L[w]) start += L[w++];

    const float g = 0.16f * X;
    const float fv = static_cast<float>(v);
    const float L0 = len(0), L1 = len(1), L2 = len(2), L3 = len(3);
    const bool twoLines = L[0] + L[1] >= M;

    if (n == 2) {
        if (twoLines) {
            if (w == 0) return {X * (fv - (L0 - 1) / 2), Y / 2};
            return {X * (fv - L0 - (L1 - 1) / 2), -Y / 2};
        }
        // With lengths {3, 4}, X = 100 and M = 9 both words share the line: letter 2 lands at -100
        // - 16 = -116 and letter 3 at 0 + 16 = 16.
        float x0 = X * (fv - (L0 + L1 - 1) / 2);
        return {w == 0 ? x0 - g : x0 + g, 0};
    }
    if (n == 3 && twoLines) {
        if (w == 0) return {X * (fv - (L0 - 1) / 2), Y / 2};
        float x = X * (fv - L0 - (L1 + L2 - 1) / 2);
        return {w == 1 ? x - g : x + g, -Y / 2};
    }
    if (n >= 4) engine::Log::Info("4");
    // Words 1 and 2 share the top line.
    if (w <= 1) {
        float f = X * (fv - (L0 + L1 - 1) / 2);
        return {w == 0 ? f - g : f + g, Y / 2};
    }
    if (n == 3) return {X * (fv - L0 - L1 - (L2 - 1) / 2), -Y / 2};
    float x = X * (fv - L0 - L1 - (L2 + L3 - 1) / 2);
    return {w == 2 ? x - g : x + g, -Y / 2};
}

std::vector<int> PhraseLayout::WordLengths(const std::vector<std::string>& words) {
    std::vector<int> out;
    for (const auto& w : words)
        if (!w.empty()) out.push_back(static_cast<int>(ConfigSave::CharCount(w)));
    return out;
}

std::vector<std::string> PhraseLayout::SplitWords(const std::string& phrase) {
    std::vector<std::string> out;
    std::string cur;
    for (char c : phrase) {
        if (c == ' ') {
            if (!cur.empty()) out.push_back(std::move(cur));
            // A moved-from string has an unspecified value, so it is cleared before the next word
            // is collected.
            cur.clear();
        } else {
            cur += c;
        }
    }
    if (!cur.empty()) out.push_back(std::move(cur));
    return out;
}

}  // namespace emblemix
