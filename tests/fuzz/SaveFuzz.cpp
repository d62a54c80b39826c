// The half-solved level's save file: a record the reader accepts can be played on, and
// writing it gives the same record back.
#include <nlohmann/json.hpp>

#include "game/boot/ConfigSave.h"
#include "game/boot/SaveClass.h"
#include "tests/fuzz/FuzzSupport.h"

using namespace emblemix;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Run();
    std::string error;
    std::optional<ConfigSave> record = SaveClass::Parse(fuzz::Text(data, size), error);
    if (!record) return 0;
    fuzz::Check(record->WhyUnplayable().empty(), "an accepted save cannot be played on");
    (void)record->MatchesLevel(record->answer, record->keys);
    std::string again;
    std::optional<ConfigSave> back = SaveClass::Parse(record->ToJson().dump(), again);
    fuzz::Check(back.has_value(), "a written save does not read back");
    fuzz::Check(back->ToJson() == record->ToJson(), "a written save reads back different");
    return 0;
}
