#pragma once
// The main levels' table: "level.csv" in the streaming-assets folder, a header line and
// then one level per line, `id,picName1,picName2,logoWord,keylist,realWord`, no quoting.
// Level n is LeveldataList[n - 1].
#include "engine/core/RunState.h"
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace emblemix {

struct Leveldata {
    std::string picName1;  // picture on the level complete panel
    std::string picName2;  // picture while the level is played
    std::string logoWord;  // the answer phrase, words separated by single spaces
    std::string keylist;   // the keyboard letters, one character per tile
    std::string realWord;  // the name shown under the picture when solved
};

class CSVReader {
public:
    // A real table is a few hundred kilobytes; anything near this is not one.
    static constexpr std::uintmax_t kMaxBytes = std::uintmax_t{32} << 20;

    static constexpr engine::RunValue<std::vector<Leveldata>> LeveldataList{};

    // streaming-assets folder + "/level.csv".
    static std::string filePath();

    // Reads the table and replaces LeveldataList with its rows. A missing, unreadable or
    // oversized file leaves the list empty, with an error line; false then.
    static bool GetData();

    // The rows of a table's text. Every line after the header counts, the last one too
    // when the file does not end with a line feed, and a carriage return before the line
    // feed is dropped. Blank lines are skipped; lines that are not UTF-8, have fewer than
    // six fields, a blank answer or keyboard, or a keyboard without a tile for each of
    // the answer's letters cannot be played: they are logged with their line number and
    // skipped.
    static std::vector<Leveldata> Parse(std::string_view text, std::string_view source = "level.csv");
};

}  // namespace emblemix
