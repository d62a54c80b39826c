#pragma once
// What the harnesses share: the libFuzzer entry point's declaration, the input as text, a
// quiet log, and one run of the engine for readers that reach the run's services (settings,
// the store, the clock).
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/core/Runtime.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace emblemix::fuzz {

inline std::string_view Text(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// Silences the log (the readers log every fault they refuse); once per process.
void Quiet();

// The process's one run: the log quiet, a fixed clock, and the store open on a database in
// memory (nothing reaches the disk). Made on first use and kept: a run per input would cost
// more than most readers.
engine::Runtime& Run();

// Aborts with `what` on stderr: a harness's own check failed (libFuzzer then keeps the input).
[[noreturn]] void Fail(std::string_view what);
inline void Check(bool ok, std::string_view what) {
    if (!ok) Fail(what);
}

}  // namespace emblemix::fuzz
