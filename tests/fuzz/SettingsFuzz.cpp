// The settings file: a flat JSON object whose values every getter can read.
#include "engine/app/Settings.h"
#include "tests/fuzz/FuzzSupport.h"

#include <nlohmann/json.hpp>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // A run of its own per input: the settings belong to the run.
    emblemix::fuzz::Quiet();
    engine::Runtime run;
    std::string_view text = emblemix::fuzz::Text(data, size);
    if (!engine::Settings::LoadText(text, "settings.json")) return 0;
    auto doc = nlohmann::json::parse(text, nullptr, false);
    for (auto& [key, value] : doc.items()) {
        (void)engine::Settings::Get(key);
        (void)engine::Settings::GetInt(key, 7);
        (void)engine::Settings::GetBool(key);
        if (value.is_string())
            emblemix::fuzz::Check(engine::Settings::Has(key), "a text setting was not kept");
    }
    return 0;
}
