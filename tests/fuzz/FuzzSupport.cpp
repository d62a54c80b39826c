/*
 * One engine, set up on first use, serves later calls too; a failed check aborts.
 */
#include "tests/fuzz/FuzzSupport.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/store/Prefs.h"

namespace emblemix::fuzz {

void Quiet() {
    static const bool quiet = (engine::Log::SetQuiet(true), true);
    (void)quiet;
}

engine::Runtime& Run() {
    static std::unique_ptr<engine::Runtime> run = [] {
        Quiet();
        auto rt = std::make_unique<engine::Runtime>();
        // The clock and store are the run's services, so it is made first.
        engine::Clock::SetNow(engine::DateTime{2026, 3, 1, 10, 0, 0});
        if (!engine::Prefs::Open(":memory:")) Fail("the store does not open in memory");
        return rt;
    }();
    return *run;
}

void Fail(std::string_view what) {
    // A string_view may lack a terminating null, so its length bounds the print.
    std::fprintf(stderr, "fuzz check failed: %.*s\n", static_cast<int>(what.size()), what.data());
    std::abort();
}

}  // namespace emblemix::fuzz
