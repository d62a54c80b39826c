#include "tools/contentgen/Keyboard.h"

#include <algorithm>
#include <array>

#include "tools/contentgen/Text.h"

namespace contentgen {
namespace {

// The tile letters: A to Z, then Ñ (a letter of its own in Spanish).
constexpr size_t kLetters = 27;
const std::array<std::string, kLetters>& Alphabet() {
    static const std::array<std::string, kLetters> letters = [] {
        std::array<std::string, kLetters> a;
        for (size_t i = 0; i < 26; i++) a[i] = std::string(1, static_cast<char>('A' + i));
        a[26] = "Ñ";
        return a;
    }();
    return letters;
}

using Counts = std::array<int, kLetters>;

Counts CountLetters(std::string_view text) {
    Counts c{};
    const auto& alphabet = Alphabet();
    for (const std::string& g : Graphemes(text))
        if (auto it = std::find(alphabet.begin(), alphabet.end(), g); it != alphabet.end())
            c[static_cast<size_t>(it - alphabet.begin())]++;
    return c;
}

// Letter frequencies in running text, per mille (rounded; the rare letters get a floor
// of a few so that they still turn up now and then). Only Spanish has an Ñ.
constexpr std::array<std::array<int, kLetters>, kLangCount> kFrequency{{
    {82, 15, 28, 43, 127, 22, 20, 61, 70, 3, 8, 40, 24, 67, 75, 19, 3, 60, 63, 91, 28, 10, 24, 3, 20, 3, 0},
    {125, 22, 47, 59, 137, 7, 10, 7, 63, 4, 3, 50, 32, 67, 87, 25, 9, 69, 80, 46, 39, 9, 3, 3, 9, 5, 3},
    {146, 10, 39, 50, 126, 10, 13, 13, 62, 4, 3, 28, 47, 51, 107, 25, 12, 65, 68, 43, 46, 17, 3, 3, 3, 5, 0},
}};

// Word lengths in letters: "RED APPLE" -> {3, 5}.
std::vector<size_t> Shape(std::string_view answer) {
    std::vector<size_t> shape;
    size_t n = 0;
    for (const std::string& g : Graphemes(answer)) {
        if (g == " ") {
            shape.push_back(n);
            n = 0;
        } else {
            n++;
        }
    }
    shape.push_back(n);
    return shape;
}

bool Contains(const Counts& board, const Counts& need) {
    for (size_t i = 0; i < kLetters; i++)
        if (need[i] > board[i]) return false;
    return true;
}

}  // namespace

size_t TileCount(size_t letters) {
    return letters <= 9 ? 12 : 15;
}

bool CanSpell(std::string_view keys, std::string_view answer) {
    return Contains(CountLetters(keys), CountLetters(answer));
}

size_t LetterCount(std::string_view answer) { return Graphemes(Letters(answer)).size(); }

std::string MakeKeys(std::string_view answer, Lang lang, bool tutorial,
                     const std::vector<std::string>& others) {
    std::string letters = Letters(answer);
    size_t tiles = TileCount(LetterCount(answer));
    std::vector<size_t> shape = Shape(answer);
    std::vector<Counts> rivals;
    for (const std::string& other : others)
        if (other != answer && Shape(other) == shape) rivals.push_back(CountLetters(other));

    const auto& freq = kFrequency[lang];
    int total = 0;
    for (int f : freq) total += f;

    Rng rng(Hash(std::string(answer) + "/" + kLocaleDirs[lang]));
    std::vector<std::string> keys;
    const Counts need = CountLetters(letters);
    // A few draws in case the decoys happen to spell a rival answer; the last one stands.
    for (int attempt = 0; attempt < 20; attempt++) {
        keys = Graphemes(letters);
        Counts board = need;
        while (keys.size() < tiles) {
            int pick = static_cast<int>(rng.Below(static_cast<size_t>(total)));
            size_t letter = 0;
            while (pick >= freq[letter]) pick -= freq[letter++];
            if (board[letter] >= 2 && board[letter] >= need[letter]) continue;
            board[letter]++;
            keys.push_back(Alphabet()[letter]);
        }
        bool ambiguous = false;
        for (const Counts& r : rivals) ambiguous = ambiguous || Contains(board, r);
        if (!ambiguous) break;
    }
    if (!tutorial) Shuffle(keys, rng);
    std::string out;
    for (const std::string& k : keys) out += k;
    return out;
}

}  // namespace contentgen
