// The automation script parser: the word splitting, the up-front check of a whole script
// (commands, argument counts), then the script run for up to 30 frames against an empty run,
// so every command reads its arguments. `dump` lines are left out: they write the file
// they name.
#include <sstream>

#include "engine/core/Clock.h"
#include "engine/script/ScriptRunner.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::Runtime& run = emblemix::fuzz::Run();
    engine::Clock::SetNow(engine::DateTime{2026, 3, 1, 10, 0, 0});
    std::istringstream in{std::string(emblemix::fuzz::Text(data, size))};
    std::string text;
    for (std::string line; std::getline(in, line);) {
        auto words = engine::SplitWords(line);
        text += (words && !words->empty() && (*words)[0] == "dump" ? std::string() : line) + "\n";
    }
    engine::ScriptRunner runner;
    std::string error;
    bool loaded = runner.LoadText(text, "fuzz.script", error);
    emblemix::fuzz::Check(loaded == error.empty(), "a script refused without a reason, or loaded with one");
    if (!loaded) return 0;
    engine::ScriptRunner::Hooks hooks;
    hooks.screenshot = [](const std::string&) { return true; };
    hooks.resize = [](int, int) {};
    hooks.window = [](const std::string&) { return std::string(); };
    hooks.windowState = [](const std::string&) -> std::optional<std::string> { return std::nullopt; };
    runner.SetHooks(std::move(hooks));
    for (int frame = 0; frame < 30 && runner.Tick(); frame++) run.Step(1.0f / 60);
    return 0;
}
