#pragma once
// The phrase layout shared by the answer slots, their back plates and the letters of the
// complete panel: one word per line or two words a line, on at most two lines, centred.
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace emblemix {

struct PhraseLayout {
    // Local position of the letter at `v` (index into the words joined without spaces).
    // `wordLengths` are the words' lengths in characters, `X`/`Y` the steps, `M` the
    // length from which two words take two lines. The gap between two words on one line
    // is 2 x 0.16 X. Four or more words log "4".
    static engine::Vector2 Position(int v, const std::vector<int>& wordLengths, float X, float Y, int M);
    // Characters of each word of a phrase split at spaces (empty words dropped).
    static std::vector<int> WordLengths(const std::vector<std::string>& words);
    // The phrase split at spaces (runs of spaces make no empty words).
    static std::vector<std::string> SplitWords(const std::string& phrase);
};

}  // namespace emblemix
