// The level table (level.csv): every row the reader keeps can be played, so its answer's
// letters all have tiles.
#include <map>

#include "game/boot/CSVReader.h"
#include "game/boot/ConfigSave.h"
#include "tests/fuzz/FuzzSupport.h"

using namespace emblemix;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Run();
    for (const Leveldata& row : CSVReader::Parse(fuzz::Text(data, size))) {
        fuzz::Check(!row.keylist.empty() && row.logoWord.find_first_not_of(' ') != std::string::npos,
                    "a kept row has no answer or no keyboard");
        std::map<std::string, int> tiles;
        for (const std::string& c : ConfigSave::SplitChars(row.keylist)) tiles[c]++;
        for (const std::string& c : ConfigSave::SplitChars(row.logoWord))
            fuzz::Check(c == " " || tiles[c]-- > 0, "a kept row's answer has a letter without a tile");
    }
    return 0;
}
