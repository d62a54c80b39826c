// The text cipher of the enciphered resources: any stored text deciphers or is refused, and
// any text comes back from its stored form unchanged.
#include "game/boot/TextJiami.h"
#include "tests/fuzz/FuzzSupport.h"

using namespace emblemix;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Run();
    // The shipped key (resources' settings.json), so the seeds are real resources.
    static const bool keyed = (TextJiami::SetKeyForTests("qmrtw83v"), true);
    (void)keyed;
    std::string_view text = fuzz::Text(data, size);
    (void)TextJiami::Decrypt(text);
    std::string stored = TextJiami::EncryptForStorage(text);
    fuzz::Check(!stored.empty(), "a text did not encipher");
    fuzz::Check(TextJiami::Decrypt(stored) == text || text.empty(), "a text did not come back from its stored form");
    return 0;
}
