#pragma once
// Keyboards: the answer's letters plus decoys, sized so the tiles fill whole rows (two
// rows of six, or three rows of five).
#include <string>
#include <string_view>
#include <vector>

#include "tools/contentgen/Catalog.h"

namespace contentgen {

// 12 tiles for answers of up to 9 letters, else 15.
size_t TileCount(size_t letters);
// The letters of an answer, spaces aside, as a player counts them (Ñ is one).
size_t LetterCount(std::string_view answer);

// Whether `keys` holds every letter of `answer` (spaces aside) as often as needed.
bool CanSpell(std::string_view keys, std::string_view answer);

// The keyboard of `answer`, one tile letter after another (A-Z, and Ñ in Spanish). Decoys are drawn by the language's letter frequencies, never
// more than two of a letter, and never so that another answer of `others` with the same
// word lengths could be typed too. Tutorial keyboards keep the answer first, in order;
// the rest are shuffled. Deterministic in (answer, lang, tutorial).
std::string MakeKeys(std::string_view answer, Lang lang, bool tutorial,
                     const std::vector<std::string>& others);

}  // namespace contentgen
