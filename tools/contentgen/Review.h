#pragma once
// The reviewed word list (tools/contentgen/pictures.txt): one line per picture, written
// by a person who looked at the rendered picture. Only what it keeps becomes a level.
//
//   # a comment
//   category|animal|An animal|Un animal|Um animal
//   1F408|cat|1|animal|CAT|A pet that purrs|GATO|Una mascota que ronronea|GATO|Um bicho que mia
//   1F1F9-1F1F0|Tokelau|drop|a flag few players would know
//   2B50+1F41F|star + fish|2|compound|STARFISH|A sea animal with five arms|-|-|-|-
//   allow|HOT DOG|DOG|a sausage in a bun, not a dog
//   twins|ITALY|IRELAND|the same stripes in other colours
//   bridge|WATERBED|the clue says the drop stands for water
//   text|1F4C5|JUL 17
//
// Fields: the emoji (its emojibase hexcode; two joined by "+" for a picture of both side
// by side), its name in the sources (checked, so a line can't slip onto another
// picture), a tier from 1 (everyone knows it at a glance) to 4, the picture's category
// (a `category` line gives its short prompt in each language: the level's question), then
// the answer and the clue (the tip) in English, Spanish and Portuguese ("-" and "-" for
// no level in that language). Spanish and Portuguese answers are written with their
// accents (CORAÇÃO) and played in tile letters: accents fold, Ñ stays in Spanish. Or
// "drop" and why. "allow" lines accept two answers that the clash check would refuse;
// "twins" lines name two pictures that differ only in colour or mirroring (flags), which
// every language keeps far apart; "bridge" lines name a compound answer whose half is not
// read as the word learned for that picture (the droplet is DROP, the bed is full of WATER)
// and whose clue says what the half stands for; "text" lines say what is printed on a picture, which no
// answer may hold.
#include <array>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "tools/contentgen/Catalog.h"
#include "tools/contentgen/Checks.h"

namespace contentgen {

inline constexpr size_t kLevelLangs = 3;  // English, Spanish, Portuguese (the order of Lang)
static_assert(kLevelLangs == kLangCount);

struct ReviewEntry {
    size_t line = 0;
    std::vector<std::string> hexcodes;  // one, or two for a compound picture
    std::string source;                 // "cat", "star + fish"
    bool dropped = false;
    std::string reason;  // why it was dropped
    int tier = 0;
    std::string category;                         // key of a `category` line
    std::array<std::string, kLevelLangs> answer;  // in tile letters; empty: no level in that language
    std::array<std::string, kLevelLangs> written;  // the answer as the list writes it (CORAÇÃO)
    std::array<std::string, kLevelLangs> clue;
    bool compound() const { return hexcodes.size() > 1; }
};

struct ReviewList {
    std::vector<ReviewEntry> entries;
    std::map<std::string, size_t> byHexcode;  // single pictures only
    AllowedPairs allowed;
    AllowedPairs distinct;  // pictures that look much alike and were told apart, by English answer
    AllowedPairs twins;     // pictures that differ only in colour or mirroring, by English answer
    std::map<std::string, std::string> bridged;  // compound answer -> how its clue bridges a half
    std::map<std::string, std::array<std::string, kLevelLangs>> categories;  // key -> prompt per language
    std::map<std::string, std::string> printed;  // hexcode -> the words on its picture
};

// Parses the list. Every malformed line, an unknown category, and every clue that holds a
// word of its own answer, is reported in `errors` ("line 12: ...") and left out.
ReviewList ParseReview(std::string_view text, std::vector<std::string>& errors);

// The pictures of `hexcodes` that have no line in the list, in order.
std::vector<std::string> Unreviewed(const std::vector<std::string>& hexcodes, const ReviewList& list);

// Whether an emoji is the flag of a country or of a part of one (two regional letters,
// or a black flag with tag letters), whose pictures are alike by design.
bool IsCountryFlag(std::string_view hexcode);

// The picture file name of a level: "hot-dog.webp" for HOT DOG.
std::string PictureName(std::string_view answer);

}  // namespace contentgen
