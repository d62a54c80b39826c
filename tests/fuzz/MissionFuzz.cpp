// The daily missions' records (the definitions and the saved missions of the day): a record
// the reader accepts is written back to the same record.
#include "game/missions/Mission.h"
#include "tests/fuzz/FuzzSupport.h"

using namespace emblemix;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Run();
    std::string error;
    auto mission = Mission::FromJson(fuzz::Text(data, size), &error);
    if (!mission) return 0;
    (void)mission->Complete();
    (void)mission->explain.GetExplain("Spanish");
    auto back = Mission::FromJson(mission->ToJson(), &error);
    fuzz::Check(back.has_value(), "a written mission does not read back");
    fuzz::Check(back->ToJson() == mission->ToJson(), "a written mission reads back different");
    Mission copy = *mission;
    copy.AddProgress(1);
    copy.AddProgress(true);
    return 0;
}
