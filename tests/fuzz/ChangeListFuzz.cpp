// The change lists of an update (shipped text, a level number a line) and the copies kept in
// the data folder (JSON): a list kept is read back the same.
#include <nlohmann/json.hpp>

#include "game/content/LevelUpdating.h"
#include "tests/fuzz/FuzzSupport.h"

using namespace emblemix;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Run();
    std::string_view text = fuzz::Text(data, size);
    if (auto list = LevelUpdating::ParseChangeList(text, "English")) {
        nlohmann::json kept;
        kept["list"] = *list;
        auto back = LevelUpdating::ParseListFile(kept.dump());
        fuzz::Check(back && *back == *list, "a kept change list reads back different");
    }
    (void)LevelUpdating::ParseListFile(text);
    return 0;
}
